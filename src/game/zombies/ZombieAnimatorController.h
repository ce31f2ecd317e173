// A zombie's animation parameters, and the two routines that sink it into the ground
// before its scene object goes away (after lying dead, or when it is despawned).
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn {
class Animator;
class ParticleSystem;
}

namespace gn::game {

class ZombieAnimatorController : public Behaviour {
    GN_COMPONENT(ZombieAnimatorController, Behaviour)
public:
    static void Fields(FieldList& f);

    Event<> OnZombieSuckedUnderground;

    Animator* GetAnimator() const { return animator.Get(); }

    void PlayDeathAnimation();
    void PlaySpawnAnimation();
    void ToggleFastRunning(bool runFast);
    void PlayAttackAnimation();
    // The flinch of a hit that did not kill.
    void PlayHitAnimation();
    void GetZombieUnderGround();
    void DespawnZombie();
    Routine GetZombieUnderGroundRoutine();
    Routine DespawnZombieRoutine();

    Ref<Animator> animator;
    Ref<ParticleSystem> spawnParticles;
    std::string deathAnimationString = "IsDead";
    std::string spawnAnimationString = "GetFromGround";
    std::string isRunningFastString = "IsRunningFast";
    std::string attackAnimationString = "Attack";
    std::string hitAnimationString = "GetHit";
    float zombieOnGroundTime = 10.0f;
    // How far a sinking zombie goes down, and by how much per frame.
    float sinkDepth = 5.0f;
    float corpseSinkStep = 0.01f;
    float despawnSinkStep = 0.1f;

private:
    Routine SinkRoutine(float step);
};

}  // namespace gn::game
