// A zombie's visible and lasting reactions to hits: a short red flash on every hit,
// burning (a damage tick every second, a red body, a black corpse), freezing (the zombie
// stops its straight chase, turns blue and moves sluggishly) and a green glow when it is
// healed. Champions and bosses re-point the model and the base colour.
#pragma once
#include "platform/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn {
class MeshRenderer;
class ParticleSystem;
}

namespace gn::game {

class BaseZombieController;
class ZombieHealth;

class ZombieOnHitEffectController : public Behaviour {
    GN_COMPONENT(ZombieOnHitEffectController, Behaviour)
public:
    static void Fields(FieldList& f);

    MeshRenderer* ZombieMaterial() const;
    void SetZombieMaterial(MeshRenderer* renderer);
    const Color& OriginalModelColor() const { return originalModelColor; }
    void SetOriginalModelColor(const Color& c) { originalModelColor = c; }
    // The model's material colour now (white without a model).
    Color CurrentModelColor() const;
    void SetModelColor(const Color& c);
    bool IsBurned() const { return isBurned; }
    bool IsFrozen() const { return isFrozen; }

    void ShowDamageTint();
    void ApplyBurningEffect();
    void ApplyFrozenEffect();
    void RemoveFlame(GameObject* zombie);
    void ApplyHealingEffect();
    // Heals the zombie through the effect component on it or among its children; a
    // zombie without one is skipped (false).
    static bool HealZombie(GameObject* zombie);

    void OnEnable() override;
    void OnDisable() override;

    Ref<ZombieHealth> zombieHealth;
    Ref<BaseZombieController> baseController;
    Ref<MeshRenderer> zombieMaterial;
    bool immuneToFire = false;
    Ref<ParticleSystem> burningParticles;
    bool isBurned = false;
    bool immuneToFreeze = false;
    Ref<ParticleSystem> frozenParticles;
    bool isFrozen = false;
    float burningDamageDelay = 1.0f;
    float burnOutDelay = 2.0f;
    // How fast a frozen zombie's animation plays, against 1 for a thawed one; a frozen
    // zombie that follows a path walks it at this share of its pace too.
    float frozenAnimationSpeed = 0.35f;
    Color frozenZombieColor{0.0f, 0.0f, 1.0f, 1.0f};
    Color burningZombieColor{1.0f, 0.0f, 0.0f, 1.0f};
    Color burntZombieColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color originalModelColor = Color::White();
    float damageTintTime = 0.25f;
    float healingGlowTime = 1.0f;
    // Optional sparkle that goes with the green glow.
    Ref<ParticleSystem> healingParticles;

private:
    Routine DamageTintRoutine();
    // From `from` back to the base colour over `seconds`, one step a frame.
    Routine FadeToBaseColorRoutine(Color from, float seconds);
    Routine BurningRoutine();
    Routine BurnOutRoutine();
    Routine HealingGlowRoutine();
    bool ZombieIsAlive() const;
    // Remembers the colour the zombie had before a lasting effect replaced it.
    void KeepUnaffectedColor();
    void SetAnimationSpeed(float speed);
    void SlowAgent();
    void RestoreAgent();
    void UndoLastingEffects();

    EventConnection damage_;
    EventConnection burned_;
    EventConnection frozen_;
    EventConnection death_;
    bool chasedBeforeFreeze_ = false;
    float agentSpeedBeforeFreeze_ = -1.0f;  // below 0: no agent was slowed
    bool hasUnaffectedColor_ = false;
    Color unaffectedColor_ = Color::White();
};

}  // namespace gn::game
