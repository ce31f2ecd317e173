// The log follows a game: each wave's start and end, each boss, and game over with the
// counts that reached the profile file.
#include <gtest/gtest.h>

#include <string>

#include "ArenaKit.h"
#include "game/frame/PlayerDataSerializer.h"

namespace gn::game::test {
namespace {

TEST(ArenaLog, WavesBossesAndGameOverAreRecordedWithTheSavedCounts) {
    HeadlessWorld w;
    ArenaKit a(w, {.zombiesPerMiniWave = 2, .miniwavesPerWave = 3, .delay = 0.5f});
    Log::Capture& log = w.GetLog();
    a.startButton->Press();
    EXPECT_TRUE(log.Contains("wave 1 started: regular, 3 mini-waves, 6 zombies"));
    w.StepSeconds(1.2f);
    a.KillAll();
    w.Step(2);
    EXPECT_TRUE(log.Contains("wave 1 cleared: regular, 6 zombies"));
    a.startButton->Press();
    EXPECT_TRUE(log.Contains("wave 2 started: boss, 1 mini-wave, 1 zombie"));
    EXPECT_TRUE(log.ContainsSubstring("boss 1 enters: ")) << "with its body, health and size";
    a.KillAll();
    w.Step(2);
    EXPECT_TRUE(log.Contains("boss 1 slain"));
    EXPECT_TRUE(log.Contains("wave 2 cleared: boss, 1 zombies"));
    // Dying in the third wave with one zombie shot and the rest still walking.
    a.startButton->Press();
    EXPECT_TRUE(log.Contains("wave 3 started: regular, 3 mini-waves, 9 zombies"));
    w.Step(2);
    GameObject* one = a.spawner->CurrentlySpawnedZombies().front().Get();
    one->GetComponent<ZombieHealth>()->ProcessDamage(100);
    w.StepSeconds(1.5f);  // past the start-up invulnerability
    a.points->SetText("");
    a.game->points = 120;
    a.health->ForceKillPlayer();
    w.Step(2);
    EXPECT_TRUE(log.Contains("wave 3 lost: regular, 1 of 9 zombies slain before the game ended"));
    EXPECT_FALSE(log.ContainsSubstring("wave 3 cleared"));
    std::string error;
    ASSERT_TRUE(PlayerDataSerializer::LoadFromFile(&error)) << error;
    const PlayerData& saved = *PlayerData::Instance();
    EXPECT_EQ(saved.ArenaWavesCleared(), 2) << "the lost wave is not a cleared one";
    EXPECT_EQ(saved.ArenaGamesPlayed(), 1);
    EXPECT_TRUE(log.Contains("game over: 120 points, 1 bosses, wave 3; saved: 1 games, 2 waves cleared, 120 highscore, " +
                             std::to_string(saved.ArenaZombiesKilled()) + " kills"));
}

}  // namespace
}  // namespace gn::game::test
