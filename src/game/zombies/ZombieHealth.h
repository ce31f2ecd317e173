// A zombie's hit points and the one door through which every kind of damage comes in
// (ProcessDamage): hit sound and particles, critical hits in the adventure, the floating
// damage number, death, and the events the rest of the game hangs on a zombie's death.
#pragma once
#include "game/frame/Enumerations.h"
#include "platform/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class AudioSource;
class Collider;
class ParticleSystem;
}

namespace gn::game {

class ZombieAnimatorController;

class ZombieHealth : public Behaviour {
    GN_COMPONENT(ZombieHealth, Behaviour)
public:
    static void Fields(FieldList& f);

    Event<GameObject*> OnZombieDeath;
    Event<GameObject*> OnZombieDespawned;
    Event<> OnZombieReceivedDamage;
    Event<> OnZombieFrozen;
    Event<> OnZombieBurned;

    int HealthPoints() const { return healthPoints; }
    void SetHealthPoints(int value) { healthPoints = value; }
    int MaxHealthPoints() const { return maxHealthPoints; }
    void SetMaxHealthPoints(int value) { maxHealthPoints = value; }
    bool IsAlive() const { return healthPoints > 0; }
    // A despawning zombie is sinking away alive: its body is off and hits are ignored.
    bool IsDespawning() const { return isDespawning_; }
    void BeginDespawn();
    ZombieAnimatorController* ZombieAnimator() const { return zombieAnimator.Get(); }

    void ProcessDamage(int damage);
    void ApplyEffect(OnHitEffects effect);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnParticleCollision(GameObject* other) override;

    int healthPoints = 1;
    int maxHealthPoints = 0;
    bool playSpawnAnimation = true;
    Ref<AudioSource> hitSound;
    Ref<ParticleSystem> hitParticles;
    Ref<ZombieAnimatorController> zombieAnimator;
    Ref<Collider> zombieCollider;
    int criticalDamageMultiplier = 2;
    Vector3 damageIndicatorPositionOffset{0.0f, 4.0f, 0.0f};

private:
    void Die();
    void ShowDamageNumber(int damage, bool isCritical);
    EventConnection sucked_;
    bool isDespawning_ = false;
};

}  // namespace gn::game
