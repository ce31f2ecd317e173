/*
 * Casts a ray each frame from the laser source along this object's forward axis and moves the
 * line's far end to the hit. The distance is also kept for LastHitDistance, which gives -1 when
 * the ray met nothing.
 */
#include "game/combat/LaserPointer.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"

namespace gn::game {

GN_REGISTER(LaserPointer)

void LaserPointer::Fields(FieldList& f) {
    f.Add("lineRenderer", &LaserPointer::lineRenderer)
        .Add("laserSource", &LaserPointer::laserSource)
        .Add("layerMask", &LaserPointer::layerMask)
        .Add("laserLength", &LaserPointer::laserLength);
}

void LaserPointer::Awake() {
    if (LineRenderer* line = lineRenderer.Get()) {
        line->useWorldSpace = false;
        if (line->PositionCount() != 2) line->SetPositionCount(2);
    }
}

void LaserPointer::Update() {
    LineRenderer* line = lineRenderer.Get();
    Transform* source = laserSource.Get();
    if (!line || !source) return;
    RaycastHit hit;
    float d = laserLength;
    lastHitDistance_ = -1.0f;
    if (Physics::Raycast(source->Position(), GetTransform()->Forward(), hit, laserLength, layerMask)) {
        d = hit.distance;
        lastHitDistance_ = d;
    }
    // Only the second point moves: a hit at 12 puts it at (0, 0, 12), a miss at the full
    // laserLength.
    line->SetPosition(1, {0.0f, 0.0f, d});
}

}  // namespace gn::game
