/*
 * Runs one puff as a routine: darken, wait, heal, show the information, lighten. puffing_ is set
 * for the whole of it, which lets Interact() refuse a second start and tells OnDisable() whether
 * to restore the screen.
 */
#include "game/survivors/SurvivorPuffPuffController.h"

#include <algorithm>

#include "game/arena/CanvasController.h"
#include "game/arena/FadeInOutController.h"
#include "game/player/EasyStats.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(SurvivorPuffPuffController)

namespace {
FadeInOutController* Fade() {
    CanvasController* hub = CanvasController::Instance();
    return hub ? hub->FadeInOut() : nullptr;
}
}  // namespace

void SurvivorPuffPuffController::Interact() {
    // A second use while the screen is dark would stack fades and heal twice for one puff.
    if (!puffing_) puff_ = StartRoutine(PuffPuffRoutine());
    PlayNPCSound();
}

void SurvivorPuffPuffController::OnDisable() {
    SurvivorController::OnDisable();
    if (!puffing_) return;
    // The stopped routine never reaches its own last lines; with the flag left set, no later use
    // could start a puff.
    puffing_ = false;
    if (FadeInOutController* fade = Fade()) fade->FadeOut();
}

Routine SurvivorPuffPuffController::PuffPuffRoutine() {
    puffing_ = true;
    if (FadeInOutController* fade = Fade()) fade->FadeIn();
    co_await WaitSeconds{DarkSeconds};
    // The cap applies to the sum: with a maximum of 100, a health of 85 becomes 100, not 115.
    if (EasyStats* stats = PlayerStats())
        stats->SetPlayerHealth(std::min(stats->GetPlayerHealth() + HealthGiven, stats->MaxPlayerHealth()));
    SurvivorController::Interact();
    if (FadeInOutController* fade = Fade()) fade->FadeOut();
    puffing_ = false;
}

}  // namespace gn::game
