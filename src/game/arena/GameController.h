// The arena's wave controller, as far as the zombie spawner and the bosses need it: the
// bosses slain, the two health scaling factors, the score and the spawner beside it.
// The waves themselves (mini-waves, wave ends, game over, rewards) are still to come.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class ZombieSpawnController;

class GameController : public Behaviour {
    GN_COMPONENT(GameController, Behaviour)
public:
    static void Fields(FieldList& f);
    static GameController* Instance() { return instance.Get(); }

    Event<int> OnPointsUpdated;

    int SlainBosses() const { return slainBosses; }
    int RegularZombieHealthScalingFactor() const { return regularZombieHealthScalingFactor; }
    int BossesHealthScalingFactor() const { return bossessHealthScalingFactor; }
    int Points() const { return points; }
    ZombieSpawnController* ZombieSpawnerController() const { return zombieSpawner.Get(); }

    void AddPoints(int value);

    void Awake() override;
    void Start() override;

    int regularZombieHealthScalingFactor = 0;
    int bossessHealthScalingFactor = 0;
    int slainBosses = 0;
    int points = 0;
    Ref<ZombieSpawnController> zombieSpawner;

private:
    static inline Ref<GameController> instance;
};

}  // namespace gn::game
