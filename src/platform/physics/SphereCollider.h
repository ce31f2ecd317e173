// A sphere collider; the radius grows with the largest axis of the object's scale.
#pragma once
#include "platform/physics/Collider.h"

namespace gn {

class SphereCollider : public Collider {
    GN_COMPONENT(SphereCollider, Collider)
public:
    static void Fields(FieldList& f);

    const Vector3& Center() const { return center_; }
    float Radius() const { return radius_; }
    void SetCenter(const Vector3& value);
    void SetRadius(float value);
    ColliderShape Shape() const override;
    void OnValidate() override;

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace gn
