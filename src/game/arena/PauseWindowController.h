// The arena's pause window: continue, or save and exit, which ends the game through the
// player's death so that everything is stored as after dying.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Button;
}

namespace gn::game {

class PauseWindowController : public Behaviour {
    GN_COMPONENT(PauseWindowController, Behaviour)
public:
    static void Fields(FieldList& f);

    void ContinueGame();
    void GoToMainMenu();

    void Awake() override;
    void OnDestroy() override;

    Ref<Button> continueButton;
    Ref<Button> optionsButton;
    Ref<Button> saveExitButton;

private:
    EventConnection continueClick_, exitClick_;
};

}  // namespace gn::game
