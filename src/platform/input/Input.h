// Player input for game code (through the player's bindings, InputBindings.h): keys by name ("w", "a", "s", "d", "up", "down",
// "left", "right", "space", "escape", "return", "left shift", "f11", "1"...), touches
// (the mouse acts as one touch, fingerId 0, when no real touch is down), the mouse, and
// game-controller axes ("LeftStickX", "LeftStickY", "RightStickX", "RightStickY",
// "Horizontal"/"Vertical" from the keyboard). Positions are in pixels from the bottom
// left. States change only between frames (FrameStart).
//
// Frame rules: everything fed between two frames is applied at the next frame start, in
// order. A key, button or finger changes state at most once per frame: a press and release
// that both arrive between two frames show as down on one frame and up on the next, and a
// touch that begins and ends between two frames shows Began, then Ended. Moves of one
// finger within a frame add up into one Moved with the summed deltaPosition.
//
// The per-frame step is run by InputSystem (FrameStart phase). Any call into Input creates
// it in the current world, so a world that reads or feeds input gets it without setup. A
// system that reads input in its own FrameStart calls InputSystem::EnsureForCurrentWorld()
// in its constructor, so no system is added while the frame start walks them.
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
    float deltaTime = 0.0f;  // seconds since this touch last changed
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// What the player last used: a key going down (Keyboard), a mouse button going down
// (Mouse, which also drives the on-screen widgets as a touch), a finger touching the
// screen (Touch), or a controller button or a stick past the dead zone (Controller).
// Movement alone (the mouse drifting, a stick resting) changes nothing.
enum class InputDevice { None = 0, Keyboard = 1, Mouse = 2, Touch = 3, Controller = 4 };

class Input {
public:
    // Unknown key names read false (with one warning per name); names ignore case.
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);
    // The physical key, whatever the bindings say (menus, and rebinding itself).
    static bool GetRawKey(const std::string& name);
    static bool GetRawKeyDown(const std::string& name);
    static bool GetRawKeyUp(const std::string& name);
    // The name of a key that went down this frame, or empty.
    static std::string KeyDownThisFrame();
    // The text typed this frame (UTF-8), for text fields; empty on most frames.
    static const std::string& InputString();
    static bool AnyKey();      // a key or mouse button held
    static bool AnyKeyDown();  // a key or mouse button went down this frame
    static int TouchCount();
    // In the order the touches began; out of range gives fingerId -1, phase Canceled.
    static Touch GetTouch(int index);
    static Vector3 MousePosition();
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MouseScrollDelta();
    // "Horizontal"/"Vertical": A/D/left/right and W/S/up/down, smoothed as the usual default
    // axes (3 units per second towards the keys, snapping through zero), plus the left
    // stick. "LeftStickX/Y", "RightStickX/Y" (Y up positive, after the dead zone),
    // "LeftTrigger"/"RightTrigger" (0..1), "Mouse X"/"Mouse Y" (mouse movement this frame,
    // a tenth of a pixel per unit), "Mouse ScrollWheel". Other names read what SetAxis set.
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);  // keyboard part unsmoothed: -1, 0 or 1
    // Controller buttons: "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick",
    // "RightStick", "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft",
    // "DPadRight", held on any connected controller.
    static bool GetButton(const std::string& controllerButton);
    static bool GetButtonDown(const std::string& controllerButton);
    static bool GetButtonUp(const std::string& controllerButton);
    static bool GetRawButton(const std::string& controllerButton);
    static bool GetRawButtonDown(const std::string& controllerButton);
    static bool GetRawButtonUp(const std::string& controllerButton);
    // The name of a controller button that went down this frame, or empty.
    static std::string ButtonDownThisFrame();
    static int ControllerCount();  // controllers opened through SDL
    // Adds the mappings of an SDL controller database file (one controller per line), for
    // controllers SDL does not know. A missing file adds nothing; a broken one is logged
    // and ignored. Called before controllers are opened.
    static bool LoadControllerMappings(const std::string& file);
    // None until the first press of this world's input; updated as each frame starts.
    static InputDevice LastUsedDevice();
    // The mouse counts as a touch (on by default, as on a phone's editor preview).
    static inline bool simulateTouchWithMouse = true;
    // Stick deflections below this read 0; above it they are rescaled to reach 1 at full tilt.
    static inline float controllerDeadZone = 0.2f;

    // Feeding (the window, the scripted source for tests and the autoplayer).
    // FeedSdlEvent takes every SDL event of the window loop; events of no interest are ignored.
    static void FeedSdlEvent(const SDL_Event& event);
    static void PressKey(const std::string& name);
    static void ReleaseKey(const std::string& name);
    static void TypeText(const std::string& text);
    // Scripted touches use the given fingerId as is.
    static void TouchDown(int fingerId, const Vector2& pixels);
    static void TouchMove(int fingerId, const Vector2& pixels);
    static void TouchUp(int fingerId, const Vector2& pixels);
    static void TouchCancel(int fingerId);
    static void MouseMove(const Vector2& pixels);
    static void MouseButton(int button, bool down);
    static void MouseScroll(const Vector2& delta);
    // Stick and trigger names set a scripted controller's raw value (the dead zone applies);
    // any other name sets a value added to that axis.
    static void SetAxis(const std::string& name, float value);
    static void ControllerButton(const std::string& name, bool down);
    // Releases every key and button and cancels every touch (the window lost focus).
    static void ReleaseAll();
    // Applies what was fed since the last frame; called by the input system each frame.
    static void BeginFrame();
    // Forgets all state and anything queued (a new world starts clean).
    static void ResetAll();
};

}  // namespace gn
