// The bot's healing: back in the base and short of hearts, it opens the inventory as a
// person would, taps a carried food can (one heart) or, when two or more hearts are
// missing, a medical kit or a fish pizza (all of them), presses Use and closes the window.
// Nothing heals between nights by itself, so without this a bot bitten early stays home.
#pragma once
#include <functional>

namespace gn {
class Button;
}

namespace gn::game {
class TPPlayer;
}

namespace gn::app {

class AutoplayHealing {
public:
    using Tap = std::function<bool(Button*)>;
    // One step of healing; true while it has the frame (the window is being used).
    bool Step(game::TPPlayer* player, const Tap& tap);
    int Used() const { return used_; }

private:
    enum class Phase { Idle, Opened, Selected, Used };
    Phase phase_ = Phase::Idle;
    int waited_ = 0;
    int used_ = 0;
    int heartsBefore_ = 0;
};

}  // namespace gn::app
