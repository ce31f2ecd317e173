// The lists of started routines and the walks that resume them at their frame phases.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gn {

class RoutineState;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes a started routine into the list its wait belongs to.
    void Add(RoutineState* routine);
    // Forgets a stopped routine's place in the lists (its frame is about to go).
    void Drop(RoutineState* routine);
    // Resumes the routines whose wait ends at this phase: 0 after Update (with those
    // waiting for a frame), 1 end of frame, 2 fixed step. A routine's failure is rethrown
    // once every routine of the phase has had its turn.
    void Resume(int phase);
    // Stops every routine still held, as the world goes.
    void StopAll();

private:
    // The routine lists: the three frame phases (0 after Update, 1 end of frame, 2 fixed
    // step), and the routines waiting for a frame, which after Update simply resume:
    // those due this frame and those that began to wait during it.
    enum RoutineList : uint8_t { kAfterUpdate, kEndOfFrame, kFixedStep, kEachFrame, kNextFrame, kRoutineLists };
    void WalkRoutines(int list, int phase);
    void WalkFrameWaiters();
    void PlaceRoutine(RoutineState* routine);
    void FinishRoutine(RoutineState* routine);
    static int ListFor(const RoutineState* routine);

    std::vector<RoutineState*> routines_[kRoutineLists];  // null = stopped
    size_t routineWalkEnd_[kRoutineLists] = {};          // the end of the list being walked, if any
};

}  // namespace gn
