// The aim-assist marker: floats above the zombie it follows and spins. When that zombie
// dies (or is gone) it drops out of sight until it is given another one.
#pragma once
#include "platform/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class TargetIconController : public Behaviour {
    GN_COMPONENT(TargetIconController, Behaviour)
public:
    static void Fields(FieldList& f);
    // Where the marker waits while it follows nothing alive.
    static constexpr Vector3 OutOfSight{-100.0f, -100.0f, -100.0f};

    Transform* TargetToFollow() const { return targetToFollow.Get(); }
    // Follows this zombie; giving the one already followed changes nothing, so reading
    // the target every frame does not pile up death listeners.
    void SetTargetToFollow(Transform* target);
    const Vector3& Offset() const { return offset; }

    void Update() override;

    Ref<Transform> targetToFollow;
    Vector3 offset{0.0f};
    Vector3 rotationSpeed{0.0f, 5.0f, 0.0f};

private:
    void ComputeOffset();
    EventConnection death_;
};

}  // namespace gn::game
