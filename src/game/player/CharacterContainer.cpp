/*
 * Adds the record, identity and model object to the field list under the same names as the
 * members.
 */
#include "game/player/CharacterContainer.h"

#include "platform/core/DataAssetTraits.h"
#include "platform/core/FieldTraits.h"

namespace gn::game {

void CharacterContainer::Fields(FieldList& f) {
    f.Add("characterData", &CharacterContainer::characterData)
        .Add("characterEnum", &CharacterContainer::characterEnum)
        .Add("characterModel", &CharacterContainer::characterModel);
}

}  // namespace gn::game
