/*
 * Plays arena games through the kit's buttons, simulated seconds and sudden deaths, then reads the
 * wave counters, the HUD and the profile. A wave ends in one of two ways: its last zombie dies
 * after all mini-waves are out, or the player dies. Deaths take effect within the call that causes
 * them, so wave state is checked at once, while buttons and labels are read after a couple of
 * frames. Every test builds its own world, but the profile and the time scale are shared by the
 * process and have to be renewed or put back.
 */
#include <gtest/gtest.h>

#include "ArenaKit.h"
#include "game/frame/PlayerDataSerializer.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"

namespace gn::game {
namespace {

using test::ArenaKit;
using test::ArenaSetup;
using gn::test::HeadlessWorld;

// With a pause of 2 seconds the mini-waves come at 0, 2, 4 and 6 seconds. The checks fall at 1.9,
// 2.1, 4.1 and 6.1 seconds and find 3, 6, 9 and 12 zombies spawned.
TEST(GameController, TheStartButtonReleasesTheMiniWavesWithTheirPausesAndTheLastDeathEndsTheWave) {
    HeadlessWorld w;
    ArenaKit a(w, {.zombiesPerMiniWave = 3, .miniwavesPerWave = 4, .delay = 2.0f});
    int started = 0, ended = 0;
    a.game->OnWaveStarted.Subscribe([&] { ++started; });
    a.game->OnWaveEnded.Subscribe([&] { ++ended; });
    a.startButton->Press();
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(a.startButton->GetGameObject()->ActiveSelf()) << "hidden while the wave runs";
    EXPECT_FALSE(a.shopButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(a.game->spawnedZombiesInThisWave, 3) << "the first mini-wave comes at once";
    // Clearing the yard between mini-waves does not end the wave.
    a.KillAll();
    // This step and the next lie just either side of the 2 second pause, so a mini-wave that came
    // early or late would be noticed.
    w.StepSeconds(1.9f);
    EXPECT_EQ(a.game->spawnedZombiesInThisWave, 3);
    EXPECT_EQ(ended, 0);
    w.StepSeconds(0.2f);
    EXPECT_EQ(a.game->spawnedZombiesInThisWave, 6);
    w.StepSeconds(2.0f);
    EXPECT_EQ(a.game->spawnedZombiesInThisWave, 9);
    EXPECT_FALSE(a.game->allZombiesSpawned);
    w.StepSeconds(2.0f);
    EXPECT_EQ(a.game->spawnedZombiesInThisWave, 12);
    EXPECT_TRUE(a.game->allZombiesSpawned);
    // Four seconds is two whole pauses, long enough for a surplus mini-wave to show itself.
    w.StepSeconds(4.0f);
    EXPECT_EQ(a.game->spawnedZombiesInThisWave, 12) << "no fifth mini-wave";
    EXPECT_EQ(ended, 0);
    // The first three zombies died earlier, so this call kills the other nine. Together they make
    // the 12 kills expected in the profile below.
    a.KillAll();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(a.game->WillFightBossNow());
    w.Step(2);
    EXPECT_TRUE(a.startButton->GetGameObject()->ActiveSelf()) << "back at wave end";
    EXPECT_TRUE(a.shopButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(PlayerData::Instance()->ArenaZombiesKilled(), 12);
    EXPECT_EQ(PlayerData::Instance()->ArenaWavesCleared(), 1);
}

// Each boss adds one zombie to every mini-wave until the maximum of 6: with two slain it is (3 +
// 2) x 4 = 20, with three 6 x 4 = 24, and with four still 24. Each pass of the loop plays one
// regular wave and one boss wave.
TEST(GameController, WavesAlternateRegularAndBossAndBossesRaiseTheMiniWaves) {
    HeadlessWorld w;
    ArenaKit a(w, {.zombiesPerMiniWave = 3, .maxZombiesPerMiniWave = 6, .miniwavesPerWave = 4, .delay = 0.5f});
    // Regular waves at 0, 1, 2, 3 and 4 bosses defeated: 12, 16, 20, 24, 24 zombies.
    for (int expected : {12, 16, 20, 24, 24}) {
        int bossesBefore = a.game->SlainBosses();
        EXPECT_FALSE(a.game->WillFightBossNow());
        a.startButton->Press();
        // The four mini-waves are out after three pauses of 0.5 seconds, that is 1.5 seconds, so
        // the whole wave is on the field by now.
        w.StepSeconds(2.5f);
        EXPECT_EQ(a.game->spawnedZombiesInThisWave, expected) << bossesBefore << " bosses";
        a.KillAll();
        EXPECT_FALSE(a.game->WaveRunning());
        w.Step(2);
        ASSERT_TRUE(a.game->WillFightBossNow()) << "a boss every second wave";
        a.startButton->Press();
        EXPECT_EQ(a.game->spawnedZombiesInThisWave, 1);
        ASSERT_NE(a.spawner->BossGO(), nullptr);
        a.KillAll();
        EXPECT_EQ(a.game->SlainBosses(), bossesBefore + 1);
        w.Step(2);
        EXPECT_EQ(a.bosses->GetText(), std::to_string(bossesBefore + 1)) << "the HUD counts the bosses";
    }
}

// The extra zombie goes into the same count as the planned ones: 2 + 1 + 2 = 5. The wave must
// still close when five deaths meet a plan of only four.
TEST(GameController, ZombiesCalledInDuringAWaveDoNotLockItOpen) {
    HeadlessWorld w;
    ArenaKit a(w, {.zombiesPerMiniWave = 2, .miniwavesPerWave = 2, .delay = 1.0f});
    a.startButton->Press();
    a.spawner->SpawnZombie();  // a familiar joins the first mini-wave
    w.StepSeconds(1.1f);
    EXPECT_EQ(a.game->spawnedZombiesInThisWave, 5);
    EXPECT_TRUE(a.game->allZombiesSpawned);
    a.KillAll();
    EXPECT_FALSE(a.game->WaveRunning());
}

// Each case breaks the rule by a different route: no zombies, no mini-waves, a negative count. The
// object stays inactive and OnValidate is called directly, so the bad numbers never get to run a
// wave.
TEST(GameController, BadWaveSizesAreRejectedAtLoad) {
    struct Case {
        int perMiniWave, miniwaves;
    };
    for (Case c : {Case{0, 3}, Case{3, 0}, Case{-1, 1}}) {
        HeadlessWorld w;
        GameObject* g = w.Create("GameController");
        g->SetActive(false);
        auto* game = g->AddComponent<GameController>();
        game->zombiesPerMiniWave = c.perMiniWave;
        game->miniwavesPerWave = c.miniwaves;
        EXPECT_THROW(game->OnValidate(), ValidationFailure) << c.perMiniWave << " x " << c.miniwaves;
        Destroy(g);
    }
}

// The counter moves once per frame by the kit's step of 5, and the last move is cut to the
// remaining 2 so that it does not overshoot. The fourth frame shows that it then rests.
TEST(GameController, PointsReachTheScoreCounterStepByStep) {
    HeadlessWorld w;
    ArenaKit a(w);
    a.game->AddPoints(12);
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        w.Step();
        shown.push_back(a.points->GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "10", "12", "12"}));
}

// The highscore changes only when it is beaten: 500 against 500 stays, 501 replaces it, and a game
// without points leaves 300 alone.
TEST(GameController, DeathEndsTheGameAndSavesTheProfileOnce) {
    struct Case {
        int highscoreBefore, points, highscoreAfter;
    };
    for (Case c : {Case{500, 500, 500}, Case{500, 501, 501}, Case{300, 0, 300}}) {
        HeadlessWorld w;
        ArenaKit a(w, {.zombiesPerMiniWave = 2, .miniwavesPerWave = 3, .delay = 1.0f});
        PlayerData::Instance()->SetArenaHighscore(c.highscoreBefore);
        a.startButton->Press();
        // The score is set directly, so it must still have this exact value after the clean-up has
        // killed the remaining zombies.
        a.game->points = c.points;
        // At 1.5 seconds two mini-waves of 2 are out and the third is due at 2.0. The count of 4
        // three seconds later therefore proves that death cancelled it.
        w.StepSeconds(1.5f);  // past the start-up invulnerability, in the second mini-wave
        a.health->ReceiveDamage(10);
        EXPECT_EQ(w.GetLog().Count("SAVING DATA"), 1u);
        EXPECT_EQ(a.Alive(), 0) << "every zombie killed";
        EXPECT_EQ(a.game->Points(), c.points) << "for no points";
        EXPECT_FALSE(a.game->WaveRunning()) << "the wave ended with the last death";
        EXPECT_TRUE(a.gameOverWindow->ActiveSelf());
        w.StepSeconds(3.0f);
        EXPECT_EQ(a.game->spawnedZombiesInThisWave, 4) << "no further mini-waves";
        std::string error;
        // Loading puts the file's contents into the shared profile, so the checks that follow read
        // what was saved and not what was left in memory.
        ASSERT_TRUE(PlayerDataSerializer::LoadFromFile(&error)) << error;
        EXPECT_EQ(PlayerData::Instance()->ArenaHighscore(), c.highscoreAfter);
        EXPECT_EQ(PlayerData::Instance()->ArenaGamesPlayed(), 1);
    }
}

// One mini-wave of one zombie gets to the boss wave quickly. The clean-up kills the boss too, but
// that death must not raise the boss count, and the turn still passes to a regular wave.
TEST(GameController, DyingInABossWaveCountsNoBossAndTheNextWaveIsRegular) {
    HeadlessWorld w;
    ArenaKit a(w, {.zombiesPerMiniWave = 1, .miniwavesPerWave = 1, .delay = 0.1f});
    a.startButton->Press();
    a.KillAll();
    w.Step(2);
    a.startButton->Press();
    ASSERT_TRUE(a.spawner->BossGO());
    a.health->ForceKillPlayer();
    EXPECT_EQ(a.game->SlainBosses(), 0);
    EXPECT_FALSE(a.game->WillFightBossNow());
    EXPECT_FALSE(a.game->WaveRunning());
}

// No zombie is left whose death could close the wave, and four of the six are still to come, so
// game over has to end it by itself.
TEST(GameController, DyingWithTheYardEmptyBetweenMiniWavesStillEndsTheWave) {
    HeadlessWorld w;
    ArenaKit a(w, {.zombiesPerMiniWave = 2, .miniwavesPerWave = 3, .delay = 2.0f});
    a.startButton->Press();
    a.KillAll();
    a.health->ForceKillPlayer();
    EXPECT_FALSE(a.game->WaveRunning());
    w.Step(2);
    EXPECT_TRUE(a.startButton->GetGameObject()->ActiveSelf());
}

TEST(CanvasController, PauseStopsGameTime) {
    HeadlessWorld w;
    ArenaKit a(w);
    a.pauseButton->Press();
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(a.pauseWindow->ActiveSelf());
    // The time scale is static, so it is put back to keep later tests from starting paused.
    Time::timeScale = 1.0f;
}

TEST(CanvasController, ASecondHubRemovesItself) {
    HeadlessWorld w;
    ArenaKit a(w);
    // A handle taken now: the raw pointer is freed when the object goes.
    Ref<GameObject> other(w.Create("Canvas2"));
    // The first hub keeps its place as the instance. The newcomer's whole object goes, not just
    // the component, and within one frame its handle turns empty.
    other->AddComponent<CanvasController>();
    w.Step();
    EXPECT_EQ(CanvasController::Instance(), a.hub);
    EXPECT_FALSE(other);
}

}  // namespace
}  // namespace gn::game
