// An aiming line from the weapon: a two-point line in local space whose far end sits
// where a ray along the weapon's forward axis hits, or laserLength away.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"

namespace gn {
class LineRenderer;
}

namespace gn::game {

class LaserPointer : public Behaviour {
    GN_COMPONENT(LaserPointer, Behaviour)
public:
    static void Fields(FieldList& f);

    void SetLaserSource(Transform* t) { laserSource = Ref<Transform>(t); }
    float LastHitDistance() const { return lastHitDistance_; }

    void Awake() override;
    void Update() override;

    Ref<LineRenderer> lineRenderer;
    Ref<Transform> laserSource;
    LayerMask layerMask;
    float laserLength = 5000.0f;

private:
    float lastHitDistance_ = -1.0f;
};

}  // namespace gn::game
