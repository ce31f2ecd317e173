/*
 * Plays the voice, opens the crafting window if a canvas hub exists, then shows the information
 * through the base Interact().
 */
#include "game/survivors/SurvivorBuilderController.h"

#include "game/arena/CanvasController.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(SurvivorBuilderController)

void SurvivorBuilderController::Interact() {
    PlayNPCSound();
    if (CanvasController* hub = CanvasController::Instance()) hub->OpenCraftingWindow();
    SurvivorController::Interact();
}

}  // namespace gn::game
