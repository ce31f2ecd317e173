// Game controllers: opening and closing them through SDL, buttons by name, sticks.
#include <algorithm>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputInternal.h"

namespace gn {

namespace input_detail {

// The order is that of SDL's button enum, so an index here is also the SDL button value ("A" is 0,
// "DPadRight" is 14). Reordering the names would make them read the wrong buttons.
const char* const kControllerButtonNames[kControllerButtons] = {
    "A",         "B",           "X",           "Y",          "Back",         "Guide",  "Start", "LeftStick",
    "RightStick", "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};

int FindControllerButton(const std::string& name) {
    for (int i = 0; i < kControllerButtons; ++i)
        if (name == kControllerButtonNames[i]) return i;
    State& s = S();
    // insert reports true just the first time, so a name polled every frame is logged once.
    if (s.warnedNames.insert(name).second) Log::Warn("input: unknown controller button \"{}\"", name);
    return -1;
}

// Test the result against -1, not for truth: the left stick's X axis is 0. Other names are not
// logged here, since scripted axes may have any name.
int StickAxisIndex(const std::string& name) {
    if (name == "LeftStickX") return SDL_CONTROLLER_AXIS_LEFTX;
    if (name == "LeftStickY") return SDL_CONTROLLER_AXIS_LEFTY;
    if (name == "RightStickX") return SDL_CONTROLLER_AXIS_RIGHTX;
    if (name == "RightStickY") return SDL_CONTROLLER_AXIS_RIGHTY;
    if (name == "LeftTrigger") return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    if (name == "RightTrigger") return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    return -1;
}

// Creates a blank state for a new id. References into the map survive the adding of other
// controllers.
ControllerState& Controller(int64_t id) { return S().controllers[id]; }

// Works on the stick's length, not on each axis, so the direction is kept. With a dead zone of
// 0.2, (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5, and a corner reading of (1, 1) is held to length 1,
// about (0.71, 0.71).
Vector2 DeadZoned(float x, float y) {
    Vector2 v(x, y);
    float m = Vec2::Magnitude(v);
    // The upper limit keeps 1 - dz above zero for the division below.
    float dz = std::clamp(Input::controllerDeadZone, 0.0f, 0.99f);
    // With a dead zone of 0 this still catches a centred stick, which would otherwise divide by a
    // length of 0.
    if (m <= dz) return Vector2(0.0f);
    float scaled = std::min(1.0f, (m - dz) / (1.0f - dz));
    return v * (scaled / m);
}

void OpenController(int deviceIndex) {
    State& s = S();
    if (!SDL_IsGameController(deviceIndex)) return;
    // A device index shifts as devices come and go, while the instance id stays with the device
    // until it is unplugged. The maps are therefore keyed by the id, and a device announced twice
    // is opened once.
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
    // The handle is closed at once, but the controller's button and axis state is left to the
    // queued event, which takes its turn after the input fed before it.
    Queue(Fed{Kind::ControllerRemoved, 0, false, TouchSource::Scripted, id});
}

}  // namespace input_detail

using namespace input_detail;

// Requests follow the player's bindings; an action left without a button reads false.
bool Input::GetButton(const std::string& b) {
    const std::string& bound = InputBindings::ResolveButton(b);
    return !bound.empty() && GetRawButton(bound);
}

bool Input::GetButtonDown(const std::string& b) {
    const std::string& bound = InputBindings::ResolveButton(b);
    return !bound.empty() && GetRawButtonDown(bound);
}

bool Input::GetButtonUp(const std::string& b) {
    const std::string& bound = InputBindings::ResolveButton(b);
    return !bound.empty() && GetRawButtonUp(bound);
}

bool Input::GetRawButton(const std::string& b) {
    return AnyController(b, [](const ButtonState& s) { return s.held; });
}

bool Input::GetRawButtonDown(const std::string& b) {
    return AnyController(b, [](const ButtonState& s) { return s.down; });
}

bool Input::GetRawButtonUp(const std::string& b) {
    return AnyController(b, [](const ButtonState& s) { return s.up; });
}

std::string Input::ButtonDownThisFrame() {
    InputSystem::EnsureForCurrentWorld();
    // With several presses in one frame the lowest controller id wins, then the lowest button
    // index. The scripted controller has id -1 and so comes before real ones.
    for (auto& [id, c] : S().controllers)
        for (int i = 0; i < kControllerButtons; ++i)
            if (c.buttons[i].down) return kControllerButtonNames[i];
    return {};
}

bool Input::LoadControllerMappings(const std::string& file) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return false;
    if (!Files::EntryExists(file)) return false;  // no file: nothing to add
    // The player's file: read as settings are (a regular file of bounded size, no FIFO).
    std::string error;
    std::optional<std::string> text = Files::ReadUserText(file, Files::MaxUserFileBytes, &error);
    if (!text) {
        Log::Warn("input: controller mappings ignored: {}", error);
        return false;
    }
    // SDL reads straight from this memory without copying it, so text must outlive rw.
    SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
    if (!rw) return false;
    // The 1 makes SDL close rw itself, on failure too, so no path below frees it.
    int added = SDL_GameControllerAddMappingsFromRW(rw, 1);
    if (added < 0) {
        Log::Warn("input: {}: controller mappings ignored: {}", file, SDL_GetError());
        return false;
    }
    if (added == 0) {
        Log::Warn("input: {}: no usable controller mapping in it; ignored", file);
        return false;
    }
    Log::Info("input: {} controller mapping(s) read from {}", added, file);
    return true;
}

// Counts open SDL handles, so the scripted controller is not included.
int Input::ControllerCount() { return static_cast<int>(S().opened.size()); }

}  // namespace gn
