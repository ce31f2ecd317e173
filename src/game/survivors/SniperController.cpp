/*
 * Keeps one zombie as the target and fires at it at a steady interval, turning towards it if
 * asked. Entering the trigger or SetTarget chooses the target; leaving, being deactivated or
 * running out of health clears it, and the sniper then idles until another is set.
 */
#include "game/survivors/SniperController.h"

#include "game/frame/GlobalVariables.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/Math.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"

namespace gn::game {

GN_REGISTER(SniperController)

namespace {
// The tag is checked on the collider itself, while the health may sit on a parent, so a hit on a
// limb still finds its zombie.
ZombieHealth* ZombieOf(Collider* other) {
    if (!other || !other->CompareTag(GlobalVariables::ZombieTag)) return nullptr;
    return other->GetComponentInParent<ZombieHealth>();
}
}  // namespace

void SniperController::Fields(FieldList& f) {
    f.Add("shootingSound", &SniperController::shootingSound)
        .Add("shootingParticles", &SniperController::shootingParticles)
        .Add("damage", &SniperController::damage)
        .Add("shootingRate", &SniperController::shootingRate)
        .Add("rotateToTarget", &SniperController::rotateToTarget);
}

void SniperController::SetTarget(ZombieHealth* value) { target.Reset(value); }

void SniperController::Start() { lastShot = Time::time; }

void SniperController::OnTriggerEnter(Collider* other) {
    // The newest arrival replaces the current target.
    if (ZombieHealth* zombie = ZombieOf(other)) target.Reset(zombie);
}

void SniperController::OnTriggerExit(Collider* other) {
    // Another zombie leaving must not cancel the aim at this one.
    if (ZombieHealth* zombie = ZombieOf(other); zombie && zombie == target.Get()) target.Reset();
}

void SniperController::Update() {
    ZombieHealth* zombie = target.Get();
    // A pooled zombie put away (or sent elsewhere) while aimed at is no longer in range.
    if (zombie && !zombie->GetGameObject()->ActiveInHierarchy()) {
        target.Reset();
        zombie = nullptr;
    }
    if (!zombie) return;
    if (Time::time > lastShot) {
        // Holds the time the next shot is allowed, not that of the last: firing at 10 with a
        // shootingRate of 0.5 blocks shots until after 10.5.
        lastShot = Time::time + shootingRate;
        Shoot();
    }
    // Checked afresh, because Shoot clears the target when the shot kills it.
    if (rotateToTarget && target) FaceTarget();
}

void SniperController::Shoot() {
    if (AudioSource* s = shootingSound.Get()) s->Play();
    if (ParticleSystem* p = shootingParticles.Get()) p->Play();
    ZombieHealth* zombie = target.Get();
    if (!zombie) return;
    zombie->ProcessDamage(damage);
    if (target && target->HealthPoints() <= 0) target.Reset();
}

void SniperController::FaceTarget() {
    Transform* self = GetTransform();
    Vector3 offset = target->GetTransform()->Position() - self->Position();
    // Flattened so the sniper turns about the vertical axis only and does not tilt.
    offset.y = 0.0f;
    // Straight above or below: no way to face, so this turn keeps the old heading.
    if (offset.x * offset.x + offset.z * offset.z < 1e-8f) return;
    self->SetRotation(Quat::LookRotation(offset));
}

}  // namespace gn::game
