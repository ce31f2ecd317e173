// The autoplayer's visit to the shop between waves: it opens the shop, watches the offered
// video and claims its money when it falls short of rounds or hearts it needs, buys what
// keeps it in the fight (hearts when hurt, rounds for the gun in hand when the reserve
// runs low, then a bomb or two) and closes it again, all through taps on the window's
// buttons as a person would.
#pragma once
#include <functional>

#include "platform/core/Event.h"

namespace gn {
class Button;
}

namespace gn::game {
class CanvasController;
class GameController;
class Player;
}

namespace gn::app {

class AutoplayShop {
public:
    // Taps one button now; false when it cannot be tapped (not laid out yet).
    using Tap = std::function<bool(Button*)>;

    // One step between frames; true when it used the step (the caller does nothing else).
    bool Step(game::CanvasController* hub, game::GameController* game, game::Player* player, const Tap& tap);
    int Purchases() const { return purchases_; }
    int VideosWatched() const { return videos_; }

private:
    enum class Stage { Idle, Opened, Watching, Selected, Done };
    Stage stage_ = Stage::Idle;
    int wait_ = 0;
    int videoWait_ = 0;  // steps spent waiting for a video to become ready
    int purchases_ = 0;
    int videos_ = 0;
    EventConnection bought_;
};

}  // namespace gn::app
