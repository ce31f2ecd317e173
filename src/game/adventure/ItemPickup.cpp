/*
 * Moves an offered pickup into the player's item list and then takes its object out of the scene.
 * The volume callbacks hand this object to Interactions as the offer, and Interact does the
 * transfer. Its checks all come before the first change, so a refused tap leaves bag, offer and
 * object as they were.
 */
#include "game/adventure/ItemPickup.h"

#include "game/frame/MiscItem.h"
#include "game/frame/PooledObjects.h"
#include "game/player/EasyStats.h"
#include "game/player/Interactions.h"
#include "game/player/Player.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataAssetTraits.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace gn::game {

GN_REGISTER(ItemPickup)

void ItemPickup::Fields(FieldList& f) {
    f.Add("itemData", &ItemPickup::itemData)
        .Add("destroyItem", &ItemPickup::destroyItem)
        .Add("pickupSound", &ItemPickup::pickupSound)
        .Add("failSound", &ItemPickup::failSound);
}

void ItemPickup::Interact() {
    Player* player = Player::Instance();
    EasyStats* stats = player ? player->Stats() : nullptr;
    if (!stats || !itemData) return;
    if (!stats->CanPickupItem()) {
        // The bag is full: the item stays, and stays offered.
        if (failSound) AudioSource::PlayClipAtPoint(failSound, GetTransform()->Position());
        return;
    }
    // The list is given itemData, not this object, so the entry does not hang on the pickup that
    // is removed below.
    stats->Items().push_back(itemData);
    player->SetInteraction(nullptr);
    if (pickupSound) AudioSource::PlayClipAtPoint(pickupSound, GetTransform()->Position());
    // destroyItem wins over the pool. With neither the flag nor a PooledObjects instance, the
    // object is only switched off.
    if (destroyItem) {
        Destroy(GetGameObject());
    } else if (PooledObjects* pooled = PooledObjects::Instance()) {
        pooled->AssignAndReturnItem(GetGameObject());
    } else {
        GetGameObject()->SetActive(false);
    }
}

void ItemPickup::OnVolumeEntered(Collider* other) { Interactions::ApproachInteraction(other, this); }
void ItemPickup::OnVolumeLeft(Collider* other) { Interactions::LeaveInteraction(other, this); }
// Taken back or destroyed while offered: the button goes with it.
void ItemPickup::OnDisable() { Interactions::WithdrawOffer(this); }
void ItemPickup::OnDestroy() { Interactions::WithdrawOffer(this); }

}  // namespace gn::game
