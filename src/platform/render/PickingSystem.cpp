#include "platform/render/PickingSystem.h"

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Picking.h"

namespace gn {

// Input must tick before picking reads it, and it may not be created while the frame
// start walks the systems.
PickingSystem::PickingSystem() { InputSystem::EnsureForCurrentWorld(); }

void PickingSystem::FrameStart() {
    if (!enabled) return;
    bool touchBegan = false;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.phase != TouchPhase::Began) continue;
        touchBegan = true;
        Picking::Press(t.position);
    }
    if (!touchBegan && !Input::simulateTouchWithMouse && Input::GetMouseButtonDown(0))
        Picking::Press(Vector2(Input::MousePosition()));
}

}  // namespace gn
