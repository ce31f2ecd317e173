// A caller: every so often it raises more ordinary zombies of the kinds the arena has
// unlocked, through the arena's spawner, so they count in the running wave. Without an
// arena game (the adventure, a test world) it calls nobody.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn {
class ParticleSystem;
}

namespace gn::game {

class ZombieHealth;

class SpawnFamiliars : public Behaviour {
    GN_COMPONENT(SpawnFamiliars, Behaviour)
public:
    static void Fields(FieldList& f);

    // Calls zombieAmountToSpawn familiars now; how many came.
    int SpawnZombies();
    void StopAllActions(GameObject* zombie);

    void OnValidate() override;
    void Start() override;
    void OnDestroy() override;

    Ref<ZombieHealth> zombieHealth;
    float spawningTime = 8.0f;
    int zombieAmountToSpawn = 2;
    // Optional: the howl's glow played with each call.
    Ref<ParticleSystem> callParticles;

private:
    Routine SpawningRoutine();
    EventConnection death_;
    RoutineHandle spawning_;
};

}  // namespace gn::game
