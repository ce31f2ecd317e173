// One character as the character-selection screen holds it: the record, its identity
// and the model object standing on the selection stage.
#pragma once
#include "game/frame/Enumerations.h"
#include "game/player/PlayableCharacter.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class CharacterContainer {
public:
    static void Fields(FieldList& f);

    const PlayableCharacter* CharacterData() const { return characterData; }
    PlayableCharacters CharacterEnum() const { return characterEnum; }
    GameObject* CharacterModel() const { return characterModel.Get(); }

    const PlayableCharacter* characterData = nullptr;
    PlayableCharacters characterEnum = PlayableCharacters::LauraCraft;
    Ref<GameObject> characterModel;
};

}  // namespace gn::game
