// Keyboard and mouse: key names, reading keys and buttons, the mouse position.
#include <cctype>

#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputInternal.h"

namespace gn {

namespace input_detail {

// A key's position in this table is its index everywhere else: State sizes keys and fills keyIndex
// from it, and FindKeyByCode and KeyDownThisFrame use the same numbers. The groups start at 0 for
// letters, 26 for digits, 36 for the keypad, 46 for function keys and 58 for the named keys. Names
// must be lower case, because FindKey lowers a name before its second lookup.
const std::vector<KeyDef>& KeyDefs() {
    static const std::vector<KeyDef> defs = [] {
        std::vector<KeyDef> d;
        static const char* letters[26] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                          "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
        // SDL's letter codes follow one another as in ASCII, and so do the digit codes below.
        for (int i = 0; i < 26; ++i) d.push_back({letters[i], SDLK_a + i});
        static const char* digits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        for (int i = 0; i < 10; ++i) d.push_back({digits[i], SDLK_0 + i});
        static const char* keypad[10] = {"[0]", "[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]"};
        // Listed one by one because SDL places keypad 0 after keypad 9, so adding i to SDLK_KP_0
        // would give wrong keys.
        static const SDL_Keycode keypadCodes[10] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                                    SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
        for (int i = 0; i < 10; ++i) d.push_back({keypad[i], keypadCodes[i]});
        static const char* fkeys[12] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
        static const SDL_Keycode fcodes[12] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                                               SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
        for (int i = 0; i < 12; ++i) d.push_back({fkeys[i], fcodes[i]});
        // "return" is the main Enter key and "enter" the one on the keypad; they are separate keys
        // with separate states.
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

std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int FindKey(const std::string& name) {
    State& s = S();
    // The exact name is tried first, so the usual lower-case request needs no copied string.
    auto it = s.keyIndex.find(name);
    if (it != s.keyIndex.end()) return it->second;
    it = s.keyIndex.find(Lower(name));
    if (it != s.keyIndex.end()) return it->second;
    if (s.warnedNames.insert(name).second) Log::Warn("input: unknown key name \"{}\"", name);
    return -1;
}

// Gives -1 without a warning for a key outside the table, which a real keyboard can well send.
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

// Null for an unknown name, so callers test it before reading a flag. The pointer leads into the
// shared state and is meant for immediate use.
const ButtonState* KeyState(const std::string& name) {
    InputSystem::EnsureForCurrentWorld();
    int i = FindKey(name);
    return i < 0 ? nullptr : &S().keys[static_cast<size_t>(i)];
}

// Names must be spelled exactly as in KeyDefs, since at() throws on any other. Two keys of one
// direction count once, and opposite directions cancel: "a" with "left" gives -1, "a" with "right"
// gives 0.
float KeyAxis(const char* negA, const char* negB, const char* posA, const char* posB) {
    State& s = S();
    auto held = [&](const char* n) { return s.keys[static_cast<size_t>(s.keyIndex.at(n))].held; };
    float v = 0.0f;
    if (held(negA) || held(negB)) v -= 1.0f;
    if (held(posA) || held(posB)) v += 1.0f;
    return v;
}

// At 60 frames per second a step is 3 / 60 = 0.05, so a held key takes 20 frames from 0 to 1, and
// a released one as long to return.
float Smooth(float value, float target, float dt) {
    if (target != 0.0f) {
        // A reversal skips the way back: at 0.6 with target -1, the next value is -0.05 instead of
        // 0.55.
        if (value != 0.0f && (value > 0.0f) != (target > 0.0f)) value = 0.0f;  // snap through zero
        return Mathf::MoveTowards(value, target, kAxisSensitivity * dt);
    }
    return Mathf::MoveTowards(value, 0.0f, kAxisGravity * dt);
}

// Window coordinates (points, top-left origin) to our pixels (bottom-left origin).
Vector2 WindowToPixels(uint32_t windowId, float x, float y) {
    // Starting from the screen size makes the scale 1 when there is no video or no such window, so
    // scripted positions pass with only y flipped.
    float ww = static_cast<float>(Screen::width), wh = static_cast<float>(Screen::height);
    if (SDL_WasInit(SDL_INIT_VIDEO))
        if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
            int iw = 0, ih = 0;
            SDL_GetWindowSize(w, &iw, &ih);
            // A window reporting no size keeps the fallback, which avoids a division by zero
            // below.
            if (iw > 0 && ih > 0) ww = static_cast<float>(iw), wh = static_cast<float>(ih);
        }
    // For an 800x600 window over a 1600x1200 screen both factors are 2, so window point (100, 50)
    // becomes pixel (200, 1100).
    float sx = static_cast<float>(Screen::width) / ww, sy = static_cast<float>(Screen::height) / wh;
    return {x * sx, static_cast<float>(Screen::height) - y * sy};
}

// SDL numbers the middle button before the right one, while Input has right as 1 and middle as 2,
// so the value cannot simply be shifted. Every index returned other than -1 fits the mouse array
// of kMouseButtons entries.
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

}  // namespace input_detail

using namespace input_detail;

// Requests follow the player's bindings; an action left without a key reads false.
bool Input::GetKey(const std::string& name) {
    // The test for empty comes before the raw read, which would otherwise log an empty name as
    // unknown.
    const std::string& bound = InputBindings::ResolveKey(name);
    return !bound.empty() && GetRawKey(bound);
}

bool Input::GetKeyDown(const std::string& name) {
    const std::string& bound = InputBindings::ResolveKey(name);
    return !bound.empty() && GetRawKeyDown(bound);
}

bool Input::GetKeyUp(const std::string& name) {
    const std::string& bound = InputBindings::ResolveKey(name);
    return !bound.empty() && GetRawKeyUp(bound);
}

bool Input::GetRawKey(const std::string& name) {
    const ButtonState* k = KeyState(name);
    return k && k->held;
}

bool Input::GetRawKeyDown(const std::string& name) {
    const ButtonState* k = KeyState(name);
    return k && k->down;
}

bool Input::GetRawKeyUp(const std::string& name) {
    const ButtonState* k = KeyState(name);
    return k && k->up;
}

// Refers to the shared state, so a caller that needs the text beyond this frame must copy it.
const std::string& Input::InputString() {
    InputSystem::EnsureForCurrentWorld();
    return S().typed;
}

std::string Input::KeyDownThisFrame() {
    InputSystem::EnsureForCurrentWorld();
    const auto& defs = KeyDefs();
    State& s = S();
    // If several keys went down together, the first in table order is returned: "a" before
    // "space". The name may be one that TryBindKey refuses, such as "tab".
    for (size_t i = 0; i < s.keys.size() && i < defs.size(); ++i)
        if (s.keys[i].down) return defs[i].name;
    return {};
}

namespace {
// Whether any key or mouse button has the given flag set (held, down this frame...).
bool AnyButton(bool ButtonState::*flag) {
    InputSystem::EnsureForCurrentWorld();
    State& s = S();
    // Looks at physical keys and mouse buttons, whatever the bindings say; controller buttons do
    // not count.
    for (auto& k : s.keys)
        if (k.*flag) return true;
    for (auto& m : s.mouse)
        if (m.*flag) return true;
    return false;
}
}  // namespace

bool Input::AnyKey() { return AnyButton(&ButtonState::held); }

bool Input::AnyKeyDown() { return AnyButton(&ButtonState::down); }

Vector3 Input::MousePosition() {
    InputSystem::EnsureForCurrentWorld();
    // The z part is always 0.
    return Vector3(S().mousePosition, 0.0f);
}

bool Input::GetMouseButton(int button) {
    InputSystem::EnsureForCurrentWorld();
    // The range is checked before the array is indexed, so -1 or 5 reads false.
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

Vector2 Input::MouseScrollDelta() {
    InputSystem::EnsureForCurrentWorld();
    return S().scroll;
}

}  // namespace gn
