// The question the third-person controller asks aim assist: which zombie to turn to.
// The aim-assist controller registers itself while enabled; with none, there is no target.
#pragma once

namespace gn {
class GameObject;
}

namespace gn::game {

class IAimTargets {
public:
    virtual ~IAimTargets() = default;
    // The closest zombie on screen, or null; every call recomputes it.
    virtual GameObject* CurrentTarget() = 0;
};

class AimTargets {
public:
    static void Register(IAimTargets* provider) { current_ = provider; }
    static void Unregister(IAimTargets* provider) {
        if (current_ == provider) current_ = nullptr;
    }
    static GameObject* CurrentTarget() { return current_ ? current_->CurrentTarget() : nullptr; }

private:
    static inline IAimTargets* current_ = nullptr;
};

}  // namespace gn::game
