// The skills window: spends the adventure's training points on the four skills, one
// point per press, and takes them all back for free.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/frame/Installed.h"
#include "game/progression/StartingSkills.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Button;
class Text;
}

namespace gn::game {

class SkillLevelUpManager;

class LevelUpWindowController : public Behaviour {
    GN_COMPONENT(LevelUpWindowController, Behaviour)
public:
    static void Fields(FieldList& f);

    // Added to the player's maximum health by one point of endurance, and healed.
    static constexpr int EnduranceHeal = 30;
    // Where a reset returns the skills; without one, the values in StartingSkills.
    static inline Installed<IStartingSkills> startingSkills;

    void LevelUpSkill(Skills skill);
    void ResetSkills();
    void UpdateTrainingPointsCount();
    void CloseWindow();

    void OnEnable() override;
    void OnDisable() override;

    Ref<Text> availableSP;
    Ref<Button> closeWindowButton;
    Ref<Button> resetSPButton;
    std::vector<Ref<SkillLevelUpManager>> skills;

private:
    EventConnection close_, reset_;
    std::vector<EventConnection> rows_;
};

}  // namespace gn::game
