/*
 * Holds the ordered list of characters and looks them up by identity. Validation makes each
 * identity unique, so in a validated roster the lookup has at most one possible answer.
 */
#include "game/player/Characters.h"

#include <algorithm>

#include "platform/core/DataAssetTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"

namespace gn::game {

GN_REGISTER(Characters)

void Characters::Fields(FieldList& f) { f.Add("characters", &Characters::characters); }

void Characters::OnValidate() {
    if (characters.empty()) throw ValidationFailure("characters: the roster lists no character");
    for (size_t i = 0; i < characters.size(); ++i) {
        const PlayableCharacter* c = characters[i];
        std::string at = "characters[" + std::to_string(i) + "]";
        if (!c) throw ValidationFailure(at + ": names no character");
        // Compares with earlier entries only, which have already passed the null check, so
        // characters[j] can be read. With the same identity at 0 and 2, entry 2 is reported as
        // already listed as characters[0].
        for (size_t j = 0; j < i; ++j)
            if (characters[j]->CharacterID() == c->CharacterID())
                throw ValidationFailure(at + " (" + c->Id() + "): " + EnumName(c->CharacterID()) +
                                        " is already listed as characters[" + std::to_string(j) + "] (" +
                                        characters[j]->Id() + ")");
    }
}

// A linear search that skips null entries, so it also works on a list that has not been validated.
const PlayableCharacter* Characters::Find(PlayableCharacters id) const {
    auto it = std::find_if(characters.begin(), characters.end(),
                           [id](const PlayableCharacter* c) { return c && c->CharacterID() == id; });
    return it == characters.end() ? nullptr : *it;
}

}  // namespace gn::game
