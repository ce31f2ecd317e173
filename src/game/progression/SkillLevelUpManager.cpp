/*
 * Shows one skill of the adventure record and turns presses of its button into an event naming
 * that skill; the row never writes the record itself. It keeps a copy of the value in skillLevel,
 * and the cap check rests on that copy, so LoadSkillInformation has to run before
 * TryLockingLevelUpButton whenever the record changes.
 */
#include "game/progression/SkillLevelUpManager.h"

#include <string>

#include "game/frame/RPGPlayerData.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(SkillLevelUpManager)

void SkillLevelUpManager::Fields(FieldList& f) {
    f.Add("representedSkill", &SkillLevelUpManager::representedSkill)
        .Add("levelCap", &SkillLevelUpManager::levelCap)
        .Add("skillNamePhrase", &SkillLevelUpManager::skillNamePhrase)
        .Add("skillDescriptionString", &SkillLevelUpManager::skillDescriptionString)
        .Add("levelUpButton", &SkillLevelUpManager::levelUpButton)
        .Add("skillName", &SkillLevelUpManager::skillName)
        .Add("currentSkillLevel", &SkillLevelUpManager::currentSkillLevel)
        .Add("skillDescription", &SkillLevelUpManager::skillDescription);
}

int SkillLevelUpManager::SkillValue(const RPGPlayerData* record, Skills skill) {
    if (!record) return 0;
    switch (skill) {
        case Skills::Strength: return record->Strength();
        case Skills::Agility: return record->Agility();
        case Skills::Luck: return record->Luck();
        case Skills::Endurance: return record->Endurance();
    }
    // Only a value outside the four skills gets here.
    return 0;
}

void SkillLevelUpManager::OnEnable() {
    LoadSkillInformation();
    TryLockingLevelUpButton();
    if (Button* b = levelUpButton.Get()) raiseConnection_ = Connect(b->onClick, [this] { IncreaseSkill(); });
}

void SkillLevelUpManager::OnDisable() { raiseConnection_.Disconnect(); }

void SkillLevelUpManager::LoadSkillInformation() {
    skillLevel = SkillValue(RPGPlayerData::Instance(), representedSkill);
    if (Text* t = currentSkillLevel.Get()) t->SetText(std::to_string(skillLevel));
    // Phrase keys, so the labels follow a change of language.
    if (Text* t = skillName.Get()) t->SetPhraseKey(skillNamePhrase);
    if (Text* t = skillDescription.Get()) t->SetPhraseKey(skillDescriptionString);
}

void SkillLevelUpManager::TryLockingLevelUpButton() {
    // Works both ways: a row with a cap of 10 locks at 10 and opens again once a reset loads a
    // lower value. The training points left play no part.
    if (Button* b = levelUpButton.Get()) b->SetInteractable(!HasReachedLevelCap());
}

void SkillLevelUpManager::IncreaseSkill() {
    // A row at its cap spends nothing, even when pressed in code.
    if (!HasReachedLevelCap()) OnTrainingPointSpent(representedSkill);
    // The value is reread, not counted up, because the window refuses the press when no points are
    // left, and the number must then stay as it was.
    LoadSkillInformation();
    TryLockingLevelUpButton();
}

}  // namespace gn::game
