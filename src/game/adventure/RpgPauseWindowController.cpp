/*
 * Stops game time when switched on and lets it run again when the player continues, unless
 * AdventurePause still reports an open window. Button clicks are connected on enable and dropped
 * on disable, so each showing wires them anew. Once leaving for the main menu has begun, leaving_
 * turns every button away until the window is next enabled.
 */
#include "game/adventure/RpgPauseWindowController.h"

#include "game/adventure/AdventurePause.h"
#include "game/adventure/RPGameController.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

namespace gn::game {

GN_REGISTER(RpgPauseWindowController)

void RpgPauseWindowController::Fields(FieldList& f) {
    f.Add("continueButton", &RpgPauseWindowController::continueButton)
        .Add("optionsButton", &RpgPauseWindowController::optionsButton)
        .Add("mainMenuButton", &RpgPauseWindowController::mainMenuButton)
        .Add("optionsWindow", &RpgPauseWindowController::optionsWindow)
        .Method("ContinueGame", &RpgPauseWindowController::ContinueGame)
        .Method("OpenOptionsWindow", &RpgPauseWindowController::OpenOptionsWindow)
        .Method("GoToMainMenu", &RpgPauseWindowController::GoToMainMenu);
}

void RpgPauseWindowController::OnEnable() {
    AdventurePause::Opened();
    leaving_ = false;
    Time::timeScale = 0.0f;
    if (Button* b = continueButton.Get()) continueClick_ = Connect(b->onClick, [this] { ContinueGame(); });
    if (Button* b = optionsButton.Get()) optionsClick_ = Connect(b->onClick, [this] { OpenOptionsWindow(); });
    if (Button* b = mainMenuButton.Get()) menuClick_ = Connect(b->onClick, [this] { GoToMainMenu(); });
}

// Leaves the clock alone, since another window may still hold it; ContinueGame settles that once
// this has run.
void RpgPauseWindowController::OnDisable() {
    continueClick_.Disconnect();
    optionsClick_.Disconnect();
    menuClick_.Disconnect();
    if (GameObject* options = optionsWindow.Get()) options->SetActive(false);
    AdventurePause::Closed();
}

void RpgPauseWindowController::ContinueGame() {
    if (leaving_) return;
    // Switching off comes first because OnDisable reports this window closed; asked earlier,
    // IsAnyOpen would still see it and time would stay at 0.
    GetGameObject()->SetActive(false);
    // Another window that holds the night (the summary) keeps it held.
    if (!AdventurePause::IsAnyOpen()) Time::timeScale = 1.0f;
}

void RpgPauseWindowController::OpenOptionsWindow() {
    if (leaving_) return;
    if (GameObject* options = optionsWindow.Get()) options->SetActive(true);
}

void RpgPauseWindowController::GoToMainMenu() {
    if (leaving_) return;
    // Set before the rest, so a second press cannot start a second leaving routine and Continue
    // cannot close the window meanwhile.
    leaving_ = true;
    RPGameController::PrepareToLeave();
    if (RPGameController* night = RPGameController::Instance()) night->MovePlayerToPosition(night->respawnBasePosition);
    // Nothing is saved: the adventure goes on from its last save.
    StartRoutine(RPGameController::LeaveForMainMenuRoutine());
}

}  // namespace gn::game
