/*
 * Plays the voice and shows the information, then saves through the night controller's save
 * controller; if either controller is missing, nothing is written.
 */
#include "game/survivors/SurvivorSavePointController.h"

#include "game/adventure/RPGSaveFileController.h"
#include "game/adventure/RPGameController.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(SurvivorSavePointController)

void SurvivorSavePointController::Interact() {
    PlayNPCSound();
    SurvivorController::Interact();
    RPGameController* night = RPGameController::Instance();
    if (RPGSaveFileController* save = night ? night->SaveController() : nullptr) save->SaveGameToFile();
}

}  // namespace gn::game
