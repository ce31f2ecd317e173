/*
 * Turns bullet collisions and flame particles into lost hit points and tells the outcome through
 * events. Both collision handlers go through ProcessDamage, which plays the feedback, settles a
 * critical hit, shows the number and then either calls Die or plays the hit animation; burn and
 * freeze events follow after the damage. Die only starts the sinking, and the object is destroyed
 * later, when the animator's event reaches the handler connected in Awake.
 */
#include "game/zombies/ZombieHealth.h"

#include "game/frame/GlobalVariables.h"
#include "game/frame/PooledObjects.h"
#include "game/zombies/DamageIndicatorController.h"
#include "game/zombies/ZombieAnimatorController.h"
#include "game/zombies/ZombieGameLinks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace gn::game {

GN_REGISTER(ZombieHealth)

void ZombieHealth::Fields(FieldList& f) {
    f.Add("healthPoints", &ZombieHealth::healthPoints)
        .Add("maxHealthPoints", &ZombieHealth::maxHealthPoints)
        .Add("playSpawnAnimation", &ZombieHealth::playSpawnAnimation)
        .Add("hitSound", &ZombieHealth::hitSound)
        .Add("hitParticles", &ZombieHealth::hitParticles)
        .Add("zombieAnimator", &ZombieHealth::zombieAnimator)
        .Add("zombieCollider", &ZombieHealth::zombieCollider)
        .Add("criticalDamageMultiplier", &ZombieHealth::criticalDamageMultiplier)
        .Add("damageIndicatorPositionOffset", &ZombieHealth::damageIndicatorPositionOffset);
}

void ZombieHealth::Awake() {
    // Subscribed once for the zombie's life, so a zombie killed before its first frame
    // still sinks and goes away.
    if (ZombieAnimatorController* anim = zombieAnimator.Get()) {
        Ref<ZombieHealth> self(this);
        sucked_ = Connect(anim->OnZombieSuckedUnderground, [self] {
            if (ZombieHealth* h = self.Get()) Destroy(h->GetGameObject());
        });
    }
}

void ZombieHealth::OnDestroy() {
    sucked_.Disconnect();
}

void ZombieHealth::OnEnable() {
    if (playSpawnAnimation)
        if (ZombieAnimatorController* anim = zombieAnimator.Get()) anim->PlaySpawnAnimation();
    // Taken again at every enabling, so the maximum is the health held at that moment and a loaded
    // maxHealthPoints is overwritten.
    maxHealthPoints = healthPoints;
}

// Marks the zombie and turns its body off, but does not start the sinking. Nothing clears the flag
// again, so ProcessDamage ignores this zombie from here on.
void ZombieHealth::BeginDespawn() {
    isDespawning_ = true;
    if (Collider* body = zombieCollider.Get()) body->SetEnabled(false);
}

void ZombieHealth::ProcessDamage(int damage) {
    // A despawning zombie must not die on its way down: it would pay out twice.
    if (healthPoints <= 0 || isDespawning_) return;
    if (AudioSource* sound = hitSound.Get()) {
        sound->pitch = Random::Range(0.95f, 1.05f);
        sound->Play();
    }
    if (ParticleSystem* particles = hitParticles.Get()) particles->Play();

    bool isCritical = false;
    if (GlobalVariables::GameMode == GameMode::Adventure) {
        // 0..100 inclusive, so even luck 0 leaves one hit in 101 critical.
        isCritical = Random::Range(0, 101) <= ZombieGameLinks::AdventureLuck();
    }
    // With luck 20 the rolls 0 to 20 pass, 21 in 101; a 15-point hit then costs 30 at the default
    // multiplier of 2.
    if (isCritical) damage *= criticalDamageMultiplier;
    healthPoints -= damage;
    ShowDamageNumber(damage, isCritical);
    if (healthPoints <= 0) Die();
    else if (ZombieAnimatorController* anim = zombieAnimator.Get()) anim->PlayHitAnimation();
    // Raised for the killing hit too, after OnZombieDeath, so a burning zombie's last red flash
    // starts once RemoveFlame has stopped the older routines.
    OnZombieReceivedDamage();
}

void ZombieHealth::ShowDamageNumber(int damage, bool isCritical) {
    PooledObjects* pools = PooledObjects::Instance();
    ObjectPool* pool = pools ? pools->DamageIndicatorPool() : nullptr;
    if (!pool) return;
    GameObject* number = pool->TakeFromPool();
    if (!number) return;
    number->GetTransform()->SetPosition(GetTransform()->Position() + damageIndicatorPositionOffset);
    if (auto* indicator = number->GetComponent<DamageIndicatorController>())
        indicator->SetupDamageIndicator(damage, isCritical);
}

void ZombieHealth::Die() {
    // The body goes off first, so the sinking corpse stops no more bullets.
    if (Collider* body = zombieCollider.Get()) body->SetEnabled(false);
    if (ZombieAnimatorController* anim = zombieAnimator.Get()) {
        anim->PlayDeathAnimation();
        anim->GetZombieUnderGround();
    }
    // Health is already 0 or less here, so listeners that ask IsAlive get false.
    OnZombieDeath(GetGameObject());
}

void ZombieHealth::ApplyEffect(OnHitEffects effect) {
    switch (effect) {
        case OnHitEffects::Freeze: OnZombieFrozen(); break;
        case OnHitEffects::Burn: OnZombieBurned(); break;
    }
}

void ZombieHealth::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other || !other->CompareTag(GlobalVariables::MinigunBulletTag)) return;
    // The damage below runs listeners that may destroy the bullet, so it is held by a Ref and
    // tested again before its effects are read.
    Ref<GameObject> bullet(other);
    ProcessDamage(ZombieGameLinks::CurrentGunDamage());
    // The killing bullet's effects still apply: their events reach the corpse.
    BulletHit hit;
    if (!bullet || !ZombieGameLinks::BulletEffects(bullet.Get(), hit) || hit.effects.empty()) return;
    for (OnHitEffects effect : hit.effects) {
        // The roll is 0 to 99 and must lie below the chance: 25 passes on 0 to 24, 100 passes
        // every time and 0 never. Each effect rolls for itself, so one bullet can both burn and
        // freeze.
        int r = Random::Range(0, 100);
        if (hit.chanceForAdditionalEffect > static_cast<float>(r)) ApplyEffect(effect);
    }
}

void ZombieHealth::OnParticleCollision(GameObject* other) {
    if (!other || !other->CompareTag(GlobalVariables::FlameThrowerFlame)) return;
    ProcessDamage(1);
    // Comes after the damage, so a flame that kills finds a corpse, which then burns out without
    // damage ticks.
    OnZombieBurned();
}

}  // namespace gn::game
