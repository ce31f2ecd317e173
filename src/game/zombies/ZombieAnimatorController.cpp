/*
 * Turns calls into animator parameters and lowers the zombie's own transform when it has to
 * vanish. The corpse's way down begins with a rest on the ground, the despawned zombie's with a
 * burst of particles, and both then run the same SinkRoutine at their own step. That routine
 * raises OnZombieSuckedUnderground as its last act.
 */
#include "game/zombies/ZombieAnimatorController.h"

#include "platform/animation/Animator.h"
#include "platform/core/Registration.h"
#include "platform/particles/ParticleSystem.h"

namespace gn::game {

GN_REGISTER(ZombieAnimatorController)

void ZombieAnimatorController::Fields(FieldList& f) {
    f.Add("animator", &ZombieAnimatorController::animator)
        .Add("spawnParticles", &ZombieAnimatorController::spawnParticles)
        .Add("deathAnimationString", &ZombieAnimatorController::deathAnimationString)
        .Add("spawnAnimationString", &ZombieAnimatorController::spawnAnimationString)
        .Add("isRunningFastString", &ZombieAnimatorController::isRunningFastString)
        .Add("attackAnimationString", &ZombieAnimatorController::attackAnimationString)
        .Add("hitAnimationString", &ZombieAnimatorController::hitAnimationString)
        .Add("zombieOnGroundTime", &ZombieAnimatorController::zombieOnGroundTime)
        .Add("sinkDepth", &ZombieAnimatorController::sinkDepth)
        .Add("corpseSinkStep", &ZombieAnimatorController::corpseSinkStep)
        .Add("despawnSinkStep", &ZombieAnimatorController::despawnSinkStep);
    f.Method("PlayDeathAnimation", &ZombieAnimatorController::PlayDeathAnimation)
        .Method("PlaySpawnAnimation", &ZombieAnimatorController::PlaySpawnAnimation)
        .Method("PlayAttackAnimation", &ZombieAnimatorController::PlayAttackAnimation)
        .Method("GetZombieUnderGround", &ZombieAnimatorController::GetZombieUnderGround)
        .Method("DespawnZombie", &ZombieAnimatorController::DespawnZombie);
}

void ZombieAnimatorController::PlayDeathAnimation() {
    if (Animator* a = animator.Get()) a->SetTrigger(deathAnimationString);
}

void ZombieAnimatorController::PlaySpawnAnimation() {
    if (Animator* a = animator.Get()) a->SetTrigger(spawnAnimationString);
    // The particles do not depend on the animator and play without one.
    if (ParticleSystem* p = spawnParticles.Get()) p->Play();
}

void ZombieAnimatorController::ToggleFastRunning(bool runFast) {
    // Running fast is a lasting state, so it is a bool that stays set until a call with false.
    if (Animator* a = animator.Get()) a->SetBool(isRunningFastString, runFast);
}

void ZombieAnimatorController::PlayAttackAnimation() {
    if (Animator* a = animator.Get()) a->SetTrigger(attackAnimationString);
}

void ZombieAnimatorController::PlayHitAnimation() {
    if (Animator* a = animator.Get()) a->SetTrigger(hitAnimationString);
}

void ZombieAnimatorController::GetZombieUnderGround() { StartRoutine(GetZombieUnderGroundRoutine()); }

void ZombieAnimatorController::DespawnZombie() { StartRoutine(DespawnZombieRoutine()); }

Routine ZombieAnimatorController::GetZombieUnderGroundRoutine() {
    co_await WaitSeconds{zombieOnGroundTime};
    co_await SinkRoutine(corpseSinkStep);
}

Routine ZombieAnimatorController::DespawnZombieRoutine() {
    if (ParticleSystem* p = spawnParticles.Get()) p->Play();
    co_await SinkRoutine(despawnSinkStep);
}

// The step is per frame, not per second: over a depth of 5, a step of 0.01 takes about 500 frames
// and a step of 0.1 about 50. It must be above 0, or the loop never reaches its level.
Routine ZombieAnimatorController::SinkRoutine(float step) {
    Transform* body = GetTransform();
    // Measured from the height at which the sinking starts, so the ground may lie at any level.
    const float sinkLevel = body->Position().y - sinkDepth;
    // The test comes last, so even a depth of 0 moves the body one step and waits a frame before
    // the event.
    do {
        body->SetPosition(body->Position() - Vector3(0.0f, step, 0.0f));
        co_await WaitFrame{};
    } while (body->Position().y > sinkLevel);
    OnZombieSuckedUnderground();
}

}  // namespace gn::game
