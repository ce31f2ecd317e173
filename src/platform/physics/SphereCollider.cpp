/*
 * Stores a sphere's centre and radius and hands them out as a ColliderShape. Both setters finish
 * with ShapeChanged, so new values must be stored before that call.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"

namespace gn {

GN_REGISTER(SphereCollider)

void SphereCollider::Fields(FieldList& f) {
    f.Add("center", &SphereCollider::center_);
    f.Add("radius", &SphereCollider::radius_);
}

void SphereCollider::SetCenter(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    // Negative input becomes 0, and so does NaN, because max keeps its first argument when the
    // comparison is false.
    radius_ = std::max(0.0f, value);
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

void SphereCollider::OnValidate() {
    if (radius_ < 0) throw ValidationFailure("a sphere radius cannot be negative");
}

}  // namespace gn
