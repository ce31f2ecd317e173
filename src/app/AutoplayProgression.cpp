/*
 * Spends training points through the buttons of the active level-up window, one press a round, and
 * judges each press by the points left on the record.
 */
#include "app/AutoplayProgression.h"

#include "game/arena/CanvasController.h"
#include "game/frame/RPGPlayerData.h"
#include "game/progression/LevelUpWindowController.h"
#include "game/progression/SkillLevelUpManager.h"
#include "platform/ui/Button.h"

namespace gn::app {

using namespace gn::game;

int AutoplayProgression::SpendTrainingPoints() {
    RPGPlayerData* record = RPGPlayerData::LoadedForScene();
    CanvasController* hub = CanvasController::Instance();
    if (!record || !hub || record->TrainingPoints() <= 0 || !hub->levelUpWindow) return 0;
    GameObject* windowObject = hub->levelUpWindow.Get();
    auto* window = windowObject->GetComponent<LevelUpWindowController>();
    // Only the trainer opens the skills window, for the bot as for a person.
    if (!window || !windowObject->ActiveInHierarchy()) return 0;
    // Health first, then speed, room and luck, in turns.
    const Skills order[] = {Skills::Endurance, Skills::Agility, Skills::Strength, Skills::Luck};
    int spent = 0;
    while (record->TrainingPoints() > 0) {
        SkillLevelUpManager* chosen = nullptr;
        // turn_ outlives the call and also moves past the chosen skill, so the rotation resumes
        // where it stopped: after a point in Agility, Strength is tried first. Four tries look at
        // each skill once.
        for (int tries = 0; tries < 4 && !chosen; ++tries, ++turn_) {
            Skills wanted = order[turn_ % 4];
            for (const Ref<SkillLevelUpManager>& row : window->skills)
                if (row && row->RepresentedSkill() == wanted && row->LevelUpButton() &&
                    row->LevelUpButton()->IsInteractable())
                    chosen = row.Get();
        }
        if (!chosen) break;  // every skill at its cap
        int before = record->TrainingPoints();
        chosen->LevelUpButton()->Press();
        // A press that took no point ends the spending, since repeating it could loop without end.
        if (record->TrainingPoints() >= before) break;
        ++spent;
    }
    // Reached even when nothing could be spent, so the window does not stay open over the game.
    if (Button* close = window->closeWindowButton.Get()) close->Press();
    else windowObject->SetActive(false);
    spent_ += spent;
    return spent;
}

}  // namespace gn::app
