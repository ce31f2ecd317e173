/*
 * Copies the four arena counters of the current profile into text when the component is enabled or
 * a refresh is asked for. Each number is first kept as a string and then given to its label.
 */
#include "game/frame/PlayerStats.h"

#include "game/frame/PlayerData.h"
#include "platform/Log.h"
#include "platform/core/Registration.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(PlayerStats)

void PlayerStats::Fields(FieldList& f) {
    f.Add("arenaGamesPlayed", &PlayerStats::arenaGamesPlayed)
        .Add("arenaWavesCleared", &PlayerStats::arenaWavesCleared)
        .Add("arenaHighscore", &PlayerStats::arenaHighscore)
        .Add("arenaZombiesKilled", &PlayerStats::arenaZombiesKilled);
}

void PlayerStats::OnEnable() { RefreshStats(); }

void PlayerStats::RefreshStats() {
    Log::InfoLine("REFRESHING");
    const PlayerData* p = PlayerData::Instance();
    // Without a profile the strings and labels keep what they had.
    if (!p) return;
    gamesPlayed_ = std::to_string(p->ArenaGamesPlayed());
    wavesCleared_ = std::to_string(p->ArenaWavesCleared());
    highscore_ = std::to_string(p->ArenaHighscore());
    zombiesKilled_ = std::to_string(p->ArenaZombiesKilled());
    // A label that is not set is skipped; its string is already updated.
    if (Text* t = arenaGamesPlayed.Get()) t->SetText(gamesPlayed_);
    if (Text* t = arenaWavesCleared.Get()) t->SetText(wavesCleared_);
    if (Text* t = arenaHighscore.Get()) t->SetText(highscore_);
    if (Text* t = arenaZombiesKilled.Get()) t->SetText(zombiesKilled_);
}

}  // namespace gn::game
