/*
 * The trigger volume offers the cash, and Interact pays a freshly drawn sum into the player's
 * stats, then gives the pickup back to its pool or switches it off. The sum is not kept on the
 * pickup, so a reused one draws again.
 */
#include "game/adventure/CashPickup.h"

#include "game/frame/PooledObjects.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/EasyStats.h"
#include "game/player/Interactions.h"
#include "game/player/Player.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(CashPickup)

void CashPickup::Fields(FieldList& f) {
    f.Add("minCash", &CashPickup::minCash).Add("maxCash", &CashPickup::maxCash).Add("pickupSound", &CashPickup::pickupSound);
}

void CashPickup::Interact() {
    Player* player = Player::Instance();
    EasyStats* stats = player ? player->Stats() : nullptr;
    if (!stats) return;
    const RPGPlayerData* record = RPGPlayerData::LoadedForScene();
    // Luck is added after the draw and so shifts both ends: 10 to 20 with a luck of 3 pays 13 to
    // 23. Without a loaded record it adds nothing.
    int amount = Random::Range(minCash, maxCash + 1) + (record ? record->Luck() : 0);
    stats->SetMoney(stats->Money() + amount);
    player->SetInteraction(nullptr);
    if (pickupSound) AudioSource::PlayClipAtPoint(pickupSound, GetTransform()->Position());
    PooledObjects* pooled = PooledObjects::Instance();
    // A scene without the pool still has to lose the pickup, or it could be taken twice.
    if (ObjectPool* pool = pooled ? pooled->CashPool() : nullptr)
        pool->PutBackInPool(GetGameObject());
    else
        GetGameObject()->SetActive(false);
}

void CashPickup::OnVolumeEntered(Collider* other) { Interactions::ApproachInteraction(other, this); }
void CashPickup::OnVolumeLeft(Collider* other) { Interactions::LeaveInteraction(other, this); }
// Cash taken back with the night while offered must not keep the button.
void CashPickup::OnDisable() { Interactions::WithdrawOffer(this); }
void CashPickup::OnDestroy() { Interactions::WithdrawOffer(this); }

}  // namespace gn::game
