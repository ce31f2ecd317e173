// The stats window: the player's current figures, filled once each time it opens.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Button;
class Text;
}

namespace gn::game {

class StatsWindowController : public Behaviour {
    GN_COMPONENT(StatsWindowController, Behaviour)
public:
    static void Fields(FieldList& f);

    // A float as the stats show it: the shortest form that reads back the same.
    static std::string FormatFloat(float value);

    void RefreshStats();
    // The stats button of the window it sits in.
    void Open();
    void CloseWindow();

    void OnEnable() override;
    void OnDisable() override;

    Ref<Text> charName;
    Ref<Text> currentHP;
    Ref<Text> currentSpd;
    Ref<Text> currentDMG;
    Ref<Text> currentShootSpeed;
    Ref<Text> currentMoney;
    Ref<Text> currentBombs;
    // Not a game field: the window's own close button.
    Ref<Button> closeButton;

private:
    EventConnection close_;
};

}  // namespace gn::game
