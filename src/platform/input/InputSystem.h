// Runs Input::BeginFrame at the start of every frame of its world. Created by the first
// call into Input in a world (so the app, tests and the autoplayer need no setup); a new
// world's input system starts from a clean input state.
#pragma once
#include "platform/core/System.h"
#include "platform/core/World.h"

namespace gn {

class InputSystem : public System {
public:
    InputSystem();
    ~InputSystem() override;
    void FrameStart() override;
    // Before every other system of the frame start, so they all see this frame's input.
    int Order() const override { return -1000; }

    // Makes sure the current world has one (no-op without a world).
    static void EnsureForCurrentWorld();

private:
    static inline InputSystem* latest_ = nullptr;
    World* world_ = nullptr;
};

}  // namespace gn
