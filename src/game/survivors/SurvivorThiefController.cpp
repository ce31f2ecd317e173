/*
 * Pays once between night ends, with hasPaidToday choosing both the phrase and whether to pay.
 * Enabling does not reset it, so switching the figure off and on brings no second payment.
 */
#include "game/survivors/SurvivorThiefController.h"

#include "game/frame/RPGPlayerData.h"
#include "game/player/EasyStats.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(SurvivorThiefController)

void SurvivorThiefController::Fields(FieldList& f) {
    f.Add("payString", &SurvivorThiefController::payString)
        .Add("noPayString", &SurvivorThiefController::noPayString)
        .Add("amountToPay", &SurvivorThiefController::amountToPay);
}

void SurvivorThiefController::Interact() {
    PlayNPCSound();
    ShowPhrase(hasPaidToday ? noPayString : payString);
    if (hasPaidToday) return;
    // Luck counts as 0 without a record: with an amount of 10 and a luck of 3, 50 becomes 63.
    const RPGPlayerData* record = RPGPlayerData::LoadedForScene();
    // SetMoney refreshes the cash display.
    if (EasyStats* stats = PlayerStats()) stats->SetMoney(stats->Money() + amountToPay + (record ? record->Luck() : 0));
    hasPaidToday = true;
}

}  // namespace gn::game
