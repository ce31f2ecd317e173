// I on the keyboard or Back on a game controller opens the adventure's inventory window
// through the window hub, and closes it again. Sits on the adventure HUD beside the hub.
#pragma once
#include "platform/core/Behaviour.h"

namespace gn::game {

class InventoryHotkey : public Behaviour {
    GN_COMPONENT(InventoryHotkey, Behaviour)
public:
    static void Fields(FieldList&) {}

    static constexpr const char* Key = "i";
    static constexpr const char* ControllerButton = "Back";

    void Toggle();
    void Update() override;
};

}  // namespace gn::game
