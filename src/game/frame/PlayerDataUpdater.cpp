/*
 * Counts arena events in the current profile, looking it up on each call because a load may have
 * replaced it. Each count rises by one and stops at INT32_MAX; nothing reaches the file until
 * SaveData runs.
 */
#include "game/frame/PlayerDataUpdater.h"

#include "game/frame/PlayerData.h"
#include "game/frame/PlayerDataSerializer.h"
#include "platform/Log.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(PlayerDataUpdater)

// Without start-up (a scene opened directly) there is no profile to count in.
void PlayerDataUpdater::UpdateArenaGamesPlayed() {
    if (auto* p = PlayerData::Instance()) p->SetArenaGamesPlayed(AddSaturating(p->ArenaGamesPlayed(), 1));
}

void PlayerDataUpdater::UpdateArenaWavesCleared() {
    if (auto* p = PlayerData::Instance()) p->SetArenaWavesCleared(AddSaturating(p->ArenaWavesCleared(), 1));
}

void PlayerDataUpdater::UpdateArenaZombiesKilled() {
    if (auto* p = PlayerData::Instance()) p->SetArenaZombiesKilled(AddSaturating(p->ArenaZombiesKilled(), 1));
}

// With 500 stored, a score of 500 changes nothing and 501 replaces it.
void PlayerDataUpdater::UpdateArenaHighscore(int score) {
    auto* p = PlayerData::Instance();
    if (p && p->ArenaHighscore() < score) p->SetArenaHighscore(score);
}

void PlayerDataUpdater::SaveData() {
    Log::InfoLine("SAVING DATA");
    // A failure is logged by the serializer, and the counts remain in memory.
    PlayerDataSerializer::SaveToFile();
}

}  // namespace gn::game
