// Player input for game code, Unity style: keys by name ("w", "a", "s", "d", "up", "down",
// "left", "right", "space", "escape", "return", "left shift", "f11", "1"...), touches
// (the mouse acts as one touch, fingerId 0, when no real touch is down), the mouse, and
// game-controller axes ("LeftStickX", "LeftStickY", "RightStickX", "RightStickY",
// "Horizontal"/"Vertical" from the keyboard). Positions are in pixels from the bottom
// left, as Unity gives them. States change only between frames (FrameStart).
#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"

union SDL_Event;

namespace gn {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);
    static bool anyKey();
    static int touchCount();
    static Touch GetTouch(int index);
    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static bool GetButton(const std::string& controllerButton);  // "A", "B", "X", "Y", "Start"...
    static bool GetButtonDown(const std::string& controllerButton);
    // The mouse counts as a touch (on by default, as on a phone's editor preview).
    static inline bool simulateTouchWithMouse = true;

    // Feeding (the window, the scripted source for tests and the autoplayer).
    static void FeedSdlEvent(const SDL_Event& event);
    static void PressKey(const std::string& name);
    static void ReleaseKey(const std::string& name);
    static void TouchDown(int fingerId, const Vector2& pixels);
    static void TouchMove(int fingerId, const Vector2& pixels);
    static void TouchUp(int fingerId, const Vector2& pixels);
    static void MouseMove(const Vector2& pixels);
    static void MouseButton(int button, bool down);
    static void SetAxis(const std::string& name, float value);
    static void ControllerButton(const std::string& name, bool down);
    // Applies what was fed since the last frame; called by the input system each frame.
    static void BeginFrame();
    static void ResetAll();
};

}  // namespace gn
