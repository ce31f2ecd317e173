// The statistics screen of the main menu: the four lifetime arena counters, refreshed
// each time the screen is shown, in the four labels when they are given. The texts are
// also kept here, so the screen can be read without its labels.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace gn {
class Text;
}

namespace gn::game {

class PlayerStats : public Behaviour {
    GN_COMPONENT(PlayerStats, Behaviour)
public:
    static void Fields(FieldList& f);
    void OnEnable() override;
    void RefreshStats();
    // What the labels show, as decimal integers.
    const std::string& ArenaGamesPlayedText() const { return gamesPlayed_; }
    const std::string& ArenaWavesClearedText() const { return wavesCleared_; }
    const std::string& ArenaHighscoreText() const { return highscore_; }
    const std::string& ArenaZombiesKilledText() const { return zombiesKilled_; }

    Ref<Text> arenaGamesPlayed;
    Ref<Text> arenaWavesCleared;
    Ref<Text> arenaHighscore;
    Ref<Text> arenaZombiesKilled;

private:
    std::string gamesPlayed_;
    std::string wavesCleared_;
    std::string highscore_;
    std::string zombiesKilled_;
};

}  // namespace gn::game
