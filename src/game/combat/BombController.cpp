/*
 * Runs a timed blast: enabling the object starts a routine that waits, calls Explode, waits again
 * and destroys the bomb. Explode silences the beep, starts the effects, detaches the scorch mark
 * and damages zombie colliders within the radius. The flag hasExploded_ is shared by the beep and
 * the blast, so neither acts after the explosion.
 */
#include "game/combat/BombController.h"

#include "game/combat/ZombieTargets.h"
#include "game/frame/CameraShake.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Physics.h"

namespace gn::game {

GN_REGISTER(BombController)

void BombController::Fields(FieldList& f) {
    f.Add("explosionParticles", &BombController::explosionParticles)
        .Add("explosionTime", &BombController::explosionTime)
        .Add("objectRenderer", &BombController::objectRenderer)
        .Add("explosionRadius", &BombController::explosionRadius)
        .Add("explosionDamage", &BombController::explosionDamage)
        .Add("explosionSound", &BombController::explosionSound)
        .Add("beepSound", &BombController::beepSound)
        .Add("scorchMark", &BombController::scorchMark)
        .Add("scorchMarkTime", &BombController::scorchMarkTime)
        .Add("shakeStrength", &BombController::shakeStrength)
        .Add("shakeTime", &BombController::shakeTime);
    // Registered by name so that the animation can call the beep.
    f.Method("PlayBeepSound", &BombController::PlayBeepSound).Method("Explode", &BombController::Explode);
}

// A fuse time or damage of 0 is accepted, but a radius of 0 is not.
void BombController::OnValidate() {
    if (explosionTime < 0.0f) throw ValidationFailure("explosionTime: must not be negative");
    if (explosionRadius <= 0.0f) throw ValidationFailure("explosionRadius: must be above 0");
    if (explosionDamage < 0) throw ValidationFailure("explosionDamage: must not be negative");
}

void BombController::OnEnable() { StartRoutine(ExplosionRoutine()); }

void BombController::PlayBeepSound() {
    if (hasExploded_) return;
    if (AudioSource* s = beepSound.Get()) s->Play();
}

void BombController::Explode() {
    if (hasExploded_) return;
    // Set before any effect, because Explode can be reached from the routine and by its registered
    // name; the later call returns at once.
    hasExploded_ = true;
    if (AudioSource* beep = beepSound.Get()) {
        beep->Stop();
        beep->SetEnabled(false);
    }
    if (AudioSource* s = explosionSound.Get()) s->Play();
    if (ParticleSystem* p = explosionParticles.Get()) p->Play();
    // Hides the body alone; the bomb's own object stays, as its routine still has to wait and
    // remove it.
    if (GameObject* body = objectRenderer.Get()) body->SetActive(false);
    if (GameObject* scorch = scorchMark.Get()) {
        // The mark outlives the bomb: it is left on the ground, not carried off with it.
        scorch->GetTransform()->SetParent(nullptr, true);
        scorch->SetActive(true);
        Destroy(scorch, scorchMarkTime);
    }
    CameraShake::Shake(shakeStrength, shakeTime);
    // Every collider, in the order found: a zombie with several colliders in the sphere
    // takes the damage once for each while it lives.
    int hits = 0;
    // The count is of colliders, not of zombies: one that survives with three colliders in range
    // adds 3 to it.
    for (Collider* c : Physics::OverlapSphere(GetTransform()->Position(), explosionRadius, Physics::AllLayers))
        if (ZombieTargets::HealthPoints(c)) {
            ZombieTargets::ProcessDamage(c, explosionDamage);
            ++hits;
        }
    Log::Info("bomb exploded: {} zombie hits", hits);
}

// With the default values the blast comes at 3 seconds, the bomb is removed at 6, and the scorch
// mark, on its own 12-second timer, goes at 15.
Routine BombController::ExplosionRoutine() {
    co_await WaitSeconds{explosionTime};
    Explode();
    co_await WaitSeconds{explosionTime};
    // Spent: the blast has played out, so the bomb goes instead of lingering hidden.
    Destroy(GetGameObject());
}

}  // namespace gn::game
