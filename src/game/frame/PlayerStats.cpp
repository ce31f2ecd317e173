#include "game/frame/PlayerStats.h"

#include "game/frame/PlayerData.h"
#include "platform/Log.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(PlayerStats)

void PlayerStats::OnEnable() { RefreshStats(); }

void PlayerStats::RefreshStats() {
    Log::InfoLine("REFRESHING");
    const PlayerData* p = PlayerData::Instance();
    if (!p) return;
    arenaGamesPlayed = std::to_string(p->ArenaGamesPlayed());
    arenaWavesCleared = std::to_string(p->ArenaWavesCleared());
    arenaHighscore = std::to_string(p->ArenaHighscore());
    arenaZombiesKilled = std::to_string(p->ArenaZombiesKilled());
}

}  // namespace gn::game
