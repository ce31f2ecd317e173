// One pointer (a finger, or the mouse) as the EventSystem tracks it between press and
// release. Positions are screen pixels from the bottom left.
#pragma once
#include <vector>

#include "platform/Math.h"
#include "platform/core/GameObject.h"

namespace gn {

struct PointerEventData {
    static constexpr int Mouse = -1;  // the mouse when it is not standing in for a touch

    int pointerId = 0;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};          // movement since the last event of this pointer
    Vector2 pressPosition{0.0f};
    Vector2 scrollDelta{0.0f};
    float clickTime = 0.0f;       // unscaled time of the last click
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;      // the object the pointer is over (deepest with enter handlers above)
    Ref<GameObject> pointerPress;      // the object that took the press
    Ref<GameObject> rawPointerPress;   // the raycast hit at press time
    Ref<GameObject> pointerDrag;       // the object receiving drag events
    Ref<GameObject> pointerCurrentRaycast;  // the raycast hit now
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace gn
