/*
 * Resets input whenever a world gains its input system, and remembers the newest system so
 * repeated calls skip the lookup until the world changes.
 */
#include "platform/input/InputSystem.h"

#include "platform/input/Input.h"

namespace gn {

InputSystem::InputSystem() : world_(World::Current()) {
    latest_ = this;
    Input::ResetAll();
}

InputSystem::~InputSystem() {
    if (latest_ == this) latest_ = nullptr;
}

void InputSystem::FrameStart() { Input::BeginFrame(); }

void InputSystem::EnsureForCurrentWorld() {
    World* w = World::Current();
    if (!w || (latest_ && latest_->world_ == w)) return;
    w->GetSystem<InputSystem>();
}

}  // namespace gn
