// Registering a type (in its .cpp): GN_REGISTER(GunController). Builds its TypeInfo
// with base, factory, field list and tick flags, and adds it to the registry by name.
#pragma once
#include <type_traits>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/FieldList.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/TypeRegistry.h"

namespace gn::detail {

// Builds the TypeInfo of T from compile-time checks and registers it. GN_REGISTER calls it from a
// local static, so it runs once per type and the object stays for the whole run.
template <class T>
TypeInfo* MakeType(const char* name) {
    auto* info = new TypeInfo();
    info->name = name;
    info->id = NextTypeId();
    if constexpr (!std::is_same_v<typename T::Super, void>) {
        // Asking the base for its StaticType builds the base first if it was registered with
        // GN_REGISTER, so the order in which .cpp files initialise does not matter.
        info->base = &T::Super::StaticType();
        info->depth = info->base->depth + 1;
        using OwnFn = void (*)(FieldList&);
        OwnFn own = &T::Fields;
        OwnFn inherited = &T::Super::Fields;
        // A T that declares no Fields inherits the base's, so both addresses match and null
        // records that it adds none.
        info->ownFields = own != inherited ? own : nullptr;
    } else {
        info->ownFields = &T::Fields;
    }
    // The type of &T::OnBecameVisible names the class that declares it, so it differs from
    // Component's as soon as T or a class between them declares its own.
    constexpr bool visibilityHooks = [] {
        if constexpr (std::is_base_of_v<Component, T>)
            return !std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()> ||
                   !std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>;
        else
            return false;
    }();
    info->hasVisibilityHooks = visibilityHooks;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info->create = [] {
            T* made = new T();
            if constexpr (visibilityHooks) Component::CountVisibilityListener(made);
            // The pointer becomes a T::Root* before it turns into void*, because a void* must be
            // cast back to the very type it came from.
            return static_cast<void*>(static_cast<typename T::Root*>(made));
        };
    }
    info->isComponent = std::is_base_of_v<Component, T>;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        info->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
        info->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
        info->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
    }
    TypeRegistry::Register(info);
    return info;
}

}  // namespace gn::detail

// Two steps let __COUNTER__ expand before it is pasted, giving names such as gnRegistered_0.
#define GN_CONCAT_INNER(a, b) a##b
#define GN_CONCAT(a, b) GN_CONCAT_INNER(a, b)

// The namespace-scope reference calls StaticType during static initialisation, which registers the
// type before anyone asks for it.
#define GN_REGISTER(T)                                                                     \
    const ::gn::TypeInfo& T::StaticType() {                                                \
        static const ::gn::TypeInfo* info = ::gn::detail::MakeType<T>(#T);                 \
        return *info;                                                                      \
    }                                                                                      \
    namespace {                                                                            \
    [[maybe_unused]] const ::gn::TypeInfo& GN_CONCAT(gnRegistered_, __COUNTER__) = T::StaticType();    \
    }
