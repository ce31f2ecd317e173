/*
 * Turns SDL events and other fed input into state that holds still for a frame. FeedSdlEvent
 * translates an event into a Fed record and queues it; BeginFrame then clears last frame's edges,
 * replays deferred and queued records through ApplyOrDefer, and derives sticks, triggers and
 * smoothed axes, which ReadAxis combines on request. A record that cannot take effect this frame
 * waits for the next, and later ones for the same button or touch wait behind it. Everything lives
 * in one shared State, so BeginFrame has to run before the frame's readers.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/InputInternal.h"

namespace gn {

namespace input_detail {

// Built on first use and shared by the whole process, so it carries over from one World to the
// next unless ResetAll clears it.
State& S() {
    static State s;
    return s;
}

void Queue(Fed e) {
    InputSystem::EnsureForCurrentWorld();
    S().queue.push_back(std::move(e));
}

// Names the thing whose events must stay in order. The kind sits in the top byte, so a key and a
// mouse button with the same index differ: key 5 is 0x0100000000000005, and button 3 of controller
// 2 is 0x0400000000000203. All phases of a touch share one value, so a move cannot pass its own
// deferred press.
uint64_t EntityOf(const Fed& e) {
    switch (e.kind) {
        case Kind::Key: return (1ull << 56) | static_cast<uint32_t>(e.index);
        case Kind::MouseButton: return (2ull << 56) | static_cast<uint32_t>(e.index);
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel:
            // The touch source takes the bits from 48 up, so the key is cut to its low 48 bits to
            // leave room.
            return (3ull << 56) | (static_cast<uint64_t>(e.touchSource) << 48) |
                   (static_cast<uint64_t>(e.source) & 0xFFFFFFFFFFFFull);
        case Kind::ControllerButton:
            return (4ull << 56) | ((static_cast<uint64_t>(e.source) & 0xFFFFFFFFull) << 8) |
                   static_cast<uint32_t>(e.index);
        // Zero means no ordering: motion, scroll, text and axis values never wait behind another
        // record.
        default: return 0;
    }
}

// Presses count and releases do not, so letting go of a key after touching the screen does not
// switch the device back. Plain mouse motion does not count either.
void NoteDevice(const Fed& e) {
    InputDevice& d = S().lastDevice;
    switch (e.kind) {
        case Kind::Key:
            if (e.down && e.index >= 0) d = InputDevice::Keyboard;
            break;
        case Kind::MouseButton:
            if (e.down) d = InputDevice::Mouse;
            break;
        case Kind::TouchDown:
            // The mouse's own stand-in touch keeps the mouse as the device.
            if (e.touchSource != TouchSource::Mouse) d = InputDevice::Touch;
            break;
        case Kind::ControllerButton:
            if (e.down) d = InputDevice::Controller;
            break;
        case Kind::ControllerAxis:
            // A stick resting slightly off centre must not take over as the last used device.
            if (std::abs(e.value) > Input::controllerDeadZone) d = InputDevice::Controller;
            break;
        default: break;
    }
}

// True means the record is used up, which includes records dropped for a bad index; false asks
// ApplyOrDefer to keep it for the next frame. Touches and releases generated along the way go
// through ApplyOrDefer too, and land in next if they must wait.
bool Apply(const Fed& e, std::vector<Fed>& next) {
    State& s = S();
    NoteDevice(e);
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
            // Adds up over the frame: moves from x 100 to 104 and then to 110 give 4 + 6 = 10. The
            // old position is needed for this, so it is overwritten afterwards.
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
        case Kind::Text: s.typed += e.name; return true;
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel: return ApplyTouch(e);
        // BeginFrame does not clear this value: it holds until it is fed again or ResetAll runs.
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
            // The entry stays for the rest of this frame so the up edges can be read; the next
            // BeginFrame erases it.
            it->second.removed = true;
            return true;
        }
        // Feeds an ordinary release for whatever is held, so a button that cannot change again
        // this frame is released on the next one.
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
            // Listed first, so the loop over s.touches has ended before the cancels are applied.
            std::vector<std::pair<TouchSource, int64_t>> active;
            for (auto& t : s.touches)
                if (!t.endedThisFrame) active.emplace_back(t.source, t.key);
            for (auto& [src, key] : active) {
                Fed f{Kind::TouchCancel};
                f.touchSource = src;
                f.source = key;
                ApplyOrDefer(f, next);
            }
            // If the left button's release was deferred above, it arrives after the touch has been
            // cancelled; with the flag cleared it sends no further TouchUp.
            s.mouseTouchActive = false;
            return true;
        }
    }
    return true;
}

// Keeps the order of events per entity. If a key's release is refused, its entity is blocked, and
// a second press in the same batch is put behind the release without being tried. Next frame both
// are replayed in that order.
void ApplyOrDefer(const Fed& e, std::vector<Fed>& next) {
    State& s = S();
    uint64_t entity = EntityOf(e);
    bool waiting = entity != 0 && std::find(s.blocked.begin(), s.blocked.end(), entity) != s.blocked.end();
    if (waiting || !Apply(e, next)) {
        if (entity != 0 && !waiting) s.blocked.push_back(entity);
        next.push_back(e);
    }
}

float ScriptedAxis(const std::string& name) {
    auto& m = S().scriptedAxes;
    auto it = m.find(name);
    return it == m.end() ? 0.0f : it->second;
}

// The keyboard part is smoothed unless raw is set; stick and scripted values are the same either
// way. Sources add up before the clamp, so a full key and a stick at 0.5 give 1.5, read as 1.
// Mouse axes are not clamped: 30 pixels of motion read as 3. An unknown name gives its scripted
// value, or 0 if none was fed.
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

}  // namespace input_detail

using namespace input_detail;

// ------------------------------------------------------------------ reading

float Input::GetAxis(const std::string& name) {
    InputSystem::EnsureForCurrentWorld();
    return ReadAxis(name, false);
}

float Input::GetAxisRaw(const std::string& name) {
    InputSystem::EnsureForCurrentWorld();
    return ReadAxis(name, true);
}

// ------------------------------------------------------------------ feeding

void Input::FeedSdlEvent(const SDL_Event& e) {
    State& s = S();
    // Controllers are opened here, once the window's SDL is up.
    if (!s.controllerInitTried && SDL_WasInit(SDL_INIT_VIDEO)) {
        // Set before the attempt, so a failure is logged once and not repeated with each event.
        s.controllerInitTried = true;
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::Warn("input: no game controller support: {}", SDL_GetError());
        // The player's extra mappings come before any controller is opened (SDL announces
        // the connected ones as events after this).
        else
            LoadControllerMappings(Files::Join(Files::ConfigPath(), "gamecontrollerdb.txt"));
    }
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats sent while a key is held are not new presses.
            if (e.key.repeat) return;
            int k = FindKeyByCode(e.key.keysym.sym);
            if (k >= 0) Queue(Fed{Kind::Key, k, e.type == SDL_KEYDOWN});
            return;
        }
        case SDL_TEXTINPUT: {
            Fed f{Kind::Text};
            f.name = e.text.text;
            Queue(std::move(f));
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
            // SDL reports reversed amounts for a flipped wheel, so they are negated back.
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
            // Mixing in the device id keeps equal finger ids on two touch devices apart: finger 3
            // gives 3 on device 0 and 1000000 on device 1. Press, move and release of one finger
            // compute the same key, which ties them together.
            int64_t key = static_cast<int64_t>(e.tfinger.fingerId) ^ (static_cast<int64_t>(e.tfinger.touchId) * 1000003);
            // SDL gives finger positions as fractions from the top left, while positions here are
            // pixels with Y up: 0.25 on a screen 1000 high becomes 750.
            Vector2 p(e.tfinger.x * static_cast<float>(Screen::width), (1.0f - e.tfinger.y) * static_cast<float>(Screen::height));
            Queue(Fed{k, 0, false, TouchSource::Sdl, key, p});
            return;
        }
        // SDL passes a device index when a controller is added but an instance id when it is
        // removed, so these two numbers cannot be compared.
        case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); return;
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); return;
        case SDL_CONTROLLERAXISMOTION: {
            int axis = e.caxis.axis;
            if (axis < 0 || axis >= kControllerAxes) return;
            // The range runs from -32768 to 32767, so the lowest value would fall just below -1
            // without the clamp. A stick pushed fully up reads about -1 here and 1 after the sign
            // change.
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
            // Key releases go to the window that has the focus, so keys held at this moment could
            // otherwise stay down.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            return;
        default: return;
    }
}

// ------------------------------------------------------------------ frame

void Input::BeginFrame() {
    // The order matters: old edges are cleared first, then events make new ones, then the derived
    // values are computed from the result.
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
    // An ended touch has been readable for one frame by now.
    std::erase_if(s.touches, [](const TouchRecord& t) { return t.endedThisFrame; });
    for (auto& t : s.touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = Vector2(0.0f);
        t.beganThisFrame = t.changedThisFrame = false;
    }
    s.mouseDelta = Vector2(0.0f);
    s.scroll = Vector2(0.0f);
    s.typed.clear();
    // Unblocks the entities, so that deferred records get another try below.
    s.blocked.clear();

    // Deferred records are older than anything in the queue, so they go first.
    std::vector<Fed> work = std::move(s.deferred);
    s.deferred.clear();
    work.insert(work.end(), std::make_move_iterator(s.queue.begin()), std::make_move_iterator(s.queue.end()));
    s.queue.clear();
    // New deferrals go to a separate list, so work does not change while it is being walked, and a
    // record is tried at most once per frame.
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
    // Several controllers act as one: sticks are added after their dead zones, so 0.7 and 0.6 end
    // up clamped to 1, while for triggers the stronger pull wins.
    for (auto& [id, c] : s.controllers) {
        left += DeadZoned(c.axes[SDL_CONTROLLER_AXIS_LEFTX], c.axes[SDL_CONTROLLER_AXIS_LEFTY]);
        right += DeadZoned(c.axes[SDL_CONTROLLER_AXIS_RIGHTX], c.axes[SDL_CONTROLLER_AXIS_RIGHTY]);
        lt = std::max(lt, c.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT]);
        rt = std::max(rt, c.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]);
    }
    // Clamped per component, so a diagonal may be longer than 1.
    s.leftStick = glm::clamp(left, Vector2(-1.0f), Vector2(1.0f));
    s.rightStick = glm::clamp(right, Vector2(-1.0f), Vector2(1.0f));
    s.leftTrigger = std::clamp(lt, 0.0f, 1.0f);
    s.rightTrigger = std::clamp(rt, 0.0f, 1.0f);

    float dt = Time::unscaledDeltaTime;
    // Smoothing advances here and not in ReadAxis, so reading an axis several times in a frame
    // returns the same value. The unscaled delta keeps it independent of the time scale.
    s.horizontal = Smooth(s.horizontal, KeyAxis("a", "left", "d", "right"), dt);
    s.vertical = Smooth(s.vertical, KeyAxis("s", "down", "w", "up"), dt);
}

InputDevice Input::LastUsedDevice() {
    InputSystem::EnsureForCurrentWorld();
    return S().lastDevice;
}

// Held buttons go back to their initial state without an up edge, and waiting records are dropped.
// controllerInitTried is left alone, so the controller setup in FeedSdlEvent does not run a second
// time.
void Input::ResetAll() {
    State& s = S();
    for (auto& k : s.keys) k = ButtonState{};
    for (auto& m : s.mouse) m = ButtonState{};
    s.mousePosition = s.mouseDelta = s.scroll = Vector2(0.0f);
    s.mouseTouchActive = false;
    s.touches.clear();
    // Far in the past, so the next tap is not taken as following an earlier one.
    s.lastTapTime = -1e9;
    s.lastTapCount = 0;
    s.controllers.clear();
    s.scriptedAxes.clear();
    s.leftStick = s.rightStick = Vector2(0.0f);
    s.leftTrigger = s.rightTrigger = 0.0f;
    s.horizontal = s.vertical = 0.0f;
    s.lastDevice = InputDevice::None;
    s.queue.clear();
    s.deferred.clear();
    s.blocked.clear();
}

}  // namespace gn
