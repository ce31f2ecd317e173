// The one implementation installed behind a seam interface that a lower subsystem owns
// and a higher one fills in. A component is held by reference, so once destroyed it is
// never called again; any other implementation is owned here. With none, Get() is null.
#pragma once
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace gn::game {

template <class I>
class Installed {
public:
    template <class T>
        requires(std::is_base_of_v<Object, T> && std::is_base_of_v<I, T>)
    void Install(T* component) {
        owned_.reset();
        owner_.Reset(component);
        component_ = component;
    }
    void Install(std::unique_ptr<I> owned) {
        Reset();
        owned_ = std::move(owned);
    }
    // Only the one installed steps down; a later replacement stays.
    void Uninstall(const I* implementation) {
        if (implementation && Get() == implementation) Reset();
    }
    void Reset() {
        owned_.reset();
        owner_.Reset();
        component_ = nullptr;
    }
    I* Get() const {
        if (owned_) return owned_.get();
        return owner_ ? component_ : nullptr;
    }

private:
    std::unique_ptr<I> owned_;
    Ref<Object> owner_;
    I* component_ = nullptr;
};

}  // namespace gn::game
