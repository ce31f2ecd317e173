// Marks an object whose colliders (its own and its children's) are cut out of the
// walkable mesh while it is enabled: placed furniture, say. Such objects are not part of
// the scene's static geometry (so the baked or shipped mesh of the scene stays the same
// whatever stands on it); the navigation system re-bakes with every enabled obstacle
// when one is added, removed or moved, reusing cached bakes, in the background in a
// windowed game and at once when headless, and swaps the new mesh in when it is ready.
#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"

namespace gn {

class NavMeshObstacle : public Behaviour {
    GN_COMPONENT(NavMeshObstacle, Behaviour)
public:
    static void Fields(FieldList& f);

    void OnEnable() override;
    void OnDisable() override;

    // The navigation system's own bookkeeping: the pose it was last carved at, and
    // whether it is in the system's list.
    uint32_t carvedPose_ = 0;
    bool registered_ = false;
};

}  // namespace gn
