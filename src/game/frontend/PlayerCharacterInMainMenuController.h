// The character stage of the menu: shows the model of the character being browsed,
// black while it is locked and in its own colours once owned, and plays the 2-second
// reveal after an unlock. The reveal keeps to the model it started on and stops when
// the player browses on, so it never recolours the next character.
#pragma once
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn {
class MeshRenderer;
}

namespace gn::game {

class Characters;
class CharacterSelectionScreen;

class PlayerCharacterInMainMenuController : public Behaviour {
    GN_COMPONENT(PlayerCharacterInMainMenuController, Behaviour)
public:
    static constexpr float kRevealSeconds = 2.0f;

    static void Fields(FieldList& f);
    void Start() override;
    void OnDestroy() override;

    void LoadCharacterFromSave();
    void RefreshCharacterPreview(int step);
    void SelectCharacter(int index);
    void ShowCharacterUnlockingEffect();

    int CurrentCharacterIndex() const { return currentCharacterIndex; }
    GameObject* CurrentCharacterModel() const { return currentCharacterModel.Get(); }
    // The colour the model's own colours were last multiplied by (white when untouched).
    Color ModelColor(const GameObject* model) const;
    bool IsRevealing() const { return reveal_.IsRunning(); }

    Ref<CharacterSelectionScreen> characterSelection;
    const Characters* characterList = nullptr;
    std::vector<Ref<GameObject>> modelsList;
    Ref<GameObject> currentCharacterModel;
    int currentCharacterIndex = 0;
    Color lockedCharacterColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color unlockedCharacterColor{1.0f, 1.0f, 1.0f, 1.0f};

private:
    struct PartColors {
        Ref<MeshRenderer> renderer;
        Color color, emission;
    };
    struct ModelColors {
        std::vector<PartColors> parts;
        Color applied{1.0f, 1.0f, 1.0f, 1.0f};
    };
    void ColorModel(GameObject* model, const Color& c);
    Routine UnlockingHighlightRoutine(Ref<GameObject> model);

    std::unordered_map<const GameObject*, ModelColors> colors_;
    RoutineHandle reveal_;
    EventConnection browseConnection_, unlockConnection_;
};

}  // namespace gn::game
