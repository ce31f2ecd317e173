/*
 * Plays the voice, shows the information, then opens the weapon level-up window; without a canvas
 * hub only the voice remains.
 */
#include "game/survivors/SurvivorWeaponLevelUpController.h"

#include "game/arena/CanvasController.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(SurvivorWeaponLevelUpController)

void SurvivorWeaponLevelUpController::Interact() {
    PlayNPCSound();
    SurvivorController::Interact();
    if (CanvasController* hub = CanvasController::Instance()) hub->OpenWeaponLevelUpWindow();
}

}  // namespace gn::game
