// The adventure's pause window: game time stands still while it is open; continue, the
// options window, or back to the main menu (progress since the last save is lost).
#pragma once
#include "game/arena/CanvasController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Button;
}

namespace gn::game {

class RpgPauseWindowController : public Behaviour, public IRpgPauseWindow {
    GN_COMPONENT(RpgPauseWindowController, Behaviour)
public:
    static void Fields(FieldList& f);

    void ContinueGame() override;
    void OpenOptionsWindow();
    void GoToMainMenu();
    bool IsLeaving() const { return leaving_; }

    void OnEnable() override;
    void OnDisable() override;

    Ref<Button> continueButton;
    Ref<Button> optionsButton;
    Ref<Button> mainMenuButton;
    Ref<GameObject> optionsWindow;

private:
    EventConnection continueClick_, optionsClick_, menuClick_;
    bool leaving_ = false;
};

}  // namespace gn::game
