/*
 * Rolls a box of ammunition at the night's end and hands it over on the next use. preparedAmmo
 * holds the box, and hasClaimedAmmoToday blocks a second claim until RefillAmmo() replaces it.
 */
#include "game/survivors/SurvivorAmmoMakerController.h"

#include "game/frame/RPGPlayerData.h"
#include "game/player/EasyStats.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(SurvivorAmmoMakerController)

void SurvivorAmmoMakerController::Fields(FieldList& f) {
    f.Add("minAmmo", &SurvivorAmmoMakerController::minAmmo)
        .Add("maxAmmo", &SurvivorAmmoMakerController::maxAmmo)
        .Add("claimAmmoString", &SurvivorAmmoMakerController::claimAmmoString)
        .Add("claimedAmmoString", &SurvivorAmmoMakerController::claimedAmmoString);
}

void SurvivorAmmoMakerController::OnEnable() {
    // No box yet, so nothing may be claimed: an offer left from before the switch-off
    // would otherwise be claimable as "none".
    preparedAmmo.reset();
    hasClaimedAmmoToday = true;
    SurvivorController::OnEnable();
}

void SurvivorAmmoMakerController::Interact() {
    PlayNPCSound();
    bool ready = !hasClaimedAmmoToday && preparedAmmo.has_value();
    ShowPhrase(ready ? claimAmmoString : claimedAmmoString);
    if (!ready) return;
    if (EasyStats* stats = PlayerStats()) stats->AddAmmo(preparedAmmo->WeaponType(), preparedAmmo->Amount());
    hasClaimedAmmoToday = true;
}

void SurvivorAmmoMakerController::RefillAmmo() {
    const RPGPlayerData* record = RPGPlayerData::LoadedForScene();
    int luck = record ? record->Luck() : 0;
    // The upper bound is excluded, so the cast relies on the Weapons values running from 0 without
    // gaps.
    auto weapon = static_cast<Weapons>(Random::Range(0, EnumCount<Weapons>()));
    // Luck is added after the roll: with 10, 30 and a luck of 5 the box holds 15 to 34. A box not
    // yet taken is replaced, not topped up.
    preparedAmmo = Ammunition(weapon, Random::Range(minAmmo, maxAmmo) + luck);
    hasClaimedAmmoToday = false;
}

}  // namespace gn::game
