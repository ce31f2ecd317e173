// Taps and clicks on things in the world: a press of the pointer casts a ray from the main
// camera through the pointer, and the nearest collider it hits hears OnMouseDown on every
// component of its object. Presses over a UI element that blocks raycasts stay with the UI.
#pragma once
#include <functional>

#include "platform/Math.h"

namespace gn {

class Camera;
class Collider;
class GameObject;

class Picking {
public:
    // Set by the UI: true when a screen point (pixels, bottom left) is over a UI element
    // that blocks raycasts. Unset means no UI.
    static inline std::function<bool(Vector2)> isPointerOverUi;

    // The nearest collider under a screen point seen through the camera (Camera::main()
    // when null), on a layer the camera renders and not on "Ignore Raycast"; else null.
    static Collider* ColliderAt(const Vector2& screen, const Camera* camera = nullptr);
    // Raises OnMouseDown on the object under the point, unless the UI takes the press.
    // Returns the object that heard it (null for none).
    static GameObject* Press(const Vector2& screen);
};

}  // namespace gn
