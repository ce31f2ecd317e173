// A call authored in scene JSON, e.g. a button's {"target": "Canvas/Hud", "method":
// "OnPauseClicked"} or with "component": "PauseWindow" to pick one component type. The
// method is one registered with f.Method(...) on a component of the target object.
#pragma once
#include <string>

#include "platform/core/GameObject.h"

namespace gn {

class FieldList;

struct PersistentCall {
    Ref<GameObject> target;
    std::string component;  // type name; empty: the first component that has the method
    std::string method;

    static void Fields(FieldList& f);
    // Calls the method; false (and logged) when the target is gone or has no such method.
    bool Invoke() const;
    // The component the call would go to, or null.
    Component* Resolve() const;
    // Empty when the call can be made, else the problem (for load-time validation).
    std::string Problem() const;
};

}  // namespace gn
