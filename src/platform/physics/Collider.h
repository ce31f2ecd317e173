// Base of the collision shapes. A collider with a Rigidbody on its object or a parent is
// part of that body; otherwise it is static (and follows its transform when moved).
// Shapes follow the transform's scale. Colliders are Behaviours so that enabling and
// disabling one adds it to and removes it from the physics world.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/Bounds.h"
#include "platform/core/Behaviour.h"

namespace gn {

class Rigidbody;
class PhysicsWorld;
struct Ray;
struct RaycastHit;
namespace physics_detail {
struct ColliderProxy;
struct WorldImpl;
}

// A shape in the collider's local space, before the transform's scale.
struct ColliderShape {
    enum Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Box;
    Vector3 center{0.0f};
    Vector3 size{1.0f};   // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule, end to end
    int direction = 1;    // capsule axis: 0 X, 1 Y, 2 Z
    const std::vector<Vector3>* vertices = nullptr;  // mesh
    const std::vector<int>* triangles = nullptr;
};

class Collider : public Behaviour {
    GN_COMPONENT(Collider, Behaviour)
public:
    static void Fields(FieldList& f);
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // Surface response; two touching surfaces use the average of each. A body made of
    // several colliders uses its first collider's values.
    float Friction() const { return friction_; }
    void SetFriction(float value);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float value);
    // The body this collider belongs to (null for a static collider or while disabled).
    Rigidbody* AttachedRigidbody() const;
    // World-space box around the shape.
    Bounds GetBounds() const;
    // Nearest point on the collider to a world position (the position itself if inside);
    // exact for boxes, spheres and capsules, the bounds for meshes.
    Vector3 ClosestPoint(const Vector3& position) const;

    // A ray against this collider alone (false while it is out of the world).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The world's record of this collider; null while it is out of the world.
    physics_detail::ColliderProxy* Proxy() const { return proxy_; }

protected:
    // Tells the world that the shape's parameters changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend struct physics_detail::ColliderProxy;
    friend struct physics_detail::WorldImpl;
    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
    physics_detail::ColliderProxy* proxy_ = nullptr;
    // Kept while disabled, so enabling again does not rebuild what did not change.
    physics_detail::ColliderProxy* parked_ = nullptr;
    uint32_t shapeVersion_ = 0;  // counts ShapeChanged calls
};

}  // namespace gn
