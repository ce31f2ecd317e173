/*
 * Brings a zombie toward the player in one of two ways: a direct step taken every frame, or a
 * destination handed to a navigation agent at intervals. GainIntelligence switches from the first
 * way to the second. Walking and the bite on contact both ask CanAct first, so the death event,
 * which sets a flag and stops the agent, ends them together.
 */
#include "game/zombies/BaseZombieController.h"

#include <algorithm>
#include <cmath>

#include "game/frame/GlobalVariables.h"
#include "game/zombies/ZombieGameLinks.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collision.h"

namespace gn::game {

GN_REGISTER(BaseZombieController)

void BaseZombieController::Fields(FieldList& f) {
    f.Add("zombiePoints", &BaseZombieController::zombiePoints)
        .Add("isChasingPlayer", &BaseZombieController::isChasingPlayer)
        .Add("isIntelligent", &BaseZombieController::isIntelligent)
        .Add("isStationary", &BaseZombieController::isStationary)
        .Add("contactDamage", &BaseZombieController::contactDamage)
        .Add("baseWalkingSpeed", &BaseZombieController::baseWalkingSpeed)
        .Add("zombieHealth", &BaseZombieController::zombieHealth)
        .Add("navmeshUpdateStep", &BaseZombieController::navmeshUpdateStep)
        .Add("reachDistance", &BaseZombieController::reachDistance)
        .Add("agentAcceleration", &BaseZombieController::agentAcceleration)
        .Add("agentAngularSpeed", &BaseZombieController::agentAngularSpeed)
        .Add("agentStoppingDistance", &BaseZombieController::agentStoppingDistance);
    f.Method("SignalAttackEvent", &BaseZombieController::SignalAttackEvent);
}

GameObject* BaseZombieController::Player() {
    // Searched by tag only while no player is held, so a zombie that wakes before the player
    // exists still finds it on a later frame.
    if (!player) player.Reset(GameObject::FindWithTag(GlobalVariables::PlayerTag));
    return player.Get();
}

void BaseZombieController::Awake() {
    Player();
    if (ZombieHealth* health = zombieHealth.Get()) {
        // The listener keeps a Ref and tests it on each call, so it does nothing once this
        // controller is gone.
        Ref<BaseZombieController> self(this);
        death_ = Connect(health->OnZombieDeath, [self](GameObject* zombie) {
            if (BaseZombieController* c = self.Get()) c->DisableAllLifeFunctions(zombie);
        });
    }
}

void BaseZombieController::OnDestroy() {
    death_.Disconnect();
}

void BaseZombieController::Update() {
    if (!CanAct()) return;
    if (isChasingPlayer) {
        GameObject* target = Player();
        if (!target) return;
        Transform* self = GetTransform();
        Vector3 goal = target->GetTransform()->Position();
        self->LookAt(goal);
        Vector3 gap = goal - self->Position();
        float flat = std::sqrt(gap.x * gap.x + gap.z * gap.z);
        // The step never carries the zombie inside reachDistance. At speed 1.5 and a 0.02 s frame
        // the full step is 0.03; with the player 0.71 away and a reach of 0.7 it shrinks to 0.01.
        // Closer than that, the difference is negative and becomes 0, so the zombie stands still
        // instead of backing off.
        float step = std::min(baseWalkingSpeed * Time::deltaTime, std::max(flat - reachDistance, 0.0f));
        if (step > 0.0f) self->SetPosition(self->Position() + self->Forward() * step);
    } else if (isIntelligent && Time::time > navmeshUpdateTimer) {
        // The timer moves on even when the agent or the player is missing, so the next try comes a
        // full step later.
        navmeshUpdateTimer = Time::time + navmeshUpdateStep;
        NavMeshAgent* steering = agent.Get();
        GameObject* target = Player();
        if (steering && steering->Enabled() && target) steering->SetDestination(target->GetTransform()->Position());
    }
}

void BaseZombieController::GainIntelligence() {
    // Update tests the straight chase first, so this flag must be off for the agent to be steered
    // at all.
    isChasingPlayer = false;
    isIntelligent = true;
    // An agent already on the object keeps its own settings; only one added here takes the values
    // from the fields.
    NavMeshAgent* steering = GetGameObject()->GetComponent<NavMeshAgent>();
    if (!steering) {
        steering = GetGameObject()->AddComponent<NavMeshAgent>();
        steering->speed = baseWalkingSpeed;
        steering->acceleration = agentAcceleration;
        steering->angularSpeed = agentAngularSpeed;
        steering->stoppingDistance = agentStoppingDistance;
    }
    agent.Reset(steering);
    steering->Warp(GetTransform()->Position());
    // Update asks for a time strictly later than this, so the first destination is set on the next
    // frame, not a whole step later.
    navmeshUpdateTimer = Time::time;
}

bool BaseZombieController::CanAct() const {
    // A zombie with no health component linked counts as unable to act.
    ZombieHealth* health = zombieHealth.Get();
    return !lifeFunctionsOff_ && health && health->IsAlive();
}

void BaseZombieController::DisableAllLifeFunctions(GameObject*) {
    // Set before the early return, because a zombie on the straight chase has no agent to stop and
    // is halted by this flag alone.
    lifeFunctionsOff_ = true;
    if (!isIntelligent) return;
    isIntelligent = false;
    if (NavMeshAgent* steering = agent.Get()) {
        steering->SetIsStopped(true);
        steering->SetEnabled(false);
    }
}

void BaseZombieController::SignalAttackEvent() { OnAttackSignal(); }

void BaseZombieController::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other || !other->CompareTag(GlobalVariables::PlayerTag)) return;
    // A corpse or a sinking zombie bites nobody, even if its body still touches.
    if (!CanAct()) return;
    ZombieGameLinks::DamagePlayer(other, contactDamage);
}

}  // namespace gn::game
