// The overhead camera: keeps a fixed offset (world axes) from the player and looks at the
// player, or at a point held at lookAtOffset from it (world axes) so the framing can sit
// the player off the middle of a tilted view.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class FollowingCamera : public Behaviour {
    GN_COMPONENT(FollowingCamera, Behaviour)
public:
    static void Fields(FieldList& f);

    void Start() override;
    void LateUpdate() override;

    Vector3 cameraOffset{0.0f, 14.0f, -9.0f};
    Vector3 lookAtOffset{0.0f};
    Ref<Transform> playerPlacement;
};

}  // namespace gn::game
