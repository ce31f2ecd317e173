// A zombie that keeps switching between its walk and a sprint: every few seconds its
// straight-chase pace is multiplied (or divided back) and its run animation follows.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn::game {

class BaseZombieController;
class ZombieAnimatorController;
class ZombieHealth;

class FastRunningZombie : public Behaviour {
    GN_COMPONENT(FastRunningZombie, Behaviour)
public:
    static void Fields(FieldList& f);

    bool IsFastRightNow() const { return isFastRightNow; }
    void ToggleFastMovement(bool isFast);
    void StopAllActions(GameObject* zombie);

    void OnValidate() override;
    void Start() override;
    void OnDestroy() override;

    Ref<ZombieAnimatorController> animator;
    Ref<BaseZombieController> zombieController;
    Ref<ZombieHealth> zombieHealth;
    float runningModeToggleTime = 3.0f;
    float fastRunningSpeedMultiplier = 2.0f;
    bool isFastRightNow = false;

private:
    Routine RunningModeRoutine();
    EventConnection death_;
    RoutineHandle switching_;
};

}  // namespace gn::game
