// The marker over something the player may take or select: it spins by a fixed number of
// degrees about its own axes every frame (not scaled by the frame time), so it catches
// the eye from the overhead camera.
#pragma once
#include "platform/core/Behaviour.h"

namespace gn::game {

class ItemPickupSelector : public Behaviour {
    GN_COMPONENT(ItemPickupSelector, Behaviour)
public:
    static void Fields(FieldList& f);

    void Update() override;

    // Degrees per frame about the object's own x, y and z axes.
    Vector3 rotationSpeed{0.0f, 2.0f, 0.0f};
};

}  // namespace gn::game
