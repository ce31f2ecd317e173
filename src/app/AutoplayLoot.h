// The bot's eye for loot: it steps aside for a drop lying near when no zombie is close to
// it or to the way there, and between waves it gathers what is left before starting the
// next one (coins fly to it by themselves; cash, bombs and ammunition must be fetched).
#pragma once
#include <vector>

#include "platform/Math.h"
#include "platform/core/GameObject.h"

namespace gn::game {
class GameController;
}

namespace gn::app {

class AutoplayLoot {
public:
    // A pull towards the drop worth fetching now, or zero when none is or it is unsafe.
    Vector2 Detour(game::GameController* game, const Vector3& me);
    // Between waves: true while drops are still on the ground (and some time is left for
    // them), so the next wave waits.
    bool Gathering(game::GameController* game);
    // Drops seen lying and then gone (only collecting takes one away), for the log.
    int Collected() const { return collected_; }

private:
    void CountCollected();
    int gatherFrames_ = 0;
    int collected_ = 0;
    std::vector<Ref<GameObject>> lying_;
};

}  // namespace gn::app
