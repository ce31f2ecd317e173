/*
 * Describes a capsule to the physics world through a ColliderShape built from its local-space
 * fields. Setters correct or refuse values out of range, then report accepted ones through
 * ShapeChanged, while OnValidate throws on the same ranges.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"

namespace gn {

GN_REGISTER(CapsuleCollider)

void CapsuleCollider::Fields(FieldList& f) {
    f.Add("center", &CapsuleCollider::center_);
    f.Add("radius", &CapsuleCollider::radius_);
    f.Add("height", &CapsuleCollider::height_);
    f.Add("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::SetCenter(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    // A negative radius becomes 0 here, where OnValidate would throw on it.
    radius_ = std::max(0.0f, value);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height_ = std::max(0.0f, value);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    if (value < 0 || value > 2) {
        Log::Warn("capsule direction {} is not 0, 1 or 2 ({})", value, Name());
        // A refused axis leaves the old one in place and skips ShapeChanged, since nothing about
        // the shape is different.
        return;
    }
    direction_ = value;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

void CapsuleCollider::OnValidate() {
    if (radius_ < 0 || height_ < 0) throw ValidationFailure("a capsule radius or height cannot be negative");
    if (direction_ < 0 || direction_ > 2) throw ValidationFailure("capsule direction must be 0 (X), 1 (Y) or 2 (Z)");
}

}  // namespace gn
