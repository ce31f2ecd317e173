#include "game/player/PlayerAnimatorController.h"

#include "platform/animation/Animator.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/Routine.h"
#include "platform/render/Renderer.h"

namespace gn::game {

GN_REGISTER(PlayerAnimatorController)

void PlayerAnimatorController::Fields(FieldList& f) {
    f.Add("animator", &PlayerAnimatorController::animator)
        .Add("currentModel", &PlayerAnimatorController::currentModel)
        .Add("blinkingDelay", &PlayerAnimatorController::blinkingDelay)
        .Add("blinks", &PlayerAnimatorController::blinks);
}

void PlayerAnimatorController::SetCurrentAnimator(Animator* value) { animator = Ref<Animator>(value); }

void PlayerAnimatorController::PlayMovementAnimation(bool play) {
    if (Animator* a = animator.Get(); a && a->HasParameter(isRunningParameter)) a->SetBool(isRunningParameter, play);
}

void PlayerAnimatorController::PlayShootingAnimation(bool play) {
    if (Animator* a = animator.Get(); a && a->HasParameter(isShootingParameter)) a->SetBool(isShootingParameter, play);
}

void PlayerAnimatorController::TriggerMeleeAttackAnimation() {
    if (Animator* a = animator.Get(); a && a->HasParameter(isMeleeAttackingParameter))
        a->SetTrigger(isMeleeAttackingParameter);
}

void PlayerAnimatorController::TriggerDeathAnimation() {
    if (Animator* a = animator.Get(); a && a->HasParameter(isDeadParameter)) a->SetTrigger(isDeadParameter);
}

void PlayerAnimatorController::TriggerDamageReceiveAnimation() {
    // A new hit restarts the sequence; otherwise two would fight over the model.
    StopAllRoutines();
    ShowModel(true);
    // Only what is drawn now blinks: a part switched off on purpose (a weapon's unused
    // look) stays off when the blinking ends.
    blinking_.clear();
    if (GameObject* m = currentModel.Get())
        for (Renderer* r : m->GetComponentsInChildren<Renderer>(true))
            if (r->Enabled()) blinking_.emplace_back(r);
    StartRoutine(BlinkRoutine());
}

void PlayerAnimatorController::ShowModel(bool show) {
    // Hidden by its renderers, not by deactivation: the weapon in the hand must keep
    // running (a deactivated gun would drop its reload).
    for (auto& r : blinking_)
        if (Renderer* renderer = r.Get()) renderer->SetEnabled(show);
}

bool PlayerAnimatorController::IsModelShown() const {
    if (!currentModel) return false;
    for (auto& r : blinking_)
        if (Renderer* renderer = r.Get(); renderer && !renderer->Enabled()) return false;
    return true;
}

Routine PlayerAnimatorController::BlinkRoutine() {
    bool show = false;
    for (int i = 0; i < blinks; ++i) {
        co_await WaitSeconds{blinkingDelay};
        ShowModel(show);
        show = !show;
    }
}

}  // namespace gn::game
