/*
 * Polls the key and the controller button each update and toggles the inventory window, in
 * adventure mode only.
 */
#include "game/crafting/InventoryHotkey.h"

#include "game/arena/CanvasController.h"
#include "game/frame/GlobalVariables.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace gn::game {

GN_REGISTER(InventoryHotkey)

void InventoryHotkey::Update() {
    if (GlobalVariables::GameMode != GameMode::Adventure) return;
    if (Input::GetKeyDown(Key) || Input::GetButtonDown(ControllerButton)) Toggle();
}

void InventoryHotkey::Toggle() {
    CanvasController* hub = CanvasController::Instance();
    GameObject* window = hub ? hub->inventoryWindow.Get() : nullptr;
    if (!window) return;
    // Closing is handled before the pause test, so an open window can be shut even while the time
    // scale is 0; only opening is refused then.
    if (window->ActiveSelf()) {
        window->SetActive(false);
        return;
    }
    // Not over a paused game.
    if (Time::timeScale == 0.0f) return;
    hub->OpenInventoryWindow();
}

}  // namespace gn::game
