// A zombie that bursts into a caustic cloud when it dies: each particle of the cloud
// (tagged "ZombieExplosion") that reaches the player hurts it; other zombies are spared.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class ParticleSystem;
class AudioSource;
}

namespace gn::game {

class ZombieHealth;

class ExplodingZombie : public Behaviour {
    GN_COMPONENT(ExplodingZombie, Behaviour)
public:
    static void Fields(FieldList& f);

    void Explode(GameObject* zombie);

    void OnEnable() override;
    void OnDisable() override;

    Ref<ParticleSystem> explosionParticles;
    Ref<ZombieHealth> zombieHealth;
    // Optional: the pop that goes with the cloud.
    Ref<AudioSource> explosionSound;

private:
    EventConnection death_;
};

}  // namespace gn::game
