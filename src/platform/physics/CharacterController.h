// A capsule that moves only when told to: Move(delta) slides along what it meets, climbs
// ledges up to stepOffset, and reports whether it stands on the ground. It raises trigger
// events like a kinematic body, blocks dynamic bodies, and is not moved by them.
#pragma once
#include "platform/physics/Collider.h"

namespace gn {

// Bits of CharacterController::collisionFlags after a Move.
namespace CollisionFlags {
enum : int { None = 0, Sides = 1, Above = 2, Below = 4 };
}

class CharacterController : public Collider {
    GN_COMPONENT(CharacterController, Collider)
public:
    static void Fields(FieldList& f);

    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45.0f;  // degrees: steeper ground counts as a wall
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;

    // Moves by delta (world space), sliding along walls; returns the CollisionFlags bits.
    int Move(const Vector3& delta);
    // Walks at speed (the vertical part is ignored) and falls under gravity while in the
    // air; returns whether it is grounded.
    bool SimpleMove(const Vector3& speed);
    bool IsGrounded() const { return (collisionFlags_ & CollisionFlags::Below) != 0; }
    int GetCollisionFlags() const { return collisionFlags_; }
    // The actual velocity of the last Move.
    const Vector3& Velocity() const { return velocity_; }

    ColliderShape Shape() const override;
    void OnValidate() override;

private:
    int collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_{0.0f};
};

}  // namespace gn
