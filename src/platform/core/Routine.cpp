/*
 * Records what a routine waits for, decides when that wait is over, and resumes, stops and frees
 * its frame. A co_await stores the wait in the promise and suspends; Step later finds the
 * innermost unfinished routine, tests it with Ready for the current phase and resumes it. Started
 * routines also hold an entry in routineSlots, through which a RoutineHandle finds the state or
 * reads null once the frame is gone.
 */
#include "platform/core/Routine.h"

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SmallObjectPool.h"
#include "platform/core/Time.h"

namespace gn {

namespace {
using Promise = Routine::promise_type;
std::suspend_always Suspend(Promise& p, Routine::WaitKind kind) {
    p.wait = kind;
    // Ready compares this with the current frame for timed waits: a realtime wait of 0 seconds
    // begun in frame 10 ends in frame 11 at the earliest.
    p.waitFrame = Time::frameCount;
    return {};
}
}  // namespace

std::suspend_always Promise::await_transform(WaitSecondsRealtime w) {
    wakeTime = Time::unscaledTime + w.seconds;
    return Suspend(*this, Routine::WaitKind::Realtime);
}
std::suspend_always Promise::await_transform(WaitEndOfFrame) { return Suspend(*this, Routine::WaitKind::EndOfFrame); }
std::suspend_always Promise::await_transform(WaitFixedUpdate) {
    return Suspend(*this, Routine::WaitKind::FixedUpdate);
}
std::suspend_always Promise::await_transform(WaitUntil w) {
    predicate = std::make_unique<std::function<bool()>>(std::move(w.predicate));
    return Suspend(*this, Routine::WaitKind::Until);
}
std::suspend_always Promise::await_transform(WaitWhile w) {
    predicate = std::make_unique<std::function<bool()>>(std::move(w.predicate));
    return Suspend(*this, Routine::WaitKind::While);
}

Promise::ChildAwaiter Promise::await_transform(Routine&& child) {
    wait = Routine::WaitKind::None;
    // Release takes the frame out of the Routine, so from here the awaiter owns it.
    return ChildAwaiter{this, child.Release()};
}

void Promise::ChildAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    // Ownership moves on to the parent promise; the emptied awaiter then has nothing to destroy,
    // which prevents a double free.
    parent->child = std::exchange(child, {});
    parent->wait = Routine::WaitKind::Child;
    parent->waitFrame = Time::frameCount;
}

Promise::ChildAwaiter::~ChildAwaiter() {
    // Still set when the child had already finished and the parent never suspended on it.
    if (child) child.destroy();
}

void* Promise::operator new(size_t size) { return detail::PoolAllocate(size); }
void Promise::operator delete(void* p, size_t size) noexcept { detail::PoolFree(p, size); }

Promise::~promise_type() {
    // Destroying an outer frame takes down the whole chain of routines it awaits.
    if (child) child.destroy();
}

namespace {
// 0: after Update, 1: end of frame, 2: fixed step
bool Ready(Promise& p, int phase) {
    using K = Routine::WaitKind;
    switch (p.wait) {
        case K::Seconds: return phase == 0 && Time::frameCount > p.waitFrame && Time::time >= p.wakeTime;
        case K::Realtime:
            return phase == 0 && Time::frameCount > p.waitFrame && Time::unscaledTime >= p.wakeTime;
        case K::Frame: return phase == 0 && Time::frameCount > p.waitFrame;
        case K::EndOfFrame: return phase == 1;
        case K::FixedUpdate: return phase == 2;
        // A missing or empty predicate ends the wait, here and for While. The phase is tested
        // first, so predicates run only after Update.
        case K::Until: return phase == 0 && (!p.predicate || !*p.predicate || (*p.predicate)());
        case K::While: return phase == 0 && !(p.predicate && *p.predicate && (*p.predicate)());
        // No phase is asked for: a parent goes on in whichever phase its child finished.
        case K::Child: return !p.child || p.child.promise().Finished();
        case K::None: return phase == 0;
    }
    return false;
}
}  // namespace

namespace {
Routine::Handle HandleOf(RoutineState* state) {
    // The cast down holds because a RoutineState exists only as the base of a promise, and
    // from_promise needs that promise's own address.
    return Routine::Handle::from_promise(*static_cast<Promise*>(state));
}
Routine::Handle Innermost(Routine::Handle h) {
    // Stops at a parent whose child has finished, since that parent is the next to resume.
    while (h.promise().wait == Routine::WaitKind::Child && h.promise().child && !h.promise().child.promise().Finished())
        h = h.promise().child;
    return h;
}
}  // namespace

