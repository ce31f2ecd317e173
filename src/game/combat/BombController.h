// A planted bomb: ticks (its animation calls PlayBeepSound at each beep), explodes after
// explosionTime seconds of game time, hurting every zombie collider inside its radius
// once per collider, never the player; it leaves a scorch mark on the ground and is
// removed once the blast's smoke and sound have had the same time again to play out.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn {
class AudioSource;
class ParticleSystem;
}

namespace gn::game {

class BombController : public Behaviour {
    GN_COMPONENT(BombController, Behaviour)
public:
    static void Fields(FieldList& f);

    void PlayBeepSound();
    void Explode();
    bool HasExploded() const { return hasExploded_; }

    void OnEnable() override;

    Ref<ParticleSystem> explosionParticles;
    float explosionTime = 3.0f;
    // The bomb's body (its mesh parts); hidden at the blast.
    Ref<GameObject> objectRenderer;
    float explosionRadius = 4.0f;
    int explosionDamage = 10;
    Ref<AudioSource> explosionSound;
    Ref<AudioSource> beepSound;
    // Left on the ground where the bomb went off, for scorchMarkTime seconds; may be absent.
    Ref<GameObject> scorchMark;
    float scorchMarkTime = 12.0f;
    // How hard and how long the blast shakes the view.
    float shakeStrength = 0.35f;
    float shakeTime = 0.6f;

    void OnValidate() override;

private:
    Routine ExplosionRoutine();
    bool hasExploded_ = false;
};

}  // namespace gn::game
