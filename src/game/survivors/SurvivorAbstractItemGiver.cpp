/*
 * Adds the key item to the loaded adventure record if it is absent and lets that outcome choose
 * the phrase; the record, not this figure, remembers the gift.
 */
#include "game/survivors/SurvivorAbstractItemGiver.h"

#include "game/frame/RPGPlayerData.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(SurvivorAbstractItemGiver)

void SurvivorAbstractItemGiver::Fields(FieldList& f) {
    f.Add("giveItemString", &SurvivorAbstractItemGiver::giveItemString)
        .Add("noGiveItemString", &SurvivorAbstractItemGiver::noGiveItemString)
        .Add("itemToGive", &SurvivorAbstractItemGiver::itemToGive);
}

void SurvivorAbstractItemGiver::Interact() {
    PlayNPCSound();
    RPGPlayerData* record = RPGPlayerData::LoadedForScene();
    // Without a record there is nowhere to note the gift, so it is refused like an item already
    // owned.
    if (!record || record->ownedAbstractItems.Contains(itemToGive)) {
        ShowPhrase(noGiveItemString);
        return;
    }
    record->OwnedAbstractItems().Add(itemToGive);
    ShowPhrase(giveItemString);
}

}  // namespace gn::game
