/*
 * Alternates a zombie between walking and sprinting until it dies. Start hooks the death event and
 * launches a routine that waits, then flips the state through ToggleFastMovement, which changes
 * the animation and the controller's base speed together. Death goes to StopAllActions, which
 * undoes a sprint and ends the routine.
 */
#include "game/zombies/FastRunningZombie.h"

#include "game/zombies/BaseZombieController.h"
#include "game/zombies/ZombieAnimatorController.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"

namespace gn::game {

GN_REGISTER(FastRunningZombie)

void FastRunningZombie::Fields(FieldList& f) {
    f.Add("animator", &FastRunningZombie::animator)
        .Add("zombieController", &FastRunningZombie::zombieController)
        .Add("zombieHealth", &FastRunningZombie::zombieHealth)
        .Add("runningModeToggleTime", &FastRunningZombie::runningModeToggleTime)
        .Add("fastRunningSpeedMultiplier", &FastRunningZombie::fastRunningSpeedMultiplier);
}

void FastRunningZombie::OnValidate() {
    // Dividing the pace back by 0 would wreck it, and a negative one walks backwards.
    if (!(fastRunningSpeedMultiplier > 0.0f)) throw ValidationFailure("fastRunningSpeedMultiplier must be above 0");
    // This is the only wait in the routine's loop, so it has to be a real span of time.
    if (!(runningModeToggleTime > 0.0f)) throw ValidationFailure("runningModeToggleTime must be above 0");
}

// Started when the component first runs enabled, so a boss skill left off in the
// template does nothing until its roll switches it on.
void FastRunningZombie::Start() {
    isFastRightNow = false;
    if (ZombieHealth* health = zombieHealth.Get()) {
        Ref<FastRunningZombie> self(this);
        death_ = Connect(health->OnZombieDeath, [self](GameObject* z) {
            if (FastRunningZombie* s = self.Get()) s->StopAllActions(z);
        });
    }
    // The handle is kept so that StopAllActions can end the routine in the middle of a wait.
    switching_ = StartRoutine(RunningModeRoutine());
}

void FastRunningZombie::OnDestroy() { death_.Disconnect(); }

Routine FastRunningZombie::RunningModeRoutine() {
    while (zombieHealth && zombieHealth->IsAlive()) {
        co_await WaitSeconds{runningModeToggleTime};
        // The zombie may have died or vanished during the wait, so it is checked again before the
        // pace changes.
        if (!zombieHealth || !zombieHealth->IsAlive()) break;
        ToggleFastMovement(!isFastRightNow);
    }
}

void FastRunningZombie::ToggleFastMovement(bool isFast) {
    // Asking for the state already held must do nothing, or the speed would be multiplied or
    // divided twice.
    if (isFast == isFastRightNow) return;
    isFastRightNow = isFast;
    if (ZombieAnimatorController* a = animator.Get()) a->ToggleFastRunning(isFast);
    if (BaseZombieController* c = zombieController.Get()) {
        float speed = c->BaseWalkingSpeed();
        // No walking speed is stored; the sprint is undone by dividing the current one. A change
        // made meanwhile therefore survives: 2 doubles to 4, a champion's 1.25 makes it 5, and
        // dividing by 2 leaves 2.5.
        c->SetBaseWalkingSpeed(isFast ? speed * fastRunningSpeedMultiplier : speed / fastRunningSpeedMultiplier);
    }
}

void FastRunningZombie::StopAllActions(GameObject*) {
    // A zombie that dies in a sprint gets its walking pace and animation back here, since the
    // stopped routine will not flip them again.
    if (isFastRightNow) ToggleFastMovement(false);
    StopRoutine(switching_);
}

}  // namespace gn::game
