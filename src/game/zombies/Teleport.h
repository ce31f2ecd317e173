// A zombie that every so often sinks into the ground and rises somewhere else in the
// arena. It cannot be hit from the moment it starts to sink until it has fully risen.
// Without an arena game there is nowhere to go, and it stays put.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn {
class Collider;
class ParticleSystem;
}

namespace gn::game {

class ZombieHealth;

class Teleport : public Behaviour {
    GN_COMPONENT(Teleport, Behaviour)
public:
    static void Fields(FieldList& f);

    void TeleportToNewRandomPlace();
    Routine TeleportingRoutine();
    Routine Teleporting();
    bool IsTeleporting() const { return isTeleporting_; }
    float ActualCharacterHeight() const { return actualCharacterHeight; }

    void OnValidate() override;
    void Start() override;
    void OnDestroy() override;

    Ref<ZombieHealth> zombieHealth;
    Ref<Collider> zombieCollider;
    float teleportTime = 7.0f;
    Ref<ParticleSystem> teleportParticles;
    int teleportAnimationSteps = 30;
    float actualCharacterHeight = 0.0f;
    float singleTeleportStep = 0.0f;
    float stepTime = 0.01f;
    // How long the zombie stays under the ground between sinking and rising.
    float undergroundTime = 1.0f;

private:
    bool Alive() const;
    void EndTeleport(GameObject* zombie);
    EventConnection death_;
    RoutineHandle routine_;
    RoutineHandle teleport_;
    bool isTeleporting_ = false;
    bool intervalMade_ = false;
    bool wasChasing_ = false;
};

}  // namespace gn::game
