/*
 * Shows the information first, opens the level-up window if a canvas hub exists, and plays the
 * voice last.
 */
#include "game/survivors/SurvivorTrainerController.h"

#include "game/arena/CanvasController.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(SurvivorTrainerController)

void SurvivorTrainerController::Interact() {
    SurvivorController::Interact();
    if (CanvasController* hub = CanvasController::Instance()) hub->OpenLevelUpWindow();
    PlayNPCSound();
}

}  // namespace gn::game
