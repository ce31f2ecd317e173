// The statistics screen of the main menu: the four lifetime arena counters, refreshed
// each time the screen is shown. The text labels are bound when the menu's UI exists;
// until then the texts are kept here.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace gn::game {

class PlayerStats : public Behaviour {
    GN_COMPONENT(PlayerStats, Behaviour)
public:
    void OnEnable() override;
    void RefreshStats();

    // What the labels show, as decimal integers.
    const std::string& ArenaGamesPlayedText() const { return arenaGamesPlayed; }
    const std::string& ArenaWavesClearedText() const { return arenaWavesCleared; }
    const std::string& ArenaHighscoreText() const { return arenaHighscore; }
    const std::string& ArenaZombiesKilledText() const { return arenaZombiesKilled; }

private:
    std::string arenaGamesPlayed;
    std::string arenaWavesCleared;
    std::string arenaHighscore;
    std::string arenaZombiesKilled;
};

}  // namespace gn::game
