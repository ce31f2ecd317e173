/*
 * Passes volume events to Interactions with this object as the interactable, and when used asks
 * the CanvasController for the chest window; nothing is stored here.
 */
#include "game/crafting/ResourcesChestInteraction.h"

#include "game/arena/CanvasController.h"
#include "game/player/Interactions.h"
#include "platform/Log.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(ResourcesChestInteraction)

void ResourcesChestInteraction::Interact() {
    if (CanvasController* hub = CanvasController::Instance())
        hub->OpenResourcesChestWindow();
    else
        Log::Warn("{}: no HUD to open the chest window in", GetGameObject()->Name());
}

void ResourcesChestInteraction::OnVolumeEntered(Collider* other) { Interactions::ApproachInteraction(other, this); }
void ResourcesChestInteraction::OnVolumeLeft(Collider* other) { Interactions::LeaveInteraction(other, this); }
// Withdrawn here as well as on leaving, so a chest switched off with the player still inside its
// volume is not left on offer.
void ResourcesChestInteraction::OnDisable() { Interactions::WithdrawOffer(this); }
void ResourcesChestInteraction::OnDestroy() { Interactions::WithdrawOffer(this); }

}  // namespace gn::game
