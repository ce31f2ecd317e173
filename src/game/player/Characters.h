// The roster: every playable character in menu order (assets/data/roster/Characters.json); the
// records themselves are assets/data/characters/<Name>.json.
#pragma once
#include <vector>

#include "game/player/PlayableCharacter.h"
#include "platform/core/DataAsset.h"

namespace gn::game {

class Characters : public DataAsset {
    GN_TYPE(Characters, DataAsset)
public:
    static void Fields(FieldList& f);
    // Every entry names a character, and no character is listed twice.
    void OnValidate() override;

    const std::vector<const PlayableCharacter*>& CharactersList() const { return characters; }
    // The first entry whose characterID is this one, or null.
    const PlayableCharacter* Find(PlayableCharacters id) const;

private:
    std::vector<const PlayableCharacter*> characters;
};

}  // namespace gn::game
