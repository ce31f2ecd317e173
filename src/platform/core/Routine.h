// Timed routines on C++20 coroutines:
//   Routine ReloadingRoutine() { co_await WaitSeconds(reloadTime); ... }
//   StartRoutine(ReloadingRoutine());
// The body runs at once up to its first wait. Waits are checked once per frame after
// Update (end-of-frame waits after rendering). A routine stops when its behaviour's
// object is deactivated or destroyed; awaiting another Routine waits for it to finish.
#pragma once
#include <coroutine>
#include <exception>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Time.h"

namespace gn {

class Behaviour;
class RoutineScheduler;

// What the scheduler keeps of a started routine. It is the base of the routine's promise,
// so it lives in the coroutine frame itself and one walk over the waiting routines
// touches one block of memory per routine.
class RoutineState {
public:
    Behaviour* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;  // whose lists hold it; null for routines awaited by others
    uint32_t slot = 0;       // index in the scheduler's list `list`
    uint32_t handle = 0;     // its entry in the handle table; 0 for routines awaited by others
    uint8_t list = 0;        // which of the scheduler's routine lists holds it
    // Stopped (by StopRoutine or its object) and finished (ran to its end or failed):
    // one byte, so the scheduler tests both at once.
    static constexpr uint8_t StoppedBit = 1, FinishedBit = 2;
    uint8_t ended = 0;
    bool Stopped() const { return ended & StoppedBit; }
    bool Finished() const { return ended & FinishedBit; }
    // Resumes the innermost waiting routine if its wait is over. Returns false when the
    // whole routine has finished, failed (the error is moved into `error`) or was
    // stopped; the caller then destroys it.
    bool Step(int phase, std::exception_ptr& error);
    // Stops it: the frame is destroyed now, or right after its resume when it is running.
    void Kill();
    // Frees the frame (and with it this state).
    void Destroy();
    // The frame phase that can wake it now: 0 after Update, 1 end of frame, 2 fixed step.
    int WakePhase() const;
    // Whether it waits for the next frame itself (not through a routine it awaits).
    bool WaitsForAFrame() const;

protected:
    RoutineState() = default;
    ~RoutineState();

private:
    friend class RoutineHandle;
    friend class Behaviour;
    // Gives a started routine its entry in the handle table.
    void Register();
};

// A started routine as its starter keeps it: it tells whether the routine still runs and
// can stop it. A routine's frame goes as soon as it ends, so the handle is checked by
// generation (as Ref is): after the routine finished, was stopped or its object was
// destroyed, it reads as not running and stopping it does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    // Stops the routine if it still runs, the same as its behaviour's StopRoutine.
    void Stop() const;
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class Behaviour;
    explicit RoutineHandle(const RoutineState* state);
    // The routine's state while its frame lives (running or ending), else null.
    RoutineState* Get() const;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

struct WaitSeconds {
    float seconds;
};
struct WaitSecondsRealtime {
    float seconds;
};
struct WaitFrame {};
struct WaitEndOfFrame {};
struct WaitFixedUpdate {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

class Routine {
public:
    enum class WaitKind : uint8_t { None, Seconds, Realtime, Frame, EndOfFrame, FixedUpdate, Until, While, Child };
    struct promise_type : RoutineState {
        double wakeTime = 0;
        std::coroutine_handle<promise_type> child;  // owned while waiting on it
        std::unique_ptr<std::function<bool()>> predicate;  // rare: kept off the frame
        std::exception_ptr error;
        int waitFrame = 0;
        WaitKind wait = WaitKind::None;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            ended |= FinishedBit;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // The two common waits are inline: they run at every suspension.
        std::suspend_always await_transform(WaitSeconds w) {
            wakeTime = Time::time + w.seconds;
            wait = WaitKind::Seconds;
            waitFrame = Time::frameCount;
            return {};
        }
        std::suspend_always await_transform(WaitFrame) {
            wait = WaitKind::Frame;
            waitFrame = Time::frameCount;
            return {};
        }
        std::suspend_always await_transform(WaitSecondsRealtime w);
        std::suspend_always await_transform(WaitEndOfFrame);
        std::suspend_always await_transform(WaitFixedUpdate);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        struct ChildAwaiter {
            promise_type* parent;
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return !child || child.promise().Finished(); }
            void await_suspend(std::coroutine_handle<>) noexcept;
            void await_resume() const noexcept {}
            ~ChildAwaiter();
        };
        ChildAwaiter await_transform(Routine&& child);
        ~promise_type();
        // Routine frames come from the small-object pools.
        static void* operator new(size_t size);
        static void operator delete(void* p, size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Done() const { return !handle_ || handle_.promise().Finished(); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace gn
