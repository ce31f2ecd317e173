/*
 * Describes a box to the physics world: each setter stores its value and then calls ShapeChanged,
 * and Shape copies the current fields into a fresh ColliderShape.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"

namespace gn {

GN_REGISTER(BoxCollider)

void BoxCollider::Fields(FieldList& f) {
    f.Add("center", &BoxCollider::center_);
    f.Add("size", &BoxCollider::size_);
}

void BoxCollider::SetCenter(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
    size_ = value;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

void BoxCollider::OnValidate() {
    // Zero passes, so a flat box is accepted; one negative axis is enough to throw.
    if (size_.x < 0 || size_.y < 0 || size_.z < 0) throw ValidationFailure("a box size cannot be negative");
}

}  // namespace gn
