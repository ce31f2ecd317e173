/*
 * Switches two lists of colliders in opposite directions each time the raid event fires, listening
 * from Awake until OnDestroy.
 */
#include "game/adventure/OnRaidReaction.h"

#include "game/adventure/ZombieRaidSpawner.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/physics/Collider.h"

namespace gn::game {

GN_REGISTER(OnRaidReaction)

void OnRaidReaction::Fields(FieldList& f) {
    f.Add("collidersOutsideRaid", &OnRaidReaction::collidersOutsideRaid)
        .Add("collidersDuringRaid", &OnRaidReaction::collidersDuringRaid);
}

void OnRaidReaction::Awake() {
    raid_ = Connect(ZombieRaidSpawner::OnRaidStateChanged, [this](bool on) { ReactToRaid(on); });
}

void OnRaidReaction::OnDestroy() { raid_.Disconnect(); }

void OnRaidReaction::ReactToRaid(bool isActive) {
    // The outside list is walked second, so it decides for a collider found in both: when a raid
    // starts, that collider is switched on, then off.
    for (const auto& c : collidersDuringRaid)
        if (Collider* collider = c.Get()) collider->SetEnabled(isActive);
    for (const auto& c : collidersOutsideRaid)
        if (Collider* collider = c.Get()) collider->SetEnabled(!isActive);
}

}  // namespace gn::game
