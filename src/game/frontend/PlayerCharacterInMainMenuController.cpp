/*
 * Keeps one entry of modelsList visible and tints it by whether its character is unlocked. Start
 * subscribes to the selection panel's two events, then shows the saved character. The browse event
 * moves currentCharacterIndex and goes through SelectCharacter, which swaps the model, informs the
 * panel and sets the tint. The unlock event starts a routine that tints the current model again
 * each frame. Both paths colour through ColorModel, which works from the colours stored in colors_
 * when a model is first tinted.
 */
#include "game/frontend/PlayerCharacterInMainMenuController.h"

#include <algorithm>

#include "game/frame/PlayerData.h"
#include "game/frame/Utilities.h"
#include "game/frontend/CharacterSelectionScreen.h"
#include "game/player/Characters.h"
#include "platform/core/DataAssetTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace gn::game {

GN_REGISTER(PlayerCharacterInMainMenuController)

void PlayerCharacterInMainMenuController::Fields(FieldList& f) {
    f.Add("characterSelection", &PlayerCharacterInMainMenuController::characterSelection)
        .Add("characterList", &PlayerCharacterInMainMenuController::characterList)
        .Add("modelsList", &PlayerCharacterInMainMenuController::modelsList)
        .Add("currentCharacterModel", &PlayerCharacterInMainMenuController::currentCharacterModel)
        .Add("currentCharacterIndex", &PlayerCharacterInMainMenuController::currentCharacterIndex);
}

void PlayerCharacterInMainMenuController::Start() {
    if (CharacterSelectionScreen* panel = characterSelection.Get()) {
        browseConnection_ = Connect(panel->OnShowCharacterClicked, [this](int step) { RefreshCharacterPreview(step); });
        unlockConnection_ = Connect(panel->OnCharacterUnlocked, [this] { ShowCharacterUnlockingEffect(); });
    }
    LoadCharacterFromSave();
}

// Both handlers capture this, so they are disconnected before the object goes away.
void PlayerCharacterInMainMenuController::OnDestroy() {
    browseConnection_.Disconnect();
    unlockConnection_.Disconnect();
}

// Turns the saved character ID into a list index. Without player data or a matching ID,
// currentCharacterIndex keeps the value it had.
void PlayerCharacterInMainMenuController::LoadCharacterFromSave() {
    if (!characterList) return;
    const auto& list = characterList->CharactersList();
    if (const PlayerData* p = PlayerData::Instance())
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] && list[i]->CharacterID() == p->SelectedCharacter()) {
                currentCharacterIndex = static_cast<int>(i);
                break;
            }
    SelectCharacter(currentCharacterIndex);
}

void PlayerCharacterInMainMenuController::RefreshCharacterPreview(int step) {
    if (!characterList || characterList->CharactersList().empty()) return;
    int last = static_cast<int>(characterList->CharactersList().size()) - 1;
    // Stepping past either end wraps around: with five characters, index 4 and step 1 give 5,
    // which becomes 0, while index 0 and step -1 give 4.
    int index = currentCharacterIndex + step;
    if (index < 0) index = last;
    if (index > last) index = 0;
    currentCharacterIndex = index;
    SelectCharacter(index);
}

void PlayerCharacterInMainMenuController::SelectCharacter(int index) {
    if (!characterList) return;
    const auto& list = characterList->CharactersList();
    // An index out of range or an empty entry leaves the current model and any running reveal as
    // they are.
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) return;
    const PlayableCharacter* character = list[index];
    // A reveal belongs to the model it began on; browsing ends it, and that model keeps
    // the colours the next showing gives it.
    reveal_.Stop();
    for (auto& m : modelsList)
        if (GameObject* g = m.Get()) g->SetActive(false);
    // Cleared first, so if no model has the character's name the reference stays empty and nothing
    // is tinted.
    currentCharacterModel = Ref<GameObject>();
    for (auto& m : modelsList)
        if (GameObject* g = m.Get(); g && g->Name() == character->CharacterModelName()) {
            g->SetActive(true);
            currentCharacterModel = m;
            break;
        }
    if (CharacterSelectionScreen* panel = characterSelection.Get()) panel->SetCharacterContainer(character);
    if (GameObject* model = currentCharacterModel.Get())
        ColorModel(model, Utilities::IsCharacterUnlocked(character->CharacterID()) ? unlockedCharacterColor
                                                                                    : lockedCharacterColor);
}

void PlayerCharacterInMainMenuController::ShowCharacterUnlockingEffect() {
    // Two reveals at once would both write the same materials each frame.
    reveal_.Stop();
    // No model matched this character: there is nothing to colour.
    if (!currentCharacterModel) return;
    reveal_ = StartRoutine(UnlockingHighlightRoutine(currentCharacterModel));
}

Routine PlayerCharacterInMainMenuController::UnlockingHighlightRoutine(Ref<GameObject> model) {
    float elapsed = 0.0f;
    while (elapsed < kRevealSeconds) {
        elapsed += Time::deltaTime;
        // The model is looked up again after each wait, since it may be gone by then.
        GameObject* g = model.Get();
        if (!g) co_return;
        // At 0.5 of 2 seconds the blend is 0.25. The cap makes the last step land exactly on the
        // unlocked colour, even when a frame overshoots the end.
        ColorModel(g, Color::Lerp(lockedCharacterColor, unlockedCharacterColor, std::min(elapsed / kRevealSeconds, 1.0f)));
        co_await WaitFrame{};
    }
}

void PlayerCharacterInMainMenuController::ColorModel(GameObject* model, const Color& c) {
    auto [it, fresh] = colors_.try_emplace(model);
    ModelColors& entry = it->second;
    // Colours are recorded just once, before the first tint. Reading them again later would
    // multiply colours that are already tinted, and a black tint would lose them for good.
    if (fresh)
        for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true))
            if (Material* m = r->GetMaterial()) entry.parts.push_back({Ref<MeshRenderer>(r), m->color, m->emission});
    // The model's own colours are kept and multiplied, so white shows them as authored.
    for (const PartColors& part : entry.parts) {
        MeshRenderer* r = part.renderer.Get();
        Material* m = r ? r->GetMaterial() : nullptr;
        if (!m) continue;
        // A red of 0.8 under a tint of 0.5 becomes 0.4; alpha keeps its recorded value.
        m->color = Color{part.color.r * c.r, part.color.g * c.g, part.color.b * c.b, part.color.a};
        m->emission = Color{part.emission.r * c.r, part.emission.g * c.g, part.emission.b * c.b, part.emission.a};
    }
    entry.applied = c;
}

Color PlayerCharacterInMainMenuController::ModelColor(const GameObject* model) const {
    auto it = colors_.find(model);
    return it == colors_.end() ? Color{1.0f, 1.0f, 1.0f, 1.0f} : it->second.applied;
}

}  // namespace gn::game
