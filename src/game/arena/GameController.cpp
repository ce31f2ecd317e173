#include "game/arena/GameController.h"

#include "game/spawning/ZombieSpawnController.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace gn::game {

GN_REGISTER(GameController)

void GameController::Fields(FieldList& f) {
    f.Add("regularZombieHealthScalingFactor", &GameController::regularZombieHealthScalingFactor)
        .Add("bossessHealthScalingFactor", &GameController::bossessHealthScalingFactor)
        .Add("slainBosses", &GameController::slainBosses);
}

void GameController::Awake() {
    if (instance && instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    instance.Reset(this);
    zombieSpawner.Reset(GetComponent<ZombieSpawnController>());
}

void GameController::Start() {
    // The first boss waits in the arena from the start.
    if (ZombieSpawnController* spawner = zombieSpawner.Get()) spawner->GenerateNextBoss();
}

void GameController::AddPoints(int value) {
    points += value;
    OnPointsUpdated(points);
}

}  // namespace gn::game
