// The physics world of the running scenes: a System that steps the simulation once per
// fixed step (after FixedUpdate), then raises contact and trigger callbacks.
//
// Callbacks: OnTriggerEnter/Stay/Exit and OnCollisionEnter/Exit go to every component of
// each collider's object, and of its body's object when that is another one; exits first,
// then enters, then stays, each in the order the colliders were enabled (stable from run
// to run). Trigger events need a body (dynamic or kinematic) or a CharacterController on
// one side; collision events need a dynamic body on one side. A pair whose collider is
// disabled, deactivated or destroyed ends silently: neither side gets an exit. A
// receiver must be active, in the world and not marked for destruction; the collider it
// is told about only has to exist, so a bullet that returns itself to its pool in its own
// OnTriggerEnter is still reported to what it hit, as game code expects.
//
// Where we differ from the usual engine behaviour, on purpose:
// - an object marked for destruction (Destroy) receives no further callbacks, even in
//   the step it was marked in;
// - a body's centre of mass is the volume-weighted centre of its colliders' boxes, and
//   its inertia that of the box around them;
// - a body's solid parts share the body object's layer for the collision matrix (ray
//   casts and overlaps still test each part's own layer);
// - MeshCollider is always static; a CharacterController is not pushed by bodies and
//   raises no OnControllerColliderHit;
// - Collision::relativeVelocity is the other's velocity minus this one's, before the
//   step resolved the contact;
// - there is no OnCollisionStay; all loaded scenes (the active one and the kept-alive
//   one) share one physics world.
#pragma once
#include <memory>

#include "platform/core/System.h"
#include "platform/core/World.h"

namespace gn {

class Collider;
class Rigidbody;
namespace physics_detail {
struct WorldImpl;
}

class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current world's physics, created on first use.
    static PhysicsWorld& Get();
    // Null when the current world has none yet (no collider ever enabled).
    static PhysicsWorld* Current();

    void FixedStep() override;
    int Order() const override { return -100; }

    // Called by colliders and bodies as they are enabled, disabled or changed. Disabling
    // keeps the Bullet objects out of the world for the next enable (pools toggle objects
    // all the time); they are rebuilt only if shapes or the set of colliders changed.
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void ColliderChanged(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void BodyChanged(Rigidbody* body);
    // Called as they are destroyed: frees what was kept for them while disabled.
    void ColliderDestroyed(Collider* collider);
    void BodyDestroyed(Rigidbody* body);

    // Brings shapes and poses up to date (the step does this itself).
    void Prepare(bool syncPoses);

    // Counts of what the simulation holds, for tests.
    int ColliderCount() const;
    int BodyCount() const;
    int SimulatedObjectCount() const;
    int ContactPairCount() const;

    physics_detail::WorldImpl& Impl() { return *impl_; }

private:
    std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace gn
