// Typed events. Subscribing returns a token; a listener may subscribe or unsubscribe
// (itself or others) while the event is being raised. Raising with no listener does nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace gn {

using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // A copy is a snapshot of the listeners (raised from, it survives its source being
    // destroyed); connections stay with the original.
    Event(const Event& other) : state_(std::make_shared<State>(*other.state_)) { state_->raising = 0; }
    Event& operator=(const Event& other) {
        if (this != &other) {
            state_ = std::make_shared<State>(*other.state_);
            state_->raising = 0;
        }
        return *this;
    }

    EventToken Subscribe(Listener listener) {
        EventToken token = ++state_->lastToken;
        state_->entries.push_back({token, std::move(listener)});
        return token;
    }
    void Unsubscribe(EventToken token) { Remove(*state_, token); }
    template <class... CallArgs>
    void Invoke(CallArgs&&... args) {
        // Held for the whole raise: a listener may destroy the object that owns this event.
        std::shared_ptr<State> state = state_;
        ++state->raising;
        // Listeners added during this raise wait for the next one.
        const size_t count = state->entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (state->entries[i].token == 0) continue;
            Listener copy = state->entries[i].listener;  // survives the listener unsubscribing itself
            copy(args...);
        }
        --state->raising;
        Compact(*state);
    }
    template <class... CallArgs>
    void operator()(CallArgs&&... args) {
        Invoke(std::forward<CallArgs>(args)...);
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& e : state_->entries) n += e.token != 0;
        return n;
    }
    void Clear() {
        for (auto& e : state_->entries) {
            e.token = 0;
            e.listener = nullptr;
        }
        state_->removed = true;
        Compact(*state_);
    }
    // Unsubscribes later if the event still exists then (see EventConnection).
    std::function<void()> Disconnector(EventToken token) const {
        std::weak_ptr<State> weak = state_;
        return [weak, token] {
            if (auto state = weak.lock()) Remove(*state, token);
        };
    }

private:
    struct Entry {
        EventToken token;
        Listener listener;
    };
    struct State {
        std::vector<Entry> entries;
        EventToken lastToken = 0;
        int raising = 0;
        bool removed = false;
    };
    static void Remove(State& state, EventToken token) {
        for (auto& e : state.entries) {
            if (e.token == token) {
                e.token = 0;
                e.listener = nullptr;
                state.removed = true;
            }
        }
        Compact(state);
    }
    static void Compact(State& state) {
        if (state.raising > 0 || !state.removed) return;
        std::erase_if(state.entries, [](const Entry& e) { return e.token == 0; });
        state.removed = false;
    }
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Unsubscribes itself when destroyed or reset.
class EventConnection {
public:
    EventConnection() = default;
    // Safe to outlive the event: disconnecting then does nothing.
    template <class... Args>
    EventConnection(Event<Args...>& event, EventToken token) : disconnect_(event.Disconnector(token)) {}
    EventConnection(EventConnection&& o) noexcept : disconnect_(std::exchange(o.disconnect_, nullptr)) {}
    EventConnection& operator=(EventConnection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            disconnect_ = std::exchange(o.disconnect_, nullptr);
        }
        return *this;
    }
    ~EventConnection() { Disconnect(); }
    void Disconnect() {
        if (disconnect_) std::exchange(disconnect_, nullptr)();
    }
    bool Connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

template <class... Args, class F>
EventConnection Connect(Event<Args...>& event, F&& listener) {
    return EventConnection(event, event.Subscribe(std::forward<F>(listener)));
}

}  // namespace gn
