/*
 * Turns an authored target, component type name and method name into a call on a live component.
 * Resolve repeats the lookup on each use, and both Problem and Invoke go through it, so a call is
 * checked and made by the same rules.
 */
#include "platform/ui/PersistentCall.h"

#include "platform/Log.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/FieldList.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/TypeRegistry.h"

namespace gn {

void PersistentCall::Fields(FieldList& f) {
    f.Add("target", &PersistentCall::target).Add("component", &PersistentCall::component).Add("method", &PersistentCall::method);
}

Component* PersistentCall::Resolve() const {
    GameObject* g = target.Get();
    if (!g) return nullptr;
    const TypeInfo* wanted = component.empty() ? nullptr : TypeRegistry::Find(component);
    // A type name that is not registered resolves to nothing, rather than falling back to
    // whichever component has the method.
    if (!component.empty() && !wanted) return nullptr;
    for (auto& c : g->Components()) {
        const TypeInfo& type = c->Type();
        if (wanted && !type.IsA(*wanted)) continue;
        if (type.Fields().FindMethod(method)) return c.get();
    }
    return nullptr;
}

std::string PersistentCall::Problem() const {
    if (method.empty()) return "no method named";
    if (!component.empty() && !TypeRegistry::Find(component)) return "unknown component type \"" + component + "\"";
    if (!target) return "";  // a target may be left empty; the call then does nothing
    if (!Resolve())
        return "no method \"" + method + "\" on " + (component.empty() ? std::string("a component") : component) +
               " of \"" + target->Name() + "\"";
    return "";
}

bool PersistentCall::Invoke() const {
    Component* c = Resolve();
    if (!c) {
        if (target) Log::Warn("cannot call \"{}\" on \"{}\"", method, target->Name());
        return false;
    }
    // Resolve only returns a component whose type has this method, so the second lookup cannot
    // come back null.
    c->Type().Fields().FindMethod(method)->call(c);
    return true;
}

}  // namespace gn
