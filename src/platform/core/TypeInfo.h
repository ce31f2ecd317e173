// Run-time type descriptions of components and data records: name, base, factory, field
// list, named methods, and which per-frame hooks a type overrides (ticking is opt-in).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gn {

class Component;
class FieldList;

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    uint32_t id = 0;
    int depth = 0;
    std::function<void*()> create;  // null for abstract types
    void (*ownFields)(FieldList&) = nullptr;
    bool hasUpdate = false;
    bool hasLateUpdate = false;
    bool hasFixedUpdate = false;
    bool hasVisibilityHooks = false;  // overrides OnBecameVisible or OnBecameInvisible
    bool isComponent = false;
    bool disallowMultiple = false;

    bool IsA(const TypeInfo& other) const {
        const TypeInfo* t = this;
        while (t && t->depth > other.depth) t = t->base;
        return t == &other;
    }
    // Fields of the whole chain, base first; built once.
    const FieldList& Fields() const;

private:
    mutable std::unique_ptr<FieldList> fields_;
};

namespace detail {
uint32_t NextTypeId();
}

}  // namespace gn

// Inside a component or data-record class: declares its type and its base.
#define GN_TYPE(T, Base)                                                         \
public:                                                                           \
    using Super = Base;                                                           \
    static const ::gn::TypeInfo& StaticType();                                    \
    const ::gn::TypeInfo& Type() const override { return StaticType(); }         \
                                                                                  \
private:

#define GN_COMPONENT(T, Base) GN_TYPE(T, Base)
