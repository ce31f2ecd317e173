// A capsule collider: height is end to end (caps included), direction 0 X, 1 Y, 2 Z.
#pragma once
#include "platform/physics/Collider.h"

namespace gn {

class CapsuleCollider : public Collider {
    GN_COMPONENT(CapsuleCollider, Collider)
public:
    static void Fields(FieldList& f);

    const Vector3& Center() const { return center_; }
    float Radius() const { return radius_; }
    float Height() const { return height_; }
    int Direction() const { return direction_; }
    void SetCenter(const Vector3& value);
    void SetRadius(float value);
    void SetHeight(float value);
    void SetDirection(int value);
    ColliderShape Shape() const override;
    void OnValidate() override;

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace gn
