// Sends each pointer press of the frame into the world through Picking: every touch that
// began this frame (the mouse included, as touch 0), or the left mouse button when the
// mouse is not simulating a touch. Runs at frame start right after input, before Update,
// as OnMouseDown. Created by the first enabled Camera of a world.
#pragma once
#include "platform/core/System.h"
#include "platform/core/World.h"

namespace gn {

class PickingSystem : public System {
public:
    PickingSystem();
    void FrameStart() override;
    int Order() const override { return -900; }
    // Switch off to keep presses from reaching the world (cut-scenes, tests).
    bool enabled = true;
};

}  // namespace gn
