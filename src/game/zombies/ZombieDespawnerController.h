// Takes away living zombies the player has left far behind, in the adventure only: every
// few seconds it measures the distance to the player, and once it reaches maxRange the
// zombie sinks into the ground and goes, without dying (no points, loot or experience).
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn::game {

class BaseZombieController;
class ZombieAnimatorController;
class ZombieHealth;

class ZombieDespawnerController : public Behaviour {
    GN_COMPONENT(ZombieDespawnerController, Behaviour)
public:
    static void Fields(FieldList& f);

    void DespawnZombie();
    bool IsChecking() const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    Ref<ZombieAnimatorController> animator;
    float maxRange = 60.0f;
    Ref<BaseZombieController> baseController;
    Ref<ZombieHealth> zombieHealth;
    float checkingDelay = 2.0f;

private:
    Routine CheckDistanceRoutine();
    void StartChecking();
    RoutineHandle check_;
    Ref<GameObject> player_;
};

}  // namespace gn::game
