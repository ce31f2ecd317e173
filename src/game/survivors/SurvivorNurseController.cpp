/*
 * Counts night ends and offers one med kit when the count reaches daysToProduceMeds. Interact()
 * tests only the claimed flag; taking the kit sets it again and restarts the count.
 */
#include "game/survivors/SurvivorNurseController.h"

#include "game/frame/MiscItem.h"
#include "game/player/EasyStats.h"
#include "platform/core/DataAssetTraits.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(SurvivorNurseController)

void SurvivorNurseController::Fields(FieldList& f) {
    f.Add("daysToProduceMeds", &SurvivorNurseController::daysToProduceMeds)
        .Add("claimMedkitString", &SurvivorNurseController::claimMedkitString)
        .Add("claimedMedkitString", &SurvivorNurseController::claimedMedkitString)
        .Add("medKitItem", &SurvivorNurseController::medKitItem);
}

void SurvivorNurseController::OnEnable() {
    // Enabling again discards both the nights counted and a kit still waiting.
    currentlyPassedDays = 0;
    hasClaimedMedKitToday = true;
    SurvivorController::OnEnable();
}

void SurvivorNurseController::Interact() {
    PlayNPCSound();
    ShowPhrase(hasClaimedMedKitToday ? claimedMedkitString : claimMedkitString);
    if (hasClaimedMedKitToday) return;
    // No free-slot test: the kit is hers to give, the inventory limit is for pickups.
    if (EasyStats* stats = PlayerStats(); stats && medKitItem) stats->Items().push_back(medKitItem);
    hasClaimedMedKitToday = true;
    currentlyPassedDays = 0;
}

void SurvivorNurseController::PrepareMedKit() {
    ++currentlyPassedDays;
    // With 3, the third night opens the offer; a fourth takes the count to 4 but leaves the offer
    // open. A setting of 0 would never match, as the count is already 1 at the first test.
    if (currentlyPassedDays == daysToProduceMeds) hasClaimedMedKitToday = false;
}

}  // namespace gn::game
