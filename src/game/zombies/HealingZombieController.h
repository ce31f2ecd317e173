// A healer: every few seconds it mends itself and every zombie around it by one hit
// point (raising the maximum of those already whole), with a green glow on each. In the
// adventure it heals once per night passed; in the arena it keeps going.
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

class HealingZombieController : public Behaviour {
    GN_COMPONENT(HealingZombieController, Behaviour)
public:
    static void Fields(FieldList& f);

    void HealEveryoneInRadius();
    void HealZombie(GameObject* zombie);
    void StopAllActions(GameObject* zombie);
    int CurrentHeals() const { return currentHeals; }
    int MaxHeals() const { return maxHeals; }

    void OnValidate() override;
    void Start() override;
    void OnDestroy() override;

    Ref<ZombieHealth> zombieHealth;
    float healingTime = 4.0f;
    float healingRadius = 5.0f;
    int maxHeals = 0;
    int currentHeals = 0;
    // Optional: the ring of light each pulse sends out.
    Ref<ParticleSystem> healingParticles;
    // Heals in the arena, where no night limits them.
    int arenaMaxHeals = 999;

private:
    Routine HealingRoutine();
    EventConnection death_;
    RoutineHandle healing_;
};

}  // namespace gn::game
