// Typed events. Subscribing returns a token; a listener may subscribe or unsubscribe
// (itself or others) while the event is being raised. Raising with no listener does nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace gn {

using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    EventToken Subscribe(Listener listener) {
        EventToken token = ++lastToken_;
        entries_.push_back({token, std::move(listener)});
        return token;
    }
    void Unsubscribe(EventToken token) {
        for (auto& e : entries_) {
            if (e.token == token) {
                e.token = 0;
                e.listener = nullptr;
                removed_ = true;
            }
        }
        Compact();
    }
    template <class... CallArgs>
    void Invoke(CallArgs&&... args) {
        ++raising_;
        // Listeners added during this raise wait for the next one.
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (entries_[i].token == 0) continue;
            Listener copy = entries_[i].listener;  // survives the listener unsubscribing itself
            copy(args...);
        }
        --raising_;
        Compact();
    }
    template <class... CallArgs>
    void operator()(CallArgs&&... args) {
        Invoke(std::forward<CallArgs>(args)...);
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& e : entries_) n += e.token != 0;
        return n;
    }
    void Clear() {
        for (auto& e : entries_) {
            e.token = 0;
            e.listener = nullptr;
        }
        removed_ = true;
        Compact();
    }

private:
    struct Entry {
        EventToken token;
        Listener listener;
    };
    void Compact() {
        if (raising_ > 0 || !removed_) return;
        std::erase_if(entries_, [](const Entry& e) { return e.token == 0; });
        removed_ = false;
    }
    std::vector<Entry> entries_;
    EventToken lastToken_ = 0;
    int raising_ = 0;
    bool removed_ = false;
};

// Unsubscribes itself when destroyed or reset.
class EventConnection {
public:
    EventConnection() = default;
    template <class... Args>
    EventConnection(Event<Args...>& event, EventToken token)
        : disconnect_([&event, token] { event.Unsubscribe(token); }) {}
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
