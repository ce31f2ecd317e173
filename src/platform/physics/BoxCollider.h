// A box collider: centre and size in the object's local space.
#pragma once
#include "platform/physics/Collider.h"

namespace gn {

class BoxCollider : public Collider {
    GN_COMPONENT(BoxCollider, Collider)
public:
    static void Fields(FieldList& f);

    const Vector3& Center() const { return center_; }
    const Vector3& Size() const { return size_; }
    void SetCenter(const Vector3& value);
    void SetSize(const Vector3& value);
    ColliderShape Shape() const override;
    void OnValidate() override;

private:
    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
};

}  // namespace gn
