#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace gn {

void RoutineScheduler::Add(RoutineState* routine) {
    routine->scheduler = this;
    PlaceRoutine(routine);
}

int RoutineScheduler::ListFor(const RoutineState* routine) {
    if (routine->WaitsForAFrame()) return kNextFrame;
    return routine->WakePhase();  // kAfterUpdate, kEndOfFrame or kFixedStep
}

void RoutineScheduler::PlaceRoutine(RoutineState* routine) {
    const int list = ListFor(routine);
    auto& to = routines_[list];
    routine->list = static_cast<uint8_t>(list);
    routine->slot = static_cast<uint32_t>(to.size());
    to.push_back(routine);
}

void RoutineScheduler::Drop(RoutineState* routine) {
    auto& list = routines_[routine->list];
    if (routine->slot < list.size() && list[routine->slot] == routine) {
        // The newest one (started and stopped within a frame, as a pooled bullet's
        // lifetime) just leaves, unless a walk still counts on that place.
        if (routine->slot + 1 == list.size() && routine->slot >= routineWalkEnd_[routine->list])
            list.pop_back();
        else
            list[routine->slot] = nullptr;
        return;
    }
    for (auto& l : routines_) std::replace(l.begin(), l.end(), routine, static_cast<RoutineState*>(nullptr));
}

void RoutineScheduler::FinishRoutine(RoutineState* routine) {
    if (routine->owner) std::erase(routine->owner->routines_, routine);
    routine->Destroy();
}

namespace {
// A wait for a frame or for some seconds: decided and resumed inline.
bool SimpleWait(Routine::WaitKind k) { return k == Routine::WaitKind::Frame || k == Routine::WaitKind::Seconds; }

// Walks one routine list: `step` resumes a routine and tells whether it stays in this
// list. Routines that leave are closed up behind; those added during the walk (appended
// past its end) move down with them.
template <class Step>
void Walk(std::vector<RoutineState*>& list, size_t& walkEnd, Step&& step) {
    const size_t count = list.size();
    walkEnd = count;
    size_t out = 0;
    size_t i = 0;
    for (; i < count; ++i) {
        RoutineState* r = list[i];
        if (!r) continue;  // stopped since the last walk
        if (!step(r)) continue;
        // Until the first routine leaves, every kept one is already in its place.
        if (out != i) {
            r->slot = static_cast<uint32_t>(out);
            list[out] = r;
        }
        ++out;
    }
    walkEnd = 0;
    list.erase(list.begin() + static_cast<long>(out), list.begin() + static_cast<long>(count));
    if (out != count)
        for (size_t j = out; j < list.size(); ++j)
            if (list[j]) list[j]->slot = static_cast<uint32_t>(j);
}
}  // namespace

void RoutineScheduler::WalkRoutines(int which, int phase) {
    using K = Routine::WaitKind;
    const int frame = Time::frameCount;
    std::exception_ptr failure;
    Walk(routines_[which], routineWalkEnd_[which], [&](RoutineState* r) {
        auto& p = *static_cast<Routine::promise_type*>(r);
        bool alive;
        // Waits for some seconds are decided and resumed here; children and
        // predicates are left to Step.
        if (SimpleWait(p.wait)) {
            if (frame <= p.waitFrame || (p.wait == K::Seconds && Time::time < p.wakeTime)) return true;
            p.wait = K::None;
            Routine::Handle::from_promise(p).resume();
            if (p.error && !r->Stopped()) failure = std::exchange(p.error, nullptr);
            alive = r->ended == 0;
        } else {
            std::exception_ptr error;
            alive = r->Step(phase, error);
            if (error) failure = error;
        }
        if (!alive) {
            FinishRoutine(r);
            return false;
        }
        if (ListFor(r) == which) return true;
        PlaceRoutine(r);
        return false;
    });
    // A failed routine has ended; its error goes on once the lists are whole again.
    if (failure) std::rethrow_exception(failure);
}

void RoutineScheduler::WalkFrameWaiters() {
    using K = Routine::WaitKind;
    const int frame = Time::frameCount;
    // Those that began to wait before this frame are due now; the rest wait on.
    Walk(routines_[kNextFrame], routineWalkEnd_[kNextFrame], [&](RoutineState* r) {
        if (static_cast<Routine::promise_type*>(r)->waitFrame >= frame) return true;
        auto& due = routines_[kEachFrame];
        r->list = kEachFrame;
        r->slot = static_cast<uint32_t>(due.size());
        due.push_back(r);
        return false;
    });
    std::exception_ptr failure;
    // Every routine here waits for a frame and is due: resume each, and keep those that
    // wait for the next one, which is nearly all of them.
    Walk(routines_[kEachFrame], routineWalkEnd_[kEachFrame], [&](RoutineState* r) {
        auto& p = *static_cast<Routine::promise_type*>(r);
        p.wait = K::None;
        Routine::Handle::from_promise(p).resume();
        if (r->ended == 0 && p.wait == K::Frame) [[likely]]
            return true;
        if (p.error && !r->Stopped()) failure = std::exchange(p.error, nullptr);
        if (r->ended != 0) {
            FinishRoutine(r);
            return false;
        }
        PlaceRoutine(r);
        return false;
    });
    if (failure) std::rethrow_exception(failure);
}

void RoutineScheduler::Resume(int phase) {
    if (phase != kAfterUpdate) {
        WalkRoutines(phase, phase);
        return;
    }
    // Both walks run before either reports a failure, so one failing routine does not
    // keep the others from their frame.
    std::exception_ptr failure;
    try {
        WalkRoutines(kAfterUpdate, phase);
    } catch (...) {
        failure = std::current_exception();
    }
    WalkFrameWaiters();
    if (failure) std::rethrow_exception(failure);
}

void RoutineScheduler::StopAll() {
    for (auto& list : routines_) {
        for (RoutineState* r : list) {
            if (!r) continue;
            r->owner = nullptr;
            r->Kill();
        }
        list.clear();
    }
}

}  // namespace gn
