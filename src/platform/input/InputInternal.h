// Inside Input: the state every part of it shares (keys and mouse, controllers, touches,
// and the queue of what was fed since the last frame). Only the input sources include it.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace gn::input_detail {

constexpr int kMouseButtons = 5;
constexpr int kControllerButtons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
constexpr int kControllerAxes = SDL_CONTROLLER_AXIS_MAX;  // LeftX, LeftY, RightX, RightY, triggers
constexpr int64_t kScriptedController = -1;
// The default keyboard axes.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;
// Two taps closer than this in time and space count as a multi-tap.
constexpr double kMultiTapSeconds = 0.5;
constexpr float kMultiTapPixels = 50.0f;

struct KeyDef {
    const char* name;
    SDL_Keycode code;
};

const std::vector<KeyDef>& KeyDefs();
extern const char* const kControllerButtonNames[kControllerButtons];

// Per-frame state of one key or button.
struct ButtonState {
    bool held = false;
    bool down = false;  // went down this frame
    bool up = false;    // went up this frame
    bool changed = false;
    void NewFrame() { down = up = changed = false; }
    // False when it already changed this frame: the event waits for the next frame.
    bool Apply(bool press) {
        if (press == held) return true;  // repeat or stray release: nothing to do
        if (changed) return false;
        held = press;
        (press ? down : up) = true;
        changed = true;
        return true;
    }
};

struct ControllerState {
    ButtonState buttons[kControllerButtons];
    float axes[kControllerAxes] = {};
    bool removed = false;
};

enum class TouchSource : uint8_t { Scripted = 1, Sdl = 2, Mouse = 3 };

enum class Kind : uint8_t {
    Key,
    MouseButton,
    MouseMove,
    MouseScroll,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    Axis,
    ControllerAxis,
    ControllerButton,
    ControllerRemoved,
    ReleaseAll,
    Text,
};

struct Fed {
    Kind kind;
    int index = 0;  // key, mouse button, controller button or axis
    bool down = false;
    TouchSource touchSource = TouchSource::Scripted;
    int64_t source = 0;  // finger key or controller id
    Vector2 position{0.0f};
    float value = 0.0f;
    std::string name;  // scripted axes by name
};

struct TouchRecord {
    TouchSource source;
    int64_t key;
    Touch touch;
    bool beganThisFrame = false;
    bool endedThisFrame = false;
    bool changedThisFrame = false;
    double lastChange = 0.0;
};

struct State {
    std::unordered_map<std::string, int> keyIndex;
    std::vector<ButtonState> keys;
    std::unordered_set<std::string> warnedNames;
    ButtonState mouse[kMouseButtons];
    Vector2 mousePosition{0.0f};
    Vector2 mouseDelta{0.0f};
    Vector2 scroll{0.0f};
    std::string typed;  // text typed this frame (UTF-8)
    bool mouseTouchActive = false;
    std::vector<TouchRecord> touches;
    double lastTapTime = -1e9;
    Vector2 lastTapPosition{0.0f};
    int lastTapCount = 0;
    std::map<int64_t, ControllerState> controllers;
    std::map<int64_t, SDL_GameController*> opened;
    std::unordered_map<std::string, float> scriptedAxes;
    Vector2 leftStick{0.0f}, rightStick{0.0f};
    float leftTrigger = 0.0f, rightTrigger = 0.0f;
    float horizontal = 0.0f, vertical = 0.0f;  // smoothed keyboard axes
    std::vector<Fed> queue;
    std::vector<Fed> deferred;
    // Entities with an event waiting this frame: later events of theirs wait too, in order.
    std::vector<uint64_t> blocked;
    bool controllerInitTried = false;
    InputDevice lastDevice = InputDevice::None;

    State() {
        const auto& defs = KeyDefs();
        keys.resize(defs.size());
        for (size_t i = 0; i < defs.size(); ++i) keyIndex[defs[i].name] = static_cast<int>(i);
    }
};

State& S();

// Queueing and applying what was fed (Input.cpp).
void Queue(Fed e);
void ApplyOrDefer(const Fed& e, std::vector<Fed>& next);
float ReadAxis(const std::string& name, bool raw);

// Keyboard and mouse (InputKeyboardMouse.cpp).
int FindKey(const std::string& name);
int FindKeyByCode(SDL_Keycode code);
const ButtonState* KeyState(const std::string& name);
// -1, 0 or 1 from two keys each way.
float KeyAxis(const char* negA, const char* negB, const char* posA, const char* posB);
float Smooth(float value, float target, float dt);
Vector2 WindowToPixels(uint32_t windowId, float x, float y);
int MouseButtonIndex(uint8_t sdlButton);

// Game controllers (InputControllers.cpp).
int FindControllerButton(const std::string& name);
int StickAxisIndex(const std::string& name);
ControllerState& Controller(int64_t id);
Vector2 DeadZoned(float x, float y);
void OpenController(int deviceIndex);
void CloseController(int64_t id);
template <class F>
bool AnyController(const std::string& name, F test) {
    InputSystem::EnsureForCurrentWorld();
    int b = FindControllerButton(name);
    if (b < 0) return false;
    for (auto& [id, c] : S().controllers)
        if (test(c.buttons[b])) return true;
    return false;
}


// Touches (InputTouch.cpp).
bool RealTouchDown();
bool ApplyTouch(const Fed& e);

}  // namespace gn::input_detail
