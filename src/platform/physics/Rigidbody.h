// A simulated body. Its colliders are those on its object and on children without a
// body of their own. Dynamic bodies move their transform after each fixed step; kinematic
// bodies follow their transform (or MovePosition/MoveRotation) and push dynamic ones.
#pragma once
#include "platform/core/Behaviour.h"

namespace gn {

namespace physics_detail {
struct BodyProxy;
struct WorldImpl;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Continuous modes sweep fast bodies against what they would pass through in one step.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Bits of Rigidbody::constraints, world axes; combine with |.
namespace RigidbodyConstraints {
enum : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
}  // namespace RigidbodyConstraints

class Rigidbody : public Behaviour {
    GN_COMPONENT(Rigidbody, Behaviour)
public:
    static void Fields(FieldList& f);
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    void SetMass(float value);
    float Drag() const { return drag_; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    int Constraints() const { return constraints_; }
    void SetConstraints(int value);
    CollisionDetectionMode GetCollisionDetectionMode() const { return collisionDetectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode value);
    bool FreezeRotation() const { return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation; }
    void SetFreezeRotation(bool value);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& value);
    Vector3 AngularVelocity() const;  // radians per second, world space
    void SetAngularVelocity(const Vector3& value);
    // The body's pivot (its transform's position) and rotation.
    Vector3 Position() const;
    Quaternion Rotation() const;
    // Where the body balances: the volume-weighted centre of its colliders.
    Vector3 WorldCenterOfMass() const;
    // Teleports the body (and its transform) at once.
    void SetPosition(const Vector3& value);
    void SetRotation(const Quaternion& value);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push away from a blast centre, fading linearly to nothing at radius (a radius of 0
    // pushes with full force at any distance); upwardsModifier lowers the apparent centre.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    // Kinematic bodies travel there during the next step, pushing what they meet;
    // dynamic bodies are placed there before it.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

    // The world's record of this body; null while it is out of the world.
    physics_detail::BodyProxy* Proxy() const { return proxy_; }

private:
    friend class PhysicsWorld;
    friend struct physics_detail::BodyProxy;
    friend struct physics_detail::WorldImpl;
    void Changed();
    // The record, brought up to date first if enabling left it waiting.
    physics_detail::BodyProxy* Live() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    // Kept while the body is out of the world (not authored: a copy starts at rest).
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
    physics_detail::BodyProxy* proxy_ = nullptr;
    // Kept while disabled, so enabling again does not rebuild what did not change.
    physics_detail::BodyProxy* parked_ = nullptr;
};

}  // namespace gn
