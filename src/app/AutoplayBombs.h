// The autoplayer's bombs: when a competent player would plant one.
#pragma once

namespace gn::game {
class GameController;
class Player;
}

namespace gn::app {

struct BombHabits {
    long lastPlantedFrame = -100000;
};

// True when a bomb is worth planting now (the caller taps the bomb button): the boss is
// close on the player's heels, or a crowd is, and no bomb planted earlier is still ticking.
// During a regular wave one bomb is kept back for the boss that follows it.
bool WantsToPlantBomb(BombHabits& habits, long frame, game::Player* player, game::GameController* game);

}  // namespace gn::app
