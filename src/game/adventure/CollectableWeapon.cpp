/*
 * The adventure record decides whether this weapon is still there to be taken. Start launches a
 * routine that hides an owned weapon, while Interact adds a new one to the record, gives its
 * rounds and switches the pickup off. Both go through IsUnlocked.
 */
#include "game/adventure/CollectableWeapon.h"

#include "game/frame/RPGPlayerData.h"
#include "game/player/EasyStats.h"
#include "game/player/Interactions.h"
#include "game/player/Player.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(CollectableWeapon)

void CollectableWeapon::Fields(FieldList& f) {
    f.Add("weapon", &CollectableWeapon::weapon)
        .Add("ammoToAdd", &CollectableWeapon::ammoToAdd)
        .Add("pickupSound", &CollectableWeapon::pickupSound);
}

// False also when no record is loaded, so a caller that goes on to write to the record must test
// for it separately, as Interact does.
bool CollectableWeapon::IsUnlocked() const {
    const RPGPlayerData* record = RPGPlayerData::LoadedForScene();
    if (!record) return false;
    return record->unlockedWeapons.Contains(weapon);
}

void CollectableWeapon::Start() { StartRoutine(HideIfOwnedRoutine()); }

Routine CollectableWeapon::HideIfOwnedRoutine() {
    // The record is loaded during the first frame.
    co_await WaitEndOfFrame{};
    if (IsUnlocked()) GetGameObject()->SetActive(false);
}

void CollectableWeapon::Interact() {
    RPGPlayerData* record = RPGPlayerData::LoadedForScene();
    // Checked again here, since the weapon may have been unlocked after the first-frame check, for
    // instance through a second pickup of the same kind.
    if (!record || IsUnlocked()) return;
    record->UnlockedWeapons().Add(weapon);
    Player* player = Player::Instance();
    // The unlock above does not depend on a player being found; only the rounds do.
    if (EasyStats* stats = player ? player->Stats() : nullptr; stats && ammoToAdd.Amount() > 0)
        stats->AddAmmo(ammoToAdd.WeaponType(), ammoToAdd.Amount());
    if (player) player->SetInteraction(nullptr);
    if (pickupSound) AudioSource::PlayClipAtPoint(pickupSound, GetTransform()->Position());
    GetGameObject()->SetActive(false);
}

void CollectableWeapon::OnVolumeEntered(Collider* other) { Interactions::ApproachInteraction(other, this); }
void CollectableWeapon::OnVolumeLeft(Collider* other) { Interactions::LeaveInteraction(other, this); }
void CollectableWeapon::OnDisable() { Interactions::WithdrawOffer(this); }
void CollectableWeapon::OnDestroy() { Interactions::WithdrawOffer(this); }

}  // namespace gn::game
