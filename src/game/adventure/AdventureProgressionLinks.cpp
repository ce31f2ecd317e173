#include "game/adventure/AdventureProgressionLinks.h"

#include <memory>

#include "game/adventure/RPGameController.h"
#include "game/crafting/EquipmentWindowController.h"
#include "game/frame/RPGPlayerData.h"
#include "game/frame/GlobalVariables.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/ExperienceGiver.h"
#include "game/spawning/ZombieSpawner.h"

namespace gn::game::AdventureProgressionLinks {

namespace {

class Nights : public IAdventureNights {
public:
    int NightsPassed() const override {
        if (RPGameController* game = RPGameController::Instance()) return game->NightsPassed();
        RPGPlayerData* record = RPGPlayerData::Instance();
        return record ? record->NightsPassed() : 0;
    }
    // Without a night controller nothing ever raises the bonus.
    Event<>& ExpMultiplierLaunchedEvent() override {
        if (RPGameController* game = RPGameController::Instance()) return game->OnExpMultiplierLaunched;
        return none_;
    }

private:
    Event<> none_;
};

class Travel : public IAdventureTravel {
public:
    void MovePlayerToBaseWithFade() override {
        if (RPGameController* game = RPGameController::Instance()) game->MovePlayerToBaseWithFade();
    }
};

// Lasts the process, like the spawners' event.
EventConnection spawned;

}  // namespace

void Install() {
    // The adventure's spawned zombies give experience when killed (standing ones do not).
    spawned = Connect(ZombieSpawner::OnZombieSpawned, [](GameObject* zombie) {
        if (GlobalVariables::GameMode == GameMode::Adventure) ExperienceGiver::AttachTo(zombie);
    });
    ExperienceController::nights.Install(std::make_unique<Nights>());
    EquipmentWindowController::travel.Install(std::make_unique<Travel>());
}

}  // namespace gn::game::AdventureProgressionLinks
