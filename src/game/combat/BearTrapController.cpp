/*
 * Springs once on a collider that is tagged as a zombie and has health points, then hands over to
 * a routine that clears the trap away. The flag isActive holds the state between contacts, and the
 * routine outlasts the contact that started it.
 */
#include "game/combat/BearTrapController.h"

#include "game/combat/BaseLayout.h"
#include "game/combat/ZombieTargets.h"
#include "game/frame/GlobalVariables.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace gn::game {

GN_REGISTER(BearTrapController)

void BearTrapController::Fields(FieldList& f) {
    f.Add("animator", &BearTrapController::animator)
        .Add("closeSound", &BearTrapController::closeSound)
        .Add("isActive", &BearTrapController::isActive);
}

void BearTrapController::OnTriggerEnter(Collider* other) {
    if (!isActive || !other || !other->CompareTag(GlobalVariables::ZombieTag)) return;
    // A zombie-tagged collider with no zombie health behind it (a prop, a leftover part)
    // does not spring the trap.
    std::optional<int> health = ZombieTargets::HealthPoints(other);
    if (!health) return;
    if (Animator* a = animator.Get()) a->SetTrigger(CloseTrigger);
    // The damage equals the health just read: a zombie with 35 points takes 35.
    ZombieTargets::ProcessDamage(other, *health);
    if (AudioSource* s = closeSound.Get()) s->Play();
    // Cleared before the two-second wait, so a zombie arriving meanwhile is turned away by the
    // first check.
    isActive = false;
    StartRoutine(RemoveTrapRoutine());
}

Routine BearTrapController::RemoveTrapRoutine() {
    co_await WaitSeconds{2.0f};
    BaseLayout::RemoveItemFromBaseData(GetGameObject());
    co_await WaitEndOfFrame{};
    Destroy(GetGameObject());
}

}  // namespace gn::game
