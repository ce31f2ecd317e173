// One row of the skills window: the skill's name, value and description, and the button
// that spends a training point on it (pressable only below the row's cap).
#pragma once
#include <string>

#include "game/frame/Enumerations.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Button;
class Text;
}

namespace gn::game {

class RPGPlayerData;

class SkillLevelUpManager : public Behaviour {
    GN_COMPONENT(SkillLevelUpManager, Behaviour)
public:
    static void Fields(FieldList& f);

    // Raised when the row's raise button is pressed.
    Event<Skills> OnTrainingPointSpent;

    Skills RepresentedSkill() const { return representedSkill; }
    int LevelCap() const { return levelCap; }
    int SkillLevel() const { return skillLevel; }
    Button* LevelUpButton() const { return levelUpButton.Get(); }

    // The record's value of a skill (0 without a record).
    static int SkillValue(const RPGPlayerData* record, Skills skill);

    void LoadSkillInformation();
    void TryLockingLevelUpButton();
    void IncreaseSkill();
    bool HasReachedLevelCap() const { return skillLevel >= levelCap; }

    void OnEnable() override;
    void OnDisable() override;

    Skills representedSkill = Skills::Strength;
    int levelCap = 1;
    std::string skillNamePhrase;
    std::string skillDescriptionString;
    Ref<Button> levelUpButton;
    Ref<Text> skillName;
    Ref<Text> currentSkillLevel;
    Ref<Text> skillDescription;
    int skillLevel = 0;

private:
    EventConnection raiseConnection_;
};

}  // namespace gn::game
