/*
 * Both ways out of the pause window hide its object and set the time scale back to 1, so play does
 * not stay frozen behind a closed window. Button presses reach the two handlers through
 * connections made in Awake and dropped in OnDestroy.
 */
#include "game/arena/PauseWindowController.h"

#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace gn::game {

GN_REGISTER(PauseWindowController)

void PauseWindowController::Fields(FieldList& f) {
    f.Add("continueButton", &PauseWindowController::continueButton)
        .Add("optionsButton", &PauseWindowController::optionsButton)
        .Add("saveExitButton", &PauseWindowController::saveExitButton)
        .Method("ContinueGame", &PauseWindowController::ContinueGame)
        .Method("GoToMainMenu", &PauseWindowController::GoToMainMenu);
}

void PauseWindowController::Awake() {
    if (Button* b = continueButton.Get()) continueClick_ = Connect(b->onClick, [this] { ContinueGame(); });
    if (Button* b = saveExitButton.Get()) exitClick_ = Connect(b->onClick, [this] { GoToMainMenu(); });
}

void PauseWindowController::OnDestroy() {
    continueClick_.Disconnect();
    exitClick_.Disconnect();
}

void PauseWindowController::ContinueGame() {
    GetGameObject()->SetActive(false);
    Time::timeScale = 1.0f;
}

// No scene is loaded here; the forced death is what ends the game.
void PauseWindowController::GoToMainMenu() {
    PlayerHealth* health = nullptr;
    if (Player* p = Player::Instance()) health = p->GetPlayerHealth();
    // Covers a missing player as well as a player without health; if this finds nothing either,
    // the window just closes.
    if (!health) health = FindObjectOfType<PlayerHealth>();
    if (health) health->ForceKillPlayer();
    GetGameObject()->SetActive(false);
    Time::timeScale = 1.0f;
}

}  // namespace gn::game
