// The player's health in whole points: damage with a short invulnerability after each
// hit, and the health-changed and death notices.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class AudioSource;
class Collider;
class Routine;
}

namespace gn::game {

class PlayerAnimatorController;

class PlayerHealth : public Behaviour {
    GN_COMPONENT(PlayerHealth, Behaviour)
public:
    static void Fields(FieldList& f);

    Event<> OnHealthChanged;
    Event<> OnPlayerDeath;

    int MaxHealthPoints() const { return maxHealthPoints; }
    void SetMaxHealthPoints(int value);
    int HealthPoints() const { return healthPoints; }
    // Capped at the maximum; no lower limit.
    void SetHealthPoints(int value);
    bool IsAlive() const { return healthPoints > 0; }
    bool IsInvincible() const { return isInvincible; }

    void ReceiveDamage(int damage);
    void ForceKillPlayer();
    void CheckIfDied();

    void Start() override;
    void OnDisable() override;
    void OnParticleCollision(GameObject* other) override;

    int maxHealthPoints = 3;
    int healthPoints = 0;
    bool isInvincible = false;
    Ref<AudioSource> getHitSound;
    Ref<PlayerAnimatorController> playerAnimator;
    Ref<Collider> playerCollider;
    float invincibilityTime = 1.2f;
    // While invulnerable the body sits on this layer, which meets only the static world,
    // so it still stands on the ground and stops at walls.
    std::string invulnerableLayer = "Invulnerable";

private:
    Routine InvulnerabilityRoutine();
    void RestoreLayer();
    void RaiseDeath();
    // One death notice per life: set when it is raised, cleared when health rises again.
    bool deathRaised_ = false;
    int savedLayer_ = -1;
};

}  // namespace gn::game
