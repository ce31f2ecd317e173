/*
 * Install hands one small adapter each to the experience controller, the equipment window and the
 * level-up window, and subscribes to the zombie spawner's event. The adapters keep no scene
 * object: each call looks up the night controller, the player record or the adventure save afresh,
 * so what is installed once goes on working as scenes change. Where the lookup finds nothing, a
 * call falls back to a default or does nothing.
 */
#include "game/adventure/AdventureProgressionLinks.h"

#include <memory>

#include "game/adventure/RPGSaveFileController.h"
#include "game/adventure/RPGameController.h"
#include "game/crafting/EquipmentWindowController.h"
#include "game/frame/RPGPlayerData.h"
#include "game/frame/GlobalVariables.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/ExperienceGiver.h"
#include "game/progression/LevelUpWindowController.h"
#include "game/progression/StartingSkills.h"
#include "platform/core/World.h"
#include "game/spawning/ZombieSpawner.h"

namespace gn::game::AdventureProgressionLinks {

namespace {

class Nights : public IAdventureNights {
public:
    int NightsPassed() const override {
        // The running controller's count comes first; the player record answers only when there is
        // no controller, and 0 when there is neither.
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
    // Handed out by reference, so it lives as a member: a caller can connect to it just as to the
    // real event.
    Event<> none_;
};

class Travel : public IAdventureTravel {
public:
    void MovePlayerToBaseWithFade() override {
        if (RPGameController* game = RPGameController::Instance()) game->MovePlayerToBaseWithFade();
    }
};

// The starting values authored on the scene's adventure save, or the defaults.
class Starting : public IStartingSkills {
public:
    int StartingStrength() const override {
        const RPGSaveFileController* s = Save();
        return s ? s->startingStrengthValue : StartingSkills::Strength;
    }
    int StartingAgility() const override {
        const RPGSaveFileController* s = Save();
        return s ? s->startingAgilityValue : StartingSkills::Agility;
    }
    int StartingEndurance() const override {
        const RPGSaveFileController* s = Save();
        return s ? s->startingEnduranceValue : StartingSkills::Endurance;
    }

private:
    // Searched for on every call and not kept, so no pointer outlives the scene that held the
    // save.
    static const RPGSaveFileController* Save() { return FindObjectOfType<RPGSaveFileController>(true); }
};

// Lasts the process, like the spawners' event.
EventConnection spawned;

}  // namespace

void Install() {
    // The adventure's spawned zombies give experience when killed (standing ones do not).
    spawned = Connect(ZombieSpawner::OnZombieSpawned, [](GameObject* zombie) {
        // The mode is tested at each spawn, not at installation, because the connection outlasts
        // any one game mode.
        if (GlobalVariables::GameMode == GameMode::Adventure) ExperienceGiver::AttachTo(zombie);
    });
    ExperienceController::nights.Install(std::make_unique<Nights>());
    EquipmentWindowController::travel.Install(std::make_unique<Travel>());
    LevelUpWindowController::startingSkills.Install(std::make_unique<Starting>());
}

}  // namespace gn::game::AdventureProgressionLinks
