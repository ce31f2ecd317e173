// A character steered over the walkable mesh by the crowd: it plans a path to its
// destination, keeps apart from other agents and moves (and turns) its transform after
// Update. Disabling or destroying it frees its crowd slot.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"

namespace gn {

class NavMeshAgent : public Behaviour {
    GN_COMPONENT(NavMeshAgent, Behaviour)
public:
    static void Fields(FieldList& f);
    ~NavMeshAgent() override;

    float speed = 3.5f;           // metres per second
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  // the transform sits this far above the mesh
    bool autoBraking = true;
    bool updatePosition = true;
    bool updateRotation = true;

    // False when the destination is nowhere near the mesh or the agent is not on it.
    bool SetDestination(const Vector3& target);
    Vector3 Destination() const;

    bool IsStopped() const { return isStopped_; }
    void SetIsStopped(bool value) { isStopped_ = value; }
    // Moves to the point on the mesh nearest the position; the path is dropped.
    bool Warp(const Vector3& position);
    // Moves by the offset along the mesh surface, keeping the path.
    void Move(const Vector3& offset);
    void ResetPath();

    Vector3 Velocity() const;
    // Overrides the current velocity; steering continues from it on the next update.
    void SetVelocity(const Vector3& value);
    Vector3 DesiredVelocity() const;
    // Along the path to its end; infinity while the path is being planned, 0 without one.
    float RemainingDistance() const;
    bool HasPath() const;
    bool PathPending() const;
    NavMeshPathStatus PathStatus() const;
    bool IsOnNavMesh() const { return crowdIndex_ >= 0; }
    // The simulated position (differs from the transform when updatePosition is off).
    Vector3 NextPosition() const;
    // A path from the agent to the target, without following it.
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

    void OnEnable() override;
    void OnDisable() override;

    // Crowd bookkeeping, kept by NavigationSystem.
    int CrowdIndex() const { return crowdIndex_; }

private:
    friend struct NavigationSystem::Impl;
    friend class NavigationSystem;
    bool isStopped_ = false;
    bool registered_ = false;
    int crowdIndex_ = -1;
    int listIndex_ = -1;
    uint32_t writtenPose_ = 0;
    bool hasDestination_ = false;
    bool destinationOffMesh_ = false;  // snapped further than the mesh tolerance
    bool destinationInvalid_ = false;
    bool arrived_ = false;
    Vector3 destination_{0.0f};
    Vector3 snappedDestination_{0.0f};
    mutable int remainingFrame_ = -1;
    mutable float remainingCache_ = 0.0f;
};

}  // namespace gn
