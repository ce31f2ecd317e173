#include "platform/input/Input.h"

#include <SDL.h>

#include <cctype>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"

namespace gn {

namespace {

constexpr int kMouseButtons = 5;
constexpr int kControllerButtons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
constexpr int kControllerAxes = SDL_CONTROLLER_AXIS_MAX;  // LeftX, LeftY, RightX, RightY, triggers
constexpr int64_t kScriptedController = -1;
// Unity's default keyboard axes.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;
// Two taps closer than this in time and space count as a multi-tap.
constexpr double kMultiTapSeconds = 0.5;
constexpr float kMultiTapPixels = 50.0f;

struct KeyDef {
    const char* name;
    SDL_Keycode code;
};

const std::vector<KeyDef>& KeyDefs() {
    static const std::vector<KeyDef> defs = [] {
        std::vector<KeyDef> d;
        static const char* letters[26] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                          "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
        for (int i = 0; i < 26; ++i) d.push_back({letters[i], SDLK_a + i});
        static const char* digits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        for (int i = 0; i < 10; ++i) d.push_back({digits[i], SDLK_0 + i});
        static const char* keypad[10] = {"[0]", "[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]"};
        static const SDL_Keycode keypadCodes[10] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                                    SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
        for (int i = 0; i < 10; ++i) d.push_back({keypad[i], keypadCodes[i]});
        static const char* fkeys[12] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
        static const SDL_Keycode fcodes[12] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                                               SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
        for (int i = 0; i < 12; ++i) d.push_back({fkeys[i], fcodes[i]});
        const KeyDef named[] = {
            {"up", SDLK_UP},
            {"down", SDLK_DOWN},
            {"left", SDLK_LEFT},
            {"right", SDLK_RIGHT},
            {"space", SDLK_SPACE},
            {"escape", SDLK_ESCAPE},
            {"return", SDLK_RETURN},
            {"enter", SDLK_KP_ENTER},
            {"tab", SDLK_TAB},
            {"backspace", SDLK_BACKSPACE},
            {"delete", SDLK_DELETE},
            {"insert", SDLK_INSERT},
            {"home", SDLK_HOME},
            {"end", SDLK_END},
            {"page up", SDLK_PAGEUP},
            {"page down", SDLK_PAGEDOWN},
            {"left shift", SDLK_LSHIFT},
            {"right shift", SDLK_RSHIFT},
            {"left ctrl", SDLK_LCTRL},
            {"right ctrl", SDLK_RCTRL},
            {"left alt", SDLK_LALT},
            {"right alt", SDLK_RALT},
            {"caps lock", SDLK_CAPSLOCK},
            {"-", SDLK_MINUS},
            {"=", SDLK_EQUALS},
            {"[", SDLK_LEFTBRACKET},
            {"]", SDLK_RIGHTBRACKET},
            {";", SDLK_SEMICOLON},
            {"'", SDLK_QUOTE},
            {",", SDLK_COMMA},
            {".", SDLK_PERIOD},
            {"/", SDLK_SLASH},
            {"\\", SDLK_BACKSLASH},
            {"`", SDLK_BACKQUOTE},
            {"[+]", SDLK_KP_PLUS},
            {"[-]", SDLK_KP_MINUS},
            {"[*]", SDLK_KP_MULTIPLY},
            {"[/]", SDLK_KP_DIVIDE},
            {"[.]", SDLK_KP_PERIOD},
        };
        for (const auto& k : named) d.push_back(k);
        return d;
    }();
    return defs;
}

const char* const kControllerButtonNames[kControllerButtons] = {
    "A",         "B",           "X",           "Y",          "Back",         "Guide",  "Start", "LeftStick",
    "RightStick", "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};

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

    State() {
        const auto& defs = KeyDefs();
        keys.resize(defs.size());
        for (size_t i = 0; i < defs.size(); ++i) keyIndex[defs[i].name] = static_cast<int>(i);
    }
};

State& S() {
    static State s;
    return s;
}

std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int FindKey(const std::string& name) {
    State& s = S();
    auto it = s.keyIndex.find(name);
    if (it != s.keyIndex.end()) return it->second;
    it = s.keyIndex.find(Lower(name));
    if (it != s.keyIndex.end()) return it->second;
    if (s.warnedNames.insert(name).second) Log::Warn("input: unknown key name \"{}\"", name);
    return -1;
}

int FindKeyByCode(SDL_Keycode code) {
    static const std::unordered_map<SDL_Keycode, int> byCode = [] {
        std::unordered_map<SDL_Keycode, int> m;
        const auto& defs = KeyDefs();
        for (size_t i = 0; i < defs.size(); ++i) m[defs[i].code] = static_cast<int>(i);
        return m;
    }();
    auto it = byCode.find(code);
    return it == byCode.end() ? -1 : it->second;
}

int FindControllerButton(const std::string& name) {
    for (int i = 0; i < kControllerButtons; ++i)
        if (name == kControllerButtonNames[i]) return i;
    State& s = S();
    if (s.warnedNames.insert(name).second) Log::Warn("input: unknown controller button \"{}\"", name);
    return -1;
}

int StickAxisIndex(const std::string& name) {
    if (name == "LeftStickX") return SDL_CONTROLLER_AXIS_LEFTX;
    if (name == "LeftStickY") return SDL_CONTROLLER_AXIS_LEFTY;
    if (name == "RightStickX") return SDL_CONTROLLER_AXIS_RIGHTX;
    if (name == "RightStickY") return SDL_CONTROLLER_AXIS_RIGHTY;
    if (name == "LeftTrigger") return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    if (name == "RightTrigger") return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    return -1;
}

void Queue(Fed e) {
    InputSystem::EnsureForCurrentWorld();
    S().queue.push_back(std::move(e));
}

uint64_t EntityOf(const Fed& e) {
    switch (e.kind) {
        case Kind::Key: return (1ull << 56) | static_cast<uint32_t>(e.index);
        case Kind::MouseButton: return (2ull << 56) | static_cast<uint32_t>(e.index);
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel:
            return (3ull << 56) | (static_cast<uint64_t>(e.touchSource) << 48) |
                   (static_cast<uint64_t>(e.source) & 0xFFFFFFFFFFFFull);
        case Kind::ControllerButton:
            return (4ull << 56) | ((static_cast<uint64_t>(e.source) & 0xFFFFFFFFull) << 8) |
                   static_cast<uint32_t>(e.index);
        default: return 0;
    }
}

TouchRecord* FindTouch(TouchSource src, int64_t key) {
    for (auto& t : S().touches)
        if (t.source == src && t.key == key) return &t;
    return nullptr;
}

bool RealTouchDown() {
    for (auto& t : S().touches)
        if (t.source != TouchSource::Mouse && !t.endedThisFrame) return true;
    return false;
}

int FreeFingerId() {
    for (int id = 0;; ++id) {
        bool used = false;
        for (auto& t : S().touches) used = used || t.touch.fingerId == id;
        if (!used) return id;
    }
}

void ApplyOrDefer(const Fed& e, std::vector<Fed>& next);

bool ApplyTouch(const Fed& e) {
    State& s = S();
    TouchRecord* r = FindTouch(e.touchSource, e.source);
    switch (e.kind) {
        case Kind::TouchDown: {
            if (r && r->endedThisFrame) return false;  // the same finger again: next frame
            if (r) {
                if (r->beganThisFrame) return false;
                Fed move = e;
                move.kind = Kind::TouchMove;
                return ApplyTouch(move);
            }
            TouchRecord t;
            t.source = e.touchSource;
            t.key = e.source;
            t.touch.fingerId = e.touchSource == TouchSource::Scripted ? static_cast<int>(e.source) : FreeFingerId();
            t.touch.position = e.position;
            t.touch.phase = TouchPhase::Began;
            double now = Time::unscaledTime;
            bool again = now - s.lastTapTime <= kMultiTapSeconds &&
                         Vec2::Distance(e.position, s.lastTapPosition) <= kMultiTapPixels;
            t.touch.tapCount = again ? s.lastTapCount + 1 : 1;
            t.touch.deltaTime = 0.0f;
            t.lastChange = now;
            t.beganThisFrame = t.changedThisFrame = true;
            s.touches.push_back(t);
            return true;
        }
        case Kind::TouchMove: {
            if (!r || r->endedThisFrame) return true;  // nothing down: stray move
            if (r->beganThisFrame) return false;
            Vector2 delta = e.position - r->touch.position;
            if (delta == Vector2(0.0f)) return true;
            r->touch.deltaPosition += delta;
            r->touch.position = e.position;
            r->touch.phase = TouchPhase::Moved;
            r->changedThisFrame = true;
            return true;
        }
        case Kind::TouchUp:
        case Kind::TouchCancel: {
            if (!r || r->endedThisFrame) return true;
            if (r->beganThisFrame) return false;
            if (e.kind == Kind::TouchUp) {
                r->touch.deltaPosition += e.position - r->touch.position;
                r->touch.position = e.position;
                r->touch.phase = TouchPhase::Ended;
                s.lastTapTime = Time::unscaledTime;
                s.lastTapPosition = e.position;
                s.lastTapCount = r->touch.tapCount;
            } else {
                r->touch.phase = TouchPhase::Canceled;
            }
            r->endedThisFrame = r->changedThisFrame = true;
            return true;
        }
        default: return true;
    }
}

ControllerState& Controller(int64_t id) { return S().controllers[id]; }

bool Apply(const Fed& e, std::vector<Fed>& next) {
    State& s = S();
    switch (e.kind) {
        case Kind::Key: return e.index < 0 || s.keys[static_cast<size_t>(e.index)].Apply(e.down);
        case Kind::MouseButton: {
            if (e.index < 0 || e.index >= kMouseButtons) return true;
            bool wasHeld = s.mouse[e.index].held;
            if (!s.mouse[e.index].Apply(e.down)) return false;
            if (e.index == 0 && wasHeld != e.down) {
                Fed t;
                t.touchSource = TouchSource::Mouse;
                t.position = s.mousePosition;
                if (e.down && Input::simulateTouchWithMouse && !RealTouchDown()) {
                    s.mouseTouchActive = true;
                    t.kind = Kind::TouchDown;
                    ApplyOrDefer(t, next);
                } else if (!e.down && s.mouseTouchActive) {
                    s.mouseTouchActive = false;
                    t.kind = Kind::TouchUp;
                    ApplyOrDefer(t, next);
                }
            }
            return true;
        }
        case Kind::MouseMove: {
            s.mouseDelta += e.position - s.mousePosition;
            s.mousePosition = e.position;
            if (s.mouseTouchActive) {
                Fed t;
                t.kind = Kind::TouchMove;
                t.touchSource = TouchSource::Mouse;
                t.position = e.position;
                ApplyOrDefer(t, next);
            }
            return true;
        }
        case Kind::MouseScroll: s.scroll += e.position; return true;
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel: return ApplyTouch(e);
        case Kind::Axis: s.scriptedAxes[e.name] = e.value; return true;
        case Kind::ControllerAxis:
            if (e.index >= 0 && e.index < kControllerAxes) Controller(e.source).axes[e.index] = e.value;
            return true;
        case Kind::ControllerButton:
            return e.index < 0 || e.index >= kControllerButtons ||
                   Controller(e.source).buttons[e.index].Apply(e.down);
        case Kind::ControllerRemoved: {
            auto it = s.controllers.find(e.source);
            if (it == s.controllers.end()) return true;
            // Gone at once: its held buttons read released this frame.
            for (auto& b : it->second.buttons)
                if (b.held) {
                    b.held = false;
                    b.up = true;
                }
            for (float& a : it->second.axes) a = 0.0f;
            it->second.removed = true;
            return true;
        }
        case Kind::ReleaseAll: {
            for (size_t i = 0; i < s.keys.size(); ++i)
                if (s.keys[i].held) ApplyOrDefer(Fed{Kind::Key, static_cast<int>(i), false}, next);
            for (int b = 0; b < kMouseButtons; ++b)
                if (s.mouse[b].held) ApplyOrDefer(Fed{Kind::MouseButton, b, false}, next);
            for (auto& [id, c] : s.controllers)
                for (int b = 0; b < kControllerButtons; ++b)
                    if (c.buttons[b].held) {
                        Fed f{Kind::ControllerButton, b, false};
                        f.source = id;
                        ApplyOrDefer(f, next);
                    }
            std::vector<std::pair<TouchSource, int64_t>> active;
            for (auto& t : s.touches)
                if (!t.endedThisFrame) active.emplace_back(t.source, t.key);
            for (auto& [src, key] : active) {
                Fed f{Kind::TouchCancel};
                f.touchSource = src;
                f.source = key;
                ApplyOrDefer(f, next);
            }
            s.mouseTouchActive = false;
            return true;
        }
    }
    return true;
}

void ApplyOrDefer(const Fed& e, std::vector<Fed>& next) {
    State& s = S();
    uint64_t entity = EntityOf(e);
    bool waiting = entity != 0 && std::find(s.blocked.begin(), s.blocked.end(), entity) != s.blocked.end();
    if (waiting || !Apply(e, next)) {
        if (entity != 0 && !waiting) s.blocked.push_back(entity);
        next.push_back(e);
    }
}

Vector2 DeadZoned(float x, float y) {
    Vector2 v(x, y);
    float m = Vec2::Magnitude(v);
    float dz = std::clamp(Input::controllerDeadZone, 0.0f, 0.99f);
    if (m <= dz) return Vector2(0.0f);
    float scaled = std::min(1.0f, (m - dz) / (1.0f - dz));
    return v * (scaled / m);
}

float Smooth(float value, float target, float dt) {
    if (target != 0.0f) {
        if (value != 0.0f && (value > 0.0f) != (target > 0.0f)) value = 0.0f;  // snap through zero
        return Mathf::MoveTowards(value, target, kAxisSensitivity * dt);
    }
    return Mathf::MoveTowards(value, 0.0f, kAxisGravity * dt);
}

float KeyAxis(const char* negA, const char* negB, const char* posA, const char* posB) {
    State& s = S();
    auto held = [&](const char* n) { return s.keys[static_cast<size_t>(s.keyIndex.at(n))].held; };
    float v = 0.0f;
    if (held(negA) || held(negB)) v -= 1.0f;
    if (held(posA) || held(posB)) v += 1.0f;
    return v;
}

float ScriptedAxis(const std::string& name) {
    auto& m = S().scriptedAxes;
    auto it = m.find(name);
    return it == m.end() ? 0.0f : it->second;
}

float ReadAxis(const std::string& name, bool raw) {
    State& s = S();
    if (name == "Horizontal")
        return std::clamp((raw ? KeyAxis("a", "left", "d", "right") : s.horizontal) + s.leftStick.x +
                              ScriptedAxis(name),
                          -1.0f, 1.0f);
    if (name == "Vertical")
        return std::clamp((raw ? KeyAxis("s", "down", "w", "up") : s.vertical) + s.leftStick.y + ScriptedAxis(name),
                          -1.0f, 1.0f);
    if (name == "LeftStickX") return s.leftStick.x;
    if (name == "LeftStickY") return s.leftStick.y;
    if (name == "RightStickX") return s.rightStick.x;
    if (name == "RightStickY") return s.rightStick.y;
    if (name == "LeftTrigger") return s.leftTrigger;
    if (name == "RightTrigger") return s.rightTrigger;
    if (name == "Mouse X") return s.mouseDelta.x * 0.1f + ScriptedAxis(name);
    if (name == "Mouse Y") return s.mouseDelta.y * 0.1f + ScriptedAxis(name);
    if (name == "Mouse ScrollWheel") return s.scroll.y * 0.1f + ScriptedAxis(name);
    return ScriptedAxis(name);
}

const ButtonState* KeyState(const std::string& name) {
    InputSystem::EnsureForCurrentWorld();
    int i = FindKey(name);
    return i < 0 ? nullptr : &S().keys[static_cast<size_t>(i)];
}

template <class F>
bool AnyController(const std::string& name, F test) {
    InputSystem::EnsureForCurrentWorld();
    int b = FindControllerButton(name);
    if (b < 0) return false;
    for (auto& [id, c] : S().controllers)
        if (test(c.buttons[b])) return true;
    return false;
}

// Window coordinates (points, top-left origin) to our pixels (bottom-left origin).
Vector2 WindowToPixels(uint32_t windowId, float x, float y) {
    float ww = static_cast<float>(Screen::width), wh = static_cast<float>(Screen::height);
    if (SDL_WasInit(SDL_INIT_VIDEO))
        if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
            int iw = 0, ih = 0;
            SDL_GetWindowSize(w, &iw, &ih);
            if (iw > 0 && ih > 0) ww = static_cast<float>(iw), wh = static_cast<float>(ih);
        }
    float sx = static_cast<float>(Screen::width) / ww, sy = static_cast<float>(Screen::height) / wh;
    return {x * sx, static_cast<float>(Screen::height) - y * sy};
}

int MouseButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

void OpenController(int deviceIndex) {
    State& s = S();
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (s.opened.count(id)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Log::Warn("input: cannot open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    s.opened[id] = gc;
    Log::Info("input: game controller connected: {}", SDL_GameControllerName(gc) ? SDL_GameControllerName(gc) : "?");
}

void CloseController(int64_t id) {
    State& s = S();
    auto it = s.opened.find(id);
    if (it != s.opened.end()) {
        SDL_GameControllerClose(it->second);
        s.opened.erase(it);
    }
    Queue(Fed{Kind::ControllerRemoved, 0, false, TouchSource::Scripted, id});
}

}  // namespace

// ------------------------------------------------------------------ reading

bool Input::GetKey(const std::string& name) {
    const ButtonState* k = KeyState(name);
    return k && k->held;
}
bool Input::GetKeyDown(const std::string& name) {
    const ButtonState* k = KeyState(name);
    return k && k->down;
}
bool Input::GetKeyUp(const std::string& name) {
    const ButtonState* k = KeyState(name);
    return k && k->up;
}

bool Input::anyKey() {
    InputSystem::EnsureForCurrentWorld();
    State& s = S();
    for (auto& k : s.keys)
        if (k.held) return true;
    for (auto& m : s.mouse)
        if (m.held) return true;
    return false;
}

bool Input::anyKeyDown() {
    InputSystem::EnsureForCurrentWorld();
    State& s = S();
    for (auto& k : s.keys)
        if (k.down) return true;
    for (auto& m : s.mouse)
        if (m.down) return true;
    return false;
}

int Input::touchCount() {
    InputSystem::EnsureForCurrentWorld();
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    InputSystem::EnsureForCurrentWorld();
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Touch none;
        none.fingerId = -1;
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return t[static_cast<size_t>(index)].touch;
}

Vector3 Input::mousePosition() {
    InputSystem::EnsureForCurrentWorld();
    return Vector3(S().mousePosition, 0.0f);
}

bool Input::GetMouseButton(int button) {
    InputSystem::EnsureForCurrentWorld();
    return button >= 0 && button < kMouseButtons && S().mouse[button].held;
}
bool Input::GetMouseButtonDown(int button) {
    InputSystem::EnsureForCurrentWorld();
    return button >= 0 && button < kMouseButtons && S().mouse[button].down;
}
bool Input::GetMouseButtonUp(int button) {
    InputSystem::EnsureForCurrentWorld();
    return button >= 0 && button < kMouseButtons && S().mouse[button].up;
}

Vector2 Input::mouseScrollDelta() {
    InputSystem::EnsureForCurrentWorld();
    return S().scroll;
}

float Input::GetAxis(const std::string& name) {
    InputSystem::EnsureForCurrentWorld();
    return ReadAxis(name, false);
}
float Input::GetAxisRaw(const std::string& name) {
    InputSystem::EnsureForCurrentWorld();
    return ReadAxis(name, true);
}

bool Input::GetButton(const std::string& b) {
    return AnyController(b, [](const ButtonState& s) { return s.held; });
}
bool Input::GetButtonDown(const std::string& b) {
    return AnyController(b, [](const ButtonState& s) { return s.down; });
}
bool Input::GetButtonUp(const std::string& b) {
    return AnyController(b, [](const ButtonState& s) { return s.up; });
}

int Input::controllerCount() { return static_cast<int>(S().opened.size()); }

// ------------------------------------------------------------------ feeding

void Input::PressKey(const std::string& name) { Queue(Fed{Kind::Key, FindKey(name), true}); }
void Input::ReleaseKey(const std::string& name) { Queue(Fed{Kind::Key, FindKey(name), false}); }

void Input::TouchDown(int fingerId, const Vector2& pixels) {
    Queue(Fed{Kind::TouchDown, 0, false, TouchSource::Scripted, fingerId, pixels});
}
void Input::TouchMove(int fingerId, const Vector2& pixels) {
    Queue(Fed{Kind::TouchMove, 0, false, TouchSource::Scripted, fingerId, pixels});
}
void Input::TouchUp(int fingerId, const Vector2& pixels) {
    Queue(Fed{Kind::TouchUp, 0, false, TouchSource::Scripted, fingerId, pixels});
}
void Input::TouchCancel(int fingerId) { Queue(Fed{Kind::TouchCancel, 0, false, TouchSource::Scripted, fingerId}); }

void Input::MouseMove(const Vector2& pixels) { Queue(Fed{Kind::MouseMove, 0, false, TouchSource::Scripted, 0, pixels}); }
void Input::MouseButton(int button, bool down) { Queue(Fed{Kind::MouseButton, button, down}); }
void Input::MouseScroll(const Vector2& delta) { Queue(Fed{Kind::MouseScroll, 0, false, TouchSource::Scripted, 0, delta}); }

void Input::SetAxis(const std::string& name, float value) {
    int stick = StickAxisIndex(name);
    if (stick >= 0) {
        Fed f{Kind::ControllerAxis, stick, false, TouchSource::Scripted, kScriptedController};
        f.value = value;
        Queue(f);
        return;
    }
    Fed f{Kind::Axis};
    f.name = name;
    f.value = value;
    Queue(f);
}

void Input::ControllerButton(const std::string& name, bool down) {
    Queue(Fed{Kind::ControllerButton, FindControllerButton(name), down, TouchSource::Scripted, kScriptedController});
}

void Input::ReleaseAll() { Queue(Fed{Kind::ReleaseAll}); }

void Input::FeedSdlEvent(const SDL_Event& e) {
    State& s = S();
    // Controllers are opened here, once the window's SDL is up.
    if (!s.controllerInitTried && SDL_WasInit(SDL_INIT_VIDEO)) {
        s.controllerInitTried = true;
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::Warn("input: no game controller support: {}", SDL_GetError());
    }
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            int k = FindKeyByCode(e.key.keysym.sym);
            if (k >= 0) Queue(Fed{Kind::Key, k, e.type == SDL_KEYDOWN});
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // our touches already say it
            Queue(Fed{Kind::MouseMove, 0, false, TouchSource::Scripted, 0,
                      WindowToPixels(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            int b = MouseButtonIndex(e.button.button);
            if (b < 0) return;
            // The press lands where it happened, even without a motion event before it.
            Queue(Fed{Kind::MouseMove, 0, false, TouchSource::Scripted, 0,
                      WindowToPixels(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            Queue(Fed{Kind::MouseButton, b, e.type == SDL_MOUSEBUTTONDOWN});
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Queue(Fed{Kind::MouseScroll, 0, false, TouchSource::Scripted, 0,
                      Vector2(e.wheel.preciseX, e.wheel.preciseY) * flip});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse is simulated our own way
            Kind k = e.type == SDL_FINGERDOWN ? Kind::TouchDown : e.type == SDL_FINGERUP ? Kind::TouchUp : Kind::TouchMove;
            int64_t key = static_cast<int64_t>(e.tfinger.fingerId) ^ (static_cast<int64_t>(e.tfinger.touchId) * 1000003);
            Vector2 p(e.tfinger.x * static_cast<float>(Screen::width), (1.0f - e.tfinger.y) * static_cast<float>(Screen::height));
            Queue(Fed{k, 0, false, TouchSource::Sdl, key, p});
            return;
        }
        case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); return;
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); return;
        case SDL_CONTROLLERAXISMOTION: {
            int axis = e.caxis.axis;
            if (axis < 0 || axis >= kControllerAxes) return;
            float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;  // SDL's Y is down
            Fed f{Kind::ControllerAxis, axis, false, TouchSource::Scripted, e.caxis.which};
            f.value = v;
            Queue(f);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Queue(Fed{Kind::ControllerButton, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN,
                      TouchSource::Scripted, e.cbutton.which});
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            return;
        default: return;
    }
}

// ------------------------------------------------------------------ frame

void Input::BeginFrame() {
    State& s = S();
    for (auto& k : s.keys) k.NewFrame();
    for (auto& m : s.mouse) m.NewFrame();
    for (auto it = s.controllers.begin(); it != s.controllers.end();) {
        if (it->second.removed) {
            it = s.controllers.erase(it);
            continue;
        }
        for (auto& b : it->second.buttons) b.NewFrame();
        ++it;
    }
    std::erase_if(s.touches, [](const TouchRecord& t) { return t.endedThisFrame; });
    for (auto& t : s.touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = Vector2(0.0f);
        t.beganThisFrame = t.changedThisFrame = false;
    }
    s.mouseDelta = Vector2(0.0f);
    s.scroll = Vector2(0.0f);
    s.blocked.clear();

    std::vector<Fed> work = std::move(s.deferred);
    s.deferred.clear();
    work.insert(work.end(), std::make_move_iterator(s.queue.begin()), std::make_move_iterator(s.queue.end()));
    s.queue.clear();
    std::vector<Fed> next;
    for (const Fed& e : work) ApplyOrDefer(e, next);
    s.deferred = std::move(next);

    double now = Time::unscaledTime;
    for (auto& t : s.touches)
        if (t.changedThisFrame && !t.beganThisFrame) {
            t.touch.deltaTime = static_cast<float>(now - t.lastChange);
            t.lastChange = now;
        }

    Vector2 left(0.0f), right(0.0f);
    float lt = 0.0f, rt = 0.0f;
    for (auto& [id, c] : s.controllers) {
        left += DeadZoned(c.axes[SDL_CONTROLLER_AXIS_LEFTX], c.axes[SDL_CONTROLLER_AXIS_LEFTY]);
        right += DeadZoned(c.axes[SDL_CONTROLLER_AXIS_RIGHTX], c.axes[SDL_CONTROLLER_AXIS_RIGHTY]);
        lt = std::max(lt, c.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT]);
        rt = std::max(rt, c.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]);
    }
    s.leftStick = glm::clamp(left, Vector2(-1.0f), Vector2(1.0f));
    s.rightStick = glm::clamp(right, Vector2(-1.0f), Vector2(1.0f));
    s.leftTrigger = std::clamp(lt, 0.0f, 1.0f);
    s.rightTrigger = std::clamp(rt, 0.0f, 1.0f);

    float dt = Time::unscaledDeltaTime;
    s.horizontal = Smooth(s.horizontal, KeyAxis("a", "left", "d", "right"), dt);
    s.vertical = Smooth(s.vertical, KeyAxis("s", "down", "w", "up"), dt);
}

void Input::ResetAll() {
    State& s = S();
    for (auto& k : s.keys) k = ButtonState{};
    for (auto& m : s.mouse) m = ButtonState{};
    s.mousePosition = s.mouseDelta = s.scroll = Vector2(0.0f);
    s.mouseTouchActive = false;
    s.touches.clear();
    s.lastTapTime = -1e9;
    s.lastTapCount = 0;
    s.controllers.clear();
    s.scriptedAxes.clear();
    s.leftStick = s.rightStick = Vector2(0.0f);
    s.leftTrigger = s.rightTrigger = 0.0f;
    s.horizontal = s.vertical = 0.0f;
    s.queue.clear();
    s.deferred.clear();
    s.blocked.clear();
}

}  // namespace gn
