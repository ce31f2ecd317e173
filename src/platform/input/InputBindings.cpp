/*
 * Keeps the player's overrides in two maps from action to key and action to button, and derives
 * from them two lookup maps from default name to bound name. Input's queries go through the lookup
 * maps, so a change to the overrides takes effect there only once Rebuild has run. The first query
 * or bind loads the settings store. A bind passes the name check and the conflict check before it
 * touches the maps, then updates the store, rebuilds and tells the listeners, in that order.
 */
#include "platform/input/InputBindings.h"

#include <map>

#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/input/InputInternal.h"

namespace gn {

namespace {

const std::string kKeyPrefix = "KeyBinding.";
const std::string kButtonPrefix = "ButtonBinding.";

// An action missing from keys or buttons is at its default. keyOf and buttonOf hold nothing of
// their own: Rebuild refills them from the other two.
struct Bound {
    std::map<std::string, std::string> keys;     // action -> key
    std::map<std::string, std::string> buttons;  // action -> button
    std::map<std::string, std::string> keyOf;    // default key -> bound key
    std::map<std::string, std::string> buttonOf;
    bool loaded = false;
};
Bound& B() {
    static Bound b;
    return b;
}

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Enter and Tab drive every window (FocusNavigator); an action on them would fire as the
// player steps through a menu.
bool IsKeyName(const std::string& k) {
    std::string l = Lower(k);
    if (l == "return" || l == "enter" || l == "tab") return false;
    return !k.empty() && input_detail::S().keyIndex.count(l) > 0;
}
// Unlike key names, button names must match in case: "X" is a button, "x" is not.
bool IsButtonName(const std::string& b) {
    for (int i = 0; i < input_detail::kControllerButtons; ++i)
        if (b == input_detail::kControllerButtonNames[i]) return true;
    return false;
}

// With Shoot bound to "left ctrl", keyOf["space"] becomes "left ctrl", so code asking for "space"
// reads that key. This relies on each default belonging to a single action; with a shared default,
// the later action in the table would overwrite the earlier one's entry.
void Rebuild() {
    Bound& b = B();
    b.keyOf.clear();
    b.buttonOf.clear();
    for (const BindableAction& a : InputBindings::Actions()) {
        if (!a.defaultKey.empty()) b.keyOf[a.defaultKey] = b.keys.count(a.name) ? b.keys[a.name] : a.defaultKey;
        if (!a.defaultButton.empty())
            b.buttonOf[a.defaultButton] = b.buttons.count(a.name) ? b.buttons[a.name] : a.defaultButton;
    }
}

void EnsureLoaded() {
    if (!B().loaded) InputBindings::Load();
}

// The action (other than `except`) holding this name, or null.
const BindableAction* Holder(bool key, const std::string& name, const std::string& except) {
    // Asks Key and Button instead of the maps, so keys held merely by default count too: "w" is
    // refused for Shoot while MoveUp still has its default.
    for (const BindableAction& a : InputBindings::Actions()) {
        if (a.name == except) continue;
        std::string current = key ? InputBindings::Key(a.name) : InputBindings::Button(a.name);
        if (!current.empty() && (key ? Lower(current) == Lower(name) : current == name)) return &a;
    }
    return nullptr;
}

bool TryBind(bool key, const std::string& action, const std::string& name, std::string* conflict, bool store) {
    EnsureLoaded();
    // Cleared first, so after a failure a non-empty conflict means the name is taken, and an empty
    // one means the action or name is not usable.
    if (conflict) conflict->clear();
    const BindableAction* a = InputBindings::FindAction(action);
    if (!a || (key ? a->defaultKey.empty() : a->defaultButton.empty())) return false;
    if (key ? !IsKeyName(name) : !IsButtonName(name)) return false;
    std::string bound = key ? Lower(name) : name;
    if (const BindableAction* other = Holder(key, bound, action)) {
        if (conflict) *conflict = other->name;
        return false;
    }
    (key ? B().keys : B().buttons)[action] = bound;
    if (store) {
        const std::string& def = key ? a->defaultKey : a->defaultButton;
        std::string settingsKey = (key ? kKeyPrefix : kButtonPrefix) + action;
        // A default is not stored: binding Shoot back to "space" removes "KeyBinding.Shoot".
        if (bound == def) Settings::DeleteKey(settingsKey);
        else Settings::SetString(settingsKey, bound);
        // Before the event, so that listeners who resolve a key already get the new one.
        Rebuild();
        InputBindings::OnBindingsChanged.Invoke();
    }
    return true;
}

}  // namespace

// Built once and constant, so the pointers FindAction and Holder return into it stay valid.
const std::vector<BindableAction>& InputBindings::Actions() {
    // Every control the game reads, by the key and button it was written against.
    static const std::vector<BindableAction> actions = {
        {"MoveUp", "w", ""},          {"MoveDown", "s", ""},        {"MoveLeft", "a", ""},
        {"MoveRight", "d", ""},       {"AimUp", "up", ""},          {"AimDown", "down", ""},
        {"AimLeft", "left", ""},      {"AimRight", "right", ""},    {"Shoot", "space", ""},
        {"PlantBomb", "e", "X"},      {"Interact", "f", "Y"},       {"Pause", "escape", "Start"},
        {"NextWeapon", "", "RightShoulder"}, {"PreviousWeapon", "", "LeftShoulder"},
        {"Weapon1", "1", ""},         {"Weapon2", "2", ""},         {"Weapon3", "3", ""},
        {"Weapon4", "4", ""},         {"Weapon5", "5", ""},
    };
    return actions;
}

const BindableAction* InputBindings::FindAction(const std::string& action) {
    for (const BindableAction& a : Actions())
        if (a.name == action) return &a;
    return nullptr;
}

std::string InputBindings::Key(const std::string& action) {
    EnsureLoaded();
    auto it = B().keys.find(action);
    if (it != B().keys.end()) return it->second;
    const BindableAction* a = FindAction(action);
    return a ? a->defaultKey : std::string();
}

std::string InputBindings::Button(const std::string& action) {
    EnsureLoaded();
    auto it = B().buttons.find(action);
    if (it != B().buttons.end()) return it->second;
    const BindableAction* a = FindAction(action);
    return a ? a->defaultButton : std::string();
}

// The result refers either to the argument or to an entry of keyOf, which the next Rebuild clears.
// Use it at once or copy it, above all when the argument is a temporary.
const std::string& InputBindings::ResolveKey(const std::string& requested) {
    EnsureLoaded();
    auto it = B().keyOf.find(requested);
    return it == B().keyOf.end() ? requested : it->second;
}

const std::string& InputBindings::ResolveButton(const std::string& requested) {
    EnsureLoaded();
    auto it = B().buttonOf.find(requested);
    return it == B().buttonOf.end() ? requested : it->second;
}

bool InputBindings::TryBindKey(const std::string& action, const std::string& key, std::string* conflict) {
    return TryBind(true, action, key, conflict, true);
}

bool InputBindings::TryBindButton(const std::string& action, const std::string& button, std::string* conflict) {
    return TryBind(false, action, button, conflict, true);
}

void InputBindings::ResetToDefaults() {
    Bound& b = B();
    b.keys.clear();
    b.buttons.clear();
    // The empty maps now match the store, so no later query needs to load.
    b.loaded = true;
    for (const BindableAction& a : Actions()) {
        Settings::DeleteKey(kKeyPrefix + a.name);
        Settings::DeleteKey(kButtonPrefix + a.name);
    }
    Rebuild();
    OnBindingsChanged.Invoke();
}

void InputBindings::Load() {
    Bound& b = B();
    b.keys.clear();
    b.buttons.clear();
    // Set before the work starts: Holder below calls Key and Button, whose EnsureLoaded would
    // otherwise enter Load again without end.
    b.loaded = true;
    auto drop = [&](bool key, const std::string& action, const std::string& name) {
        std::string settingsKey = (key ? kKeyPrefix : kButtonPrefix) + action;
        Log::Warn("input: binding \"{}\" = \"{}\" is unknown or taken; using the default", settingsKey,
                  Log::Escape(name));
        // The erase comes last because, in the clash loop, name refers to the very map entry being
        // removed.
        Settings::DeleteKey(settingsKey);
        (key ? b.keys : b.buttons).erase(action);
    };
    // Every stored name first (a swap is stored as two bindings, read in any order)...
    for (const BindableAction& a : Actions())
        for (bool key : {true, false}) {
            std::string settingsKey = (key ? kKeyPrefix : kButtonPrefix) + a.name;
            if (!Settings::HasKey(settingsKey)) continue;
            std::string name = Settings::GetString(settingsKey);
            bool usable = !(key ? a.defaultKey : a.defaultButton).empty() && (key ? IsKeyName(name) : IsButtonName(name));
            if (usable) (key ? b.keys : b.buttons)[a.name] = key ? Lower(name) : name;
            else drop(key, a.name, name);
        }
    // ...then every stored one that shares its key with another action goes (all of them
    // at once, so the order they are read in does not matter), until none does.
    for (bool changed = true; changed;) {
        // One round may not do. Say MoveUp and Shoot are both stored as "i" and MoveDown as "w".
        // Round one drops the first two, MoveUp falls back to "w", and round two drops MoveDown,
        // which returns to "s". Each repeat has removed at least one entry, so the loop ends.
        std::vector<std::pair<bool, std::string>> clashing;
        for (const BindableAction& a : Actions())
            for (bool key : {true, false}) {
                auto& map = key ? b.keys : b.buttons;
                auto it = map.find(a.name);
                if (it != map.end() && Holder(key, it->second, a.name)) clashing.emplace_back(key, a.name);
            }
        // Dropped only after the walk, since a drop in the middle would change what Holder answers
        // for the actions still to come.
        for (auto& [key, action] : clashing) drop(key, action, (key ? b.keys : b.buttons)[action]);
        changed = !clashing.empty();
    }
    // Loading rebuilds the lookups but does not invoke OnBindingsChanged, unlike binding and
    // resetting.
    Rebuild();
}

}  // namespace gn
