/*
 * Awake settles what a randomized box holds, the trigger volume offers the box to the player, and
 * Interact pays the rounds out and retires it. Disabling or destroying the box withdraws the
 * offer, whichever way it goes.
 */
#include "game/adventure/AmmoPickup.h"

#include "game/frame/PooledObjects.h"
#include "game/player/EasyStats.h"
#include "game/player/Interactions.h"
#include "game/player/Player.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(AmmoPickup)

void AmmoPickup::Fields(FieldList& f) {
    f.Add("models", &AmmoPickup::models)
        .Add("weapons", &AmmoPickup::weapons)
        .Add("minAmmo", &AmmoPickup::minAmmo)
        .Add("maxAmmo", &AmmoPickup::maxAmmo)
        .Add("randomizeContent", &AmmoPickup::randomizeContent)
        .Add("actualAmmo", &AmmoPickup::actualAmmo)
        .Add("ammoType", &AmmoPickup::ammoType)
        .Add("pickupSound", &AmmoPickup::pickupSound);
}

void AmmoPickup::Awake() {
    // With randomizing off or no weapons listed, the authored actualAmmo and ammoType stand.
    if (!randomizeContent || weapons.empty()) return;
    // The upper bound is exclusive, hence the + 1: 5 and 10 give 5 to 10 rounds.
    actualAmmo = Random::Range(minAmmo, maxAmmo + 1);
    const int k = Random::Range(0, static_cast<int>(weapons.size()));
    ammoType = weapons[k];
    // The model list may be shorter than the weapon list or have gaps; the box then keeps its
    // content but switches no model on.
    if (k < static_cast<int>(models.size()) && models[k]) models[k]->SetActive(true);
}

void AmmoPickup::Interact() {
    Player* player = Player::Instance();
    EasyStats* stats = player ? player->Stats() : nullptr;
    // Leaving here, before anything changes, keeps the box in the world with its rounds.
    if (!stats) return;
    stats->AddAmmo(ammoType, actualAmmo);
    // The button goes before the box does.
    player->SetInteraction(nullptr);
    PooledObjects* pooled = PooledObjects::Instance();
    if (ObjectPool* pool = pooled ? pooled->AmmoPool() : nullptr)
        pool->PutBackInPool(GetGameObject());
    else
        GetGameObject()->SetActive(false);
    if (pickupSound) AudioSource::PlayClipAtPoint(pickupSound, GetTransform()->Position());
}

void AmmoPickup::OnVolumeEntered(Collider* other) { Interactions::ApproachInteraction(other, this); }
void AmmoPickup::OnVolumeLeft(Collider* other) { Interactions::LeaveInteraction(other, this); }

// A box taken or switched off while offered must not keep the button.
void AmmoPickup::OnDisable() { Interactions::WithdrawOffer(this); }
void AmmoPickup::OnDestroy() { Interactions::WithdrawOffer(this); }

}  // namespace gn::game
