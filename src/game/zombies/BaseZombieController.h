// How a zombie closes in on the player (straight at them, or along a navigation path once
// it has gained intelligence), the bite it gives on touching the player, and the attack
// moment its punching animation signals.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class NavMeshAgent;
}

namespace gn::game {

class ZombieHealth;

class BaseZombieController : public Behaviour {
    GN_COMPONENT(BaseZombieController, Behaviour)
public:
    static void Fields(FieldList& f);

    Event<> OnAttackSignal;

    int ZombiePoints() const { return zombiePoints; }
    void SetZombiePoints(int value) { zombiePoints = value; }
    bool IsChasingPlayer() const { return isChasingPlayer; }
    void SetIsChasingPlayer(bool value) { isChasingPlayer = value; }
    bool IsIntelligent() const { return isIntelligent; }
    void SetIsIntelligent(bool value) { isIntelligent = value; }
    bool IsStationary() const { return isStationary; }
    int ContactDamage() const { return contactDamage; }
    void SetContactDamage(int value) { contactDamage = value; }
    float BaseWalkingSpeed() const { return baseWalkingSpeed; }
    void SetBaseWalkingSpeed(float value) { baseWalkingSpeed = value; }
    NavMeshAgent* Agent() const { return agent.Get(); }
    ZombieHealth* GetZombieHealth() const { return zombieHealth.Get(); }

    void GainIntelligence();
    void DisableAllLifeFunctions(GameObject* zombie);
    void SignalAttackEvent();
    // False once the zombie died or is being despawned.
    bool CanAct() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    int zombiePoints = 1;
    bool isChasingPlayer = true;
    bool isIntelligent = false;
    bool isStationary = false;
    int contactDamage = 1;
    float baseWalkingSpeed = 1.5f;
    Ref<ZombieHealth> zombieHealth;
    Ref<NavMeshAgent> agent;
    double navmeshUpdateTimer = 0.0;
    float navmeshUpdateStep = 1.0f;
    Ref<GameObject> player;
    // The straight chase stops this close to the player (flat distance between their
    // positions): bodies pass through a kinematic zombie, and one standing inside the
    // player could neither be shot nor touch it again.
    float reachDistance = 0.7f;
    // Steering of the agent GainIntelligence adds: the straight chase's pace, with
    // room to turn and to stop just short of the player.
    float agentAcceleration = 8.0f;
    float agentAngularSpeed = 360.0f;
    float agentStoppingDistance = 0.5f;

private:
    GameObject* Player();
    EventConnection death_;
    bool lifeFunctionsOff_ = false;  // dead or despawning: no more walking or biting
};

}  // namespace gn::game
