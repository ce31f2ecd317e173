/*
 * Keeps a list of the zombies in view and targets the one nearest to the player. Visibility events
 * add and remove entries, and a death picks the next target. Each zombie's death connection sits
 * in deaths_ at the same index as the zombie in currentlyVisibleEnemies, so the two vectors must
 * always change together. Only the instance that won the claim in Awake() registers with
 * AimTargets.
 */
#include "game/zombies/AimAssistController.h"

#include <algorithm>

#include "game/player/Player.h"
#include "game/zombies/TargetIconController.h"
#include "game/zombies/TargetingController.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace gn::game {

GN_REGISTER(AimAssistController)

void AimAssistController::Fields(FieldList& f) { f.Add("targetIcon", &AimAssistController::targetIcon); }

void AimAssistController::Awake() {
    // A second aim assist (a scene brought in again) gives way to the first.
    if (!instance.Claim(this)) Destroy(this);
}

void AimAssistController::OnDestroy() {
    AimTargets::Unregister(this);
    instance.Release(this);
}

void AimAssistController::OnEnable() {
    // Visibility changes were not heard while disabled, so the old list cannot be relied on.
    currentlyVisibleEnemies.clear();
    deaths_.clear();
    visibility_ = Connect(TargetingController::OnVisibilityChanged,
                          [this](bool isVisible, GameObject* zombie) { ManageTargetVisibility(isVisible, zombie); });
    picked_ = Connect(TargetingController::OnManuallyPicked, [this](GameObject* zombie) { ChangeTargetManually(zombie); });
    // A duplicate that lost the claim may still be enabled before it is destroyed, and must not
    // register.
    if (instance.Get() == this) AimTargets::Register(this);
}

void AimAssistController::OnDisable() {
    visibility_.Disconnect();
    picked_.Disconnect();
    AimTargets::Unregister(this);
}

// Not a plain getter: each call picks the nearest zombie afresh and moves the icon, so a manual
// choice lasts only until the next call.
GameObject* AimAssistController::CurrentTarget() {
    currentTarget.Reset(ClosestEnemy());
    MarkCurrentTargetWithIcon();
    return currentTarget.Get();
}

void AimAssistController::SetCurrentTarget(GameObject* target) {
    currentTarget.Reset(target);
    MarkCurrentTargetWithIcon();
}

void AimAssistController::ChangeTargetManually(GameObject* target) { SetCurrentTarget(target); }

GameObject* AimAssistController::ClosestEnemy() {
    // Destroyed zombies may never have reported leaving the view: drop them here.
    for (size_t i = currentlyVisibleEnemies.size(); i-- > 0;)
        if (!currentlyVisibleEnemies[i]) {
            // Running backwards, an erase shifts only entries already checked. The distance loop
            // dereferences every entry, so no empty reference may remain.
            currentlyVisibleEnemies.erase(currentlyVisibleEnemies.begin() + static_cast<std::ptrdiff_t>(i));
            deaths_.erase(deaths_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    Player* player = Player::Instance();
    if (currentlyVisibleEnemies.empty() || !player) return nullptr;
    Vector3 from = player->GetTransform()->Position();
    GameObject* best = nullptr;
    // Not compared until best is set: the first zombie is taken whatever its distance. Distances
    // 8, 5, 5 end with the last one.
    float bestDistance = 0.0f;
    for (const Ref<GameObject>& z : currentlyVisibleEnemies) {
        float d = Vec3::Distance(z->GetTransform()->Position(), from);
        // Less than or equal: of two at the same distance, the one seen later wins.
        if (!best || d <= bestDistance) {
            best = z.Get();
            bestDistance = d;
        }
    }
    return best;
}

void AimAssistController::ManageTargetVisibility(bool isVisible, GameObject* zombie) {
    if (!zombie) return;
    if (!isVisible) {
        RemoveEnemyFromList(zombie);
        return;
    }
    // A repeated report must not add a second entry, because removal stops at the first match and
    // would leave the copy behind.
    for (const Ref<GameObject>& z : currentlyVisibleEnemies)
        if (z.Get() == zombie) return;
    currentlyVisibleEnemies.emplace_back(zombie);
    EventConnection death;
    if (auto* health = zombie->GetComponent<ZombieHealth>())
        death = Connect(health->OnZombieDeath, [this](GameObject* dead) { HandleEnemyDeath(dead); });
    // Pushed even for a zombie without ZombieHealth: the empty connection keeps the indices
    // aligned.
    deaths_.push_back(std::move(death));
}

void AimAssistController::RemoveEnemyFromList(GameObject* zombie) {
    for (size_t i = 0; i < currentlyVisibleEnemies.size(); ++i)
        if (currentlyVisibleEnemies[i].Get() == zombie) {
            currentlyVisibleEnemies.erase(currentlyVisibleEnemies.begin() + static_cast<std::ptrdiff_t>(i));
            deaths_.erase(deaths_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void AimAssistController::HandleEnemyDeath(GameObject* zombie) {
    // Removed before the new choice, since the dead zombie's object may still exist and could be
    // picked as the nearest.
    RemoveEnemyFromList(zombie);
    currentTarget.Reset(currentlyVisibleEnemies.empty() ? nullptr : ClosestEnemy());
    MarkCurrentTargetWithIcon();
}

void AimAssistController::MarkCurrentTargetWithIcon() {
    GameObject* target = currentTarget.Get();
    if (!target) return;
    if (TargetIconController* icon = targetIcon.Get()) icon->SetTargetToFollow(target->GetTransform());
}

}  // namespace gn::game