bool RoutineState::Step(int phase, std::exception_ptr& error) {
    if (Stopped()) return false;
    const Routine::Handle top = HandleOf(this);
    // Resume the innermost routine whose wait is over; a finished child lets its parent go on.
    for (int guard = 0; guard < 64; ++guard) {
        // Say A awaits B and B's frame wait is over. The first turn resumes B, which finishes; the
        // second finds A, destroys B's frame and resumes A in the same pass.
        Routine::Handle h = Innermost(top);
        Promise& p = h.promise();
        if (p.Finished()) break;
        if (!Ready(p, phase)) break;
        if (p.wait == Routine::WaitKind::Child && p.child) {
            p.child.destroy();
            p.child = {};
        }
        // None marks the routine as running, which Kill relies on to leave its frame alone.
        p.wait = Routine::WaitKind::None;
        h.resume();
        if (Stopped()) return false;
        if (p.error) {
            // A failure anywhere ends the whole routine; the scheduler reports it.
            error = std::exchange(p.error, nullptr);
            return false;
        }
        if (h == top) break;  // the outer routine ran; wait for its next condition
    }
    return !top.promise().Finished();
}

int RoutineState::WakePhase() const {
    // The innermost wait decides: a routine awaiting a child that waits for the end of the frame
    // gives 1.
    Routine::Handle h = Innermost(HandleOf(const_cast<RoutineState*>(this)));
    switch (h.promise().wait) {
        case Routine::WaitKind::EndOfFrame: return 1;
        case Routine::WaitKind::FixedUpdate: return 2;
        default: return 0;
    }
}

bool RoutineState::WaitsForAFrame() const {
    return static_cast<const Promise*>(this)->wait == Routine::WaitKind::Frame;
}

void RoutineState::Kill() {
    if (Stopped()) return;
    ended |= StoppedBit;
    // A routine that stops itself (or is stopped by what it calls) is mid-resume: the
    // scheduler destroys it once the resume returns. Only a running frame has no wait.
    const Routine::Handle inner = Innermost(HandleOf(this));
    if (inner.promise().wait == Routine::WaitKind::None && !inner.promise().Finished()) return;
    // Must come before Destroy: Drop reads list and slot from the frame, and the scheduler would
    // otherwise keep a dangling pointer.
    if (scheduler) scheduler->Drop(this);
    Destroy();
}

// This state lies inside the frame, so no member may be touched after the call.
void RoutineState::Destroy() { HandleOf(this).destroy(); }

namespace {
// Slots of started routines; a handle is (index, generation), so stale handles read null.
// Index 0 is the null handle.
struct RoutineSlot {
    RoutineState* state;
    uint32_t generation;
};
std::vector<RoutineSlot> routineSlots{RoutineSlot{nullptr, 1}};
std::vector<uint32_t> freeRoutineSlots;
}  // namespace

void RoutineState::Register() {
    if (freeRoutineSlots.empty()) {
        handle = static_cast<uint32_t>(routineSlots.size());
        routineSlots.push_back({this, 1});
        return;
    }
    handle = freeRoutineSlots.back();
    freeRoutineSlots.pop_back();
    // The slot keeps the generation raised when its last routine died, so handles to that one do
    // not match the new one.
    routineSlots[handle].state = this;
}

RoutineState::~RoutineState() {
    // Awaited routines were never registered and have no slot to give back.
    if (handle == 0) return;
    RoutineSlot& s = routineSlots[handle];
    s.state = nullptr;
    ++s.generation;
    freeRoutineSlots.push_back(handle);
}

RoutineHandle::RoutineHandle(const RoutineState* state) {
    // Leaves index 0, which Get reads as null.
    if (!state || state->handle == 0) return;
    index_ = state->handle;
    generation_ = routineSlots[index_].generation;
}

RoutineState* RoutineHandle::Get() const {
    if (index_ == 0 || index_ >= routineSlots.size()) return nullptr;
    const RoutineSlot& s = routineSlots[index_];
    return s.generation == generation_ ? s.state : nullptr;
}

bool RoutineHandle::IsRunning() const {
    const RoutineState* state = Get();
    // The frame can outlive its end until the scheduler destroys it, so a state that is found may
    // already have ended.
    return state && state->ended == 0;
}

void RoutineHandle::Stop() const {
    RoutineState* state = Get();
    if (!state || state->ended != 0) return;
    // The owner has its own list of routines, which Kill does not update, so an owned routine is
    // stopped through its owner.
    if (state->owner)
        state->owner->StopRoutine(*this);
    else
        state->Kill();
}

}  // namespace gn
