// The player's key and controller-button bindings. Game code asks for a control by its
// default key or button ("w", "escape", "Y"); Input answers with whatever the player bound
// to that action instead. A key or button belongs to one action at a time: a binding that
// would share one is refused. Bindings live in the settings store ("KeyBinding.<action>",
// "ButtonBinding.<action>"); a stored name that is unknown or taken is logged and dropped.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace gn {

struct BindableAction {
    std::string name;           // "MoveUp"; the phrase key is "Action" + name
    std::string defaultKey;     // empty: no keyboard binding
    std::string defaultButton;  // empty: no controller binding
};

class InputBindings {
public:
    static const std::vector<BindableAction>& Actions();
    static const BindableAction* FindAction(const std::string& action);

    // The bound key or button of an action (its default until rebound); empty if none.
    static std::string Key(const std::string& action);
    static std::string Button(const std::string& action);
    // What a request for a default key or button reads after rebinding; other names as they are.
    static const std::string& ResolveKey(const std::string& requested);
    static const std::string& ResolveButton(const std::string& requested);

    // Binds and stores (not yet saved to disk). False with a reason: an unknown action or
    // name, or a key or button another action holds (conflict names that action).
    static bool TryBindKey(const std::string& action, const std::string& key, std::string* conflict = nullptr);
    static bool TryBindButton(const std::string& action, const std::string& button, std::string* conflict = nullptr);
    static void ResetToDefaults();
    // Reads the bindings from the settings store (start-up, after Settings::Reload).
    static void Load();

    static inline Event<> OnBindingsChanged;
};

}  // namespace gn
