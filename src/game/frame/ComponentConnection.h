// A subscription to an event that lives on another component. It disconnects itself like
// EventConnection, but only while that component is alive: scenes are torn down in any
// order, and the event dies with its owner.
#pragma once
#include <functional>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gn::game {

class ComponentConnection {
public:
    ComponentConnection() = default;
    template <class... Args, class F>
    ComponentConnection(Component* owner, Event<Args...>& event, F&& listener)
        : owner_(owner), token_(event.Subscribe(std::forward<F>(listener))) {
        unsubscribe_ = [&event](EventToken t) { event.Unsubscribe(t); };
    }
    ComponentConnection(ComponentConnection&& o) noexcept { *this = std::move(o); }
    ComponentConnection& operator=(ComponentConnection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            owner_ = std::move(o.owner_);
            token_ = std::exchange(o.token_, 0);
            unsubscribe_ = std::exchange(o.unsubscribe_, nullptr);
        }
        return *this;
    }
    ~ComponentConnection() { Disconnect(); }
    void Disconnect() {
        if (token_ && unsubscribe_ && owner_) unsubscribe_(token_);
        token_ = 0;
        unsubscribe_ = nullptr;
        owner_ = Ref<Component>();
    }
    bool Connected() const { return token_ != 0 && owner_; }

private:
    Ref<Component> owner_;
    EventToken token_ = 0;
    std::function<void(EventToken)> unsubscribe_;
};

}  // namespace gn::game
