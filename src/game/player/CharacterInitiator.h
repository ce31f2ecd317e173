// Dresses the player as the selected character when a game scene starts: shows its
// model (and hides the others), points the animation flags at it, puts the melee
// weapon in its hand, equips its weapon and fills the stats: in the arena from the
// character's record, in the adventure from the adventure record once that has loaded.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/player/Characters.h"
#include "game/player/PlayableCharacter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn {
class Routine;
}

namespace gn::game {

class PlayerWeapons;
class PlayerAnimatorController;
class EasyStats;

class CharacterInitiator : public Behaviour {
    GN_COMPONENT(CharacterInitiator, Behaviour)
public:
    static void Fields(FieldList& f);
    // The roster is checked against the bodies when the scene loads: each entry needs a
    // body of its model's name with a hand (a socket for the melee weapon) in it.
    void OnValidate() override;
    void Start() override;

    // A character for this run only, in place of the profile's (the command line's
    // --character); never saved. Reset with nullopt.
    static void SetCharacterForThisRun(std::optional<PlayableCharacters> id) { characterForThisRun_ = id; }
    static std::optional<PlayableCharacters> CharacterForThisRun() { return characterForThisRun_; }

    // The roster entry of the profile's selected character; the first entry, with a log
    // line, when the roster does not hold it.
    const PlayableCharacter* LoadCharacterFromSave() const;
    void UpdatePlayerModel(const std::string& modelName);
    void UpdatePlayerModelInAnimator(const std::string& modelName);
    void DisableAllModelParents();
    void DisableAllModels();
    void UpdateAllPlayerStats(const PlayableCharacter& character);
    void ApplyAllAdditionalItems(const PlayableCharacter& character);

    const Characters* CharacterList() const { return characterList; }
    // The model shown after set-up, or null before.
    GameObject* ShownModel() const { return shownModel_.Get(); }
    // The character set up, or null before.
    const PlayableCharacter* Character() const { return character_; }

    const Characters* characterList = nullptr;
    std::vector<Ref<GameObject>> playerModels;
    std::vector<Ref<GameObject>> mainPlayerModelContainers;
    Ref<PlayerWeapons> weaponEquipper;

private:
    GameObject* FindModel(const std::string& modelName) const;
    bool HasHand(GameObject* body) const;
    PlayerAnimatorController* AnimatorController() const;
    EasyStats* Stats() const;
    Routine AdventureStatsRoutine();

    const PlayableCharacter* character_ = nullptr;
    Ref<GameObject> shownModel_;
    static inline std::optional<PlayableCharacters> characterForThisRun_;
};

}  // namespace gn::game
