/*
 * Runs the skills window on the adventure record: a row announces a press, and the window moves
 * one training point into that row's skill. The handlers are connected only while the window is
 * enabled. A row rereads its skill right after its announcement, so LevelUpSkill must have changed
 * the record by the time it returns. A reset works the other way round: it writes the record first
 * and then makes the rows reread it.
 */
#include "game/progression/LevelUpWindowController.h"

#include <algorithm>
#include <string>

#include "game/frame/RPGPlayerData.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/progression/SkillLevelUpManager.h"
#include "game/progression/StartingSkills.h"
#include "game/progression/StatsWindowController.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(LevelUpWindowController)

void LevelUpWindowController::Fields(FieldList& f) {
    f.Add("availableSP", &LevelUpWindowController::availableSP)
        .Add("closeWindowButton", &LevelUpWindowController::closeWindowButton)
        .Add("resetSPButton", &LevelUpWindowController::resetSPButton)
        .Add("skills", &LevelUpWindowController::skills);
}

void LevelUpWindowController::OnEnable() {
    UpdateTrainingPointsCount();
    if (Button* b = closeWindowButton.Get()) close_ = Connect(b->onClick, [this] { CloseWindow(); });
    if (Button* b = resetSPButton.Get()) reset_ = Connect(b->onClick, [this] { ResetSkills(); });
    // Old connections go first, since a row hooked twice would spend two points per press.
    rows_.clear();
    for (const Ref<SkillLevelUpManager>& row : skills)
        if (SkillLevelUpManager* r = row.Get())
            rows_.push_back(Connect(r->OnTrainingPointSpent, [this](Skills s) { LevelUpSkill(s); }));
}

void LevelUpWindowController::OnDisable() {
    // The stats opened from here close with the window, so the next opening shows the skills.
    if (auto* stats = GetGameObject()->GetComponentInChildren<StatsWindowController>(true)) stats->GetGameObject()->SetActive(false);
    close_.Disconnect();
    reset_.Disconnect();
    rows_.clear();
}

// Only deactivates the object; the cleanup sits in OnDisable, so hiding the window from elsewhere
// cleans up alike.
void LevelUpWindowController::CloseWindow() { GetGameObject()->SetActive(false); }

void LevelUpWindowController::UpdateTrainingPointsCount() {
    RPGPlayerData* record = RPGPlayerData::Instance();
    if (Text* t = availableSP.Get()) t->SetText(std::to_string(record ? record->TrainingPoints() : 0));
}

void LevelUpWindowController::LevelUpSkill(Skills skill) {
    RPGPlayerData* record = RPGPlayerData::Instance();
    // The rows check only their cap, so a press with no points left is stopped here.
    if (!record || record->TrainingPoints() <= 0) return;
    record->SetTrainingPoints(record->TrainingPoints() - 1);
    switch (skill) {
        case Skills::Strength: record->SetStrength(record->Strength() + 1); break;
        case Skills::Agility: record->SetAgility(record->Agility() + 1); break;
        case Skills::Luck: record->SetLuck(record->Luck() + 1); break;
        case Skills::Endurance: {
            record->SetEndurance(record->Endurance() + 1);
            Player* p = Player::Instance();
            if (EasyStats* stats = p ? p->Stats() : nullptr) {
                // The player's own upper limit caps the maximum, the maximum caps the heal.
                stats->SetMaxPlayerHealth(stats->MaxPlayerHealth() + 1);
                stats->SetPlayerHealth(std::min(stats->GetPlayerHealth() + EnduranceHeal, stats->MaxPlayerHealth()));
            }
            break;
        }
    }
    UpdateTrainingPointsCount();
}

void LevelUpWindowController::ResetSkills() {
    RPGPlayerData* record = RPGPlayerData::Instance();
    if (!record) return;
    // Level 1 has earned no point and each level-up earns one, so level 5 gives 4. The count is
    // set, not added, so points still unspent are not counted twice.
    record->SetTrainingPoints(std::max(record->Level() - 1, 0));
    // The values a new adventure starts with, so a reset never leaves a skill below what
    // the next load would raise it to anyway.
    const IStartingSkills* start = startingSkills.Get();
    // IStartingSkills has no value for luck, so the constant serves with or without an installed
    // save.
    record->SetLuck(StartingSkills::Luck);
    record->SetAgility(start ? start->StartingAgility() : StartingSkills::Agility);
    record->SetStrength(start ? start->StartingStrength() : StartingSkills::Strength);
    record->SetEndurance(start ? start->StartingEndurance() : StartingSkills::Endurance);
    UpdateTrainingPointsCount();
    // The rows hold copies of the skill values, which the writes above do not reach.
    for (const Ref<SkillLevelUpManager>& row : skills)
        if (SkillLevelUpManager* r = row.Get()) r->LoadSkillInformation();
    // The lock compares a row's copied level with its cap, so it must follow the reload; otherwise
    // a row that was at its cap would stay locked after the reset.
    for (const Ref<SkillLevelUpManager>& row : skills)
        if (SkillLevelUpManager* r = row.Get()) r->TryLockingLevelUpButton();
}

}  // namespace gn::game
