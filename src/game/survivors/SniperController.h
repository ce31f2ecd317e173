// The sniper survivor: from the watch tower (or the wall walk during a raid) it shoots
// the last zombie that came into its range, every shootingRate seconds, turning to face
// it. The base moves it between its two places.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace gn {
class AudioSource;
class ParticleSystem;
}  // namespace gn

namespace gn::game {

class ZombieHealth;

class SniperController : public Behaviour {
    GN_COMPONENT(SniperController, Behaviour)
public:
    static void Fields(FieldList& f);

    ZombieHealth* Target() const { return target.Get(); }
    void SetTarget(ZombieHealth* value);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    Ref<AudioSource> shootingSound;
    Ref<ParticleSystem> shootingParticles;
    int damage = 5;
    float shootingRate = 1.5f;
    bool rotateToTarget = true;
    double lastShot = 0.0;
    // By reference: a zombie destroyed while aimed at reads as none.
    Ref<ZombieHealth> target;

private:
    void Shoot();
    void FaceTarget();
};

}  // namespace gn::game
