/*
 * Unlocks the flamethrower in the adventure record and lets the record decide the phrase, so no
 * flag is kept on this figure.
 */
#include "game/survivors/SurvivorFireFighterController.h"

#include "game/frame/RPGPlayerData.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(SurvivorFireFighterController)

void SurvivorFireFighterController::Fields(FieldList& f) {
    f.Add("givingFlamethrowerMessage", &SurvivorFireFighterController::givingFlamethrowerMessage)
        .Add("notGivingFlamethrowerMessage", &SurvivorFireFighterController::notGivingFlamethrowerMessage);
}

void SurvivorFireFighterController::Interact() {
    PlayNPCSound();
    RPGPlayerData* record = RPGPlayerData::LoadedForScene();
    // A missing record is answered like a weapon already owned, since the gift could not be
    // stored.
    if (!record || record->unlockedWeapons.Contains(Weapons::Flamethrower)) {
        ShowPhrase(notGivingFlamethrowerMessage);
        return;
    }
    record->UnlockedWeapons().Add(Weapons::Flamethrower);
    ShowPhrase(givingFlamethrowerMessage);
}

}  // namespace gn::game
