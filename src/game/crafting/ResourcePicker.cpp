/*
 * Offers a resource item to the player and moves it into the bag on use. Entering and leaving the
 * volume make and end the offer through Interactions; Interact does the pickup itself. Disabling
 * or destroying the pickup also withdraws the offer, so the player is not left holding an
 * interaction with an object that is gone.
 */
#include "game/crafting/ResourcePicker.h"

#include "game/crafting/CraftingServices.h"
#include "game/frame/MiscItem.h"
#include "game/frame/PooledObjects.h"
#include "game/player/EasyStats.h"
#include "game/player/Interactions.h"
#include "game/player/Player.h"
#include "platform/core/DataAssetTraits.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"

namespace gn::game {

GN_REGISTER(ResourcePicker)

void ResourcePicker::Fields(FieldList& f) { f.Add("itemToPickup", &ResourcePicker::itemToPickup); }

void ResourcePicker::OnValidate() {
    if (!itemToPickup) throw ValidationFailure("itemToPickup: names no item");
}

void ResourcePicker::Interact() {
    Player* player = Player::Instance();
    EasyStats* stats = player ? player->Stats() : nullptr;
    if (!stats || !itemToPickup) return;
    // Room is checked before anything changes, so a refused pickup keeps both its place and its
    // offer.
    if (!stats->CanPickupItem()) {
        CraftingServices::PlayMiscSound(MiscellanousSounds::FailPickup);
        return;
    }
    stats->Items().push_back(itemToPickup);
    // The player's current interaction is cleared before this object goes back to the pool, so a
    // second use cannot reach it.
    player->SetInteraction(nullptr);
    CraftingServices::PlayMiscSound(MiscellanousSounds::RewardPickup);
    if (PooledObjects* pooled = PooledObjects::Instance())
        pooled->AssignAndReturnItem(GetGameObject());
    else
        GetGameObject()->SetActive(false);
}

void ResourcePicker::OnVolumeEntered(Collider* other) { Interactions::ApproachInteraction(other, this); }
void ResourcePicker::OnVolumeLeft(Collider* other) { Interactions::LeaveInteraction(other, this); }
void ResourcePicker::OnDisable() { Interactions::WithdrawOffer(this); }
void ResourcePicker::OnDestroy() { Interactions::WithdrawOffer(this); }

}  // namespace gn::game
