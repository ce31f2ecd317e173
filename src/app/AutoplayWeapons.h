// The autoplayer's weapons: a competent player does not stand with an empty gun. When the
// gun in hand is dry it picks up another that still has rounds (through the number keys, as
// a person at a keyboard would), falls back to the blade when it carries one, and between
// waves goes back to the best gun that has rounds again (the shop may have filled it).
#pragma once
#include <string>

namespace gn::game {
class GameController;
class GunController;
class Player;
}

namespace gn::app {

class AutoplayWeapons {
public:
    // One step between frames, before the sticks are driven.
    void Step(game::Player* player, game::GameController* game);
    // The gun whose rounds are worth buying: the best carried one, which is taken up again
    // as soon as it has rounds (without a rack, the one in hand).
    static const game::GunController* GunToStock(game::Player* player);
    // No carried gun has a round left, in the clip or in the reserve.
    static bool OutOfRounds(game::Player* player);
    int Switches() const { return switches_; }

private:
    std::string heldKey_;  // the number key pressed last step, released on the next
    int settle_ = 0;       // steps left for a change to take before another is asked
    int switches_ = 0;
};

}  // namespace gn::app
