// The arena's hand on the profile: counts kills, cleared waves and games, keeps the
// highscore and saves. Counts stay in memory until the next save.
#pragma once
#include "platform/core/Behaviour.h"

namespace gn::game {

class PlayerDataUpdater : public Behaviour {
    GN_COMPONENT(PlayerDataUpdater, Behaviour)
public:
    void UpdateArenaGamesPlayed();
    void UpdateArenaWavesCleared();
    void UpdateArenaZombiesKilled();
    // Only a higher score replaces the stored one.
    void UpdateArenaHighscore(int score);
    void SaveData();
};

}  // namespace gn::game
