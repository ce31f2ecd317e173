/*
 * Plays arena games to their end in a headless world and checks what the game-over window shows,
 * saves, reports and offers next. Each test builds the world first and the arena kit last, with
 * any score service installed in between, so the service is in place before the arena starts and
 * is still there while the kit is torn down. Points and slain bosses are written straight into the
 * game, and a death or an exit from the pause window then brings up the result. The service and
 * the video hook are global, so a test that installs them also takes them out again.
 */
#include <gtest/gtest.h>

#include "ArenaKit.h"
#include "game/arena/ArenaServices.h"
#include "game/frame/GPGSIds.h"
#include "game/frame/PlayerDataSerializer.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/Settings.h"
#include "platform/services/GameServices.h"
#include "platform/services/LocalGameServices.h"

namespace gn::game {
namespace {

using test::ArenaKit;
using gn::test::HeadlessWorld;

// A score service that records reports instead of sending them and answers each callback before
// returning, so tests can check results without stepping. ReportScore accepts scores even while
// signedIn is false; an empty list for a signed-out player therefore shows that the game itself
// held the score back.
struct SignedIn : GameServicesClient {
    bool signedIn = true;
    std::vector<std::pair<int64_t, std::string>> reports;
    bool IsAuthenticated() const override { return signedIn; }
    void Authenticate(std::function<void(bool)> done) override { done(signedIn); }
    void ReportScore(int64_t score, const std::string& board, std::function<void(bool)> done) override {
        reports.emplace_back(score, board);
        done(true);
    }
    void ShowLeaderboards() override {}
    void LoadLeaderboard(const std::string&, int, std::function<void(bool, LeaderboardPage)> done) override {
        done(false, {});
    }
};

// Installs the fake service and the video hook for one scope. The hook captures this, so the scope
// must stay where it was built, and the destructor has to clear the hook or later calls would
// reach a dead object.
struct ServicesScope {
    SignedIn* services = nullptr;  // owned by the seam while installed
    bool videoReady = true;
    ServicesScope() {
        auto owned = std::make_unique<SignedIn>();
        services = owned.get();
        GameServices::Install(std::move(owned));
        // Reads videoReady at each call, so a test may change it after the scope is built.
        ArenaServices::rewardedVideoReady = [this] { return videoReady; };
    }
    ~ServicesScope() {
        GameServices::Install(nullptr);
        ArenaServices::rewardedVideoReady = nullptr;
    }
};

TEST(GameOverScreen, KeysComeFromThePointsAndTheBosses) {
    struct Case {
        int points, bosses, keys;
    };
    // The expected keys fit whole thousands of points plus the square of the bosses, and none
    // without a boss: 5400 points and 3 bosses give 5 + 9 = 14, 999 points and 2 bosses give 0 + 4
    // = 4, and 5400 points alone give 0.
    for (Case c : {Case{5400, 0, 0}, Case{5400, 1, 6}, Case{5400, 3, 14}, Case{999, 2, 4}}) {
        HeadlessWorld w;
        ServicesScope scope;
        ArenaKit a(w);
        // Starting from 10 shows that keys are added to the balance and do not replace it: one
        // boss at 5400 points must end at 16.
        PlayerData::Instance()->SetKeys(10);
        a.game->points = c.points;
        a.game->slainBosses = c.bosses;
        a.health->ForceKillPlayer();
        ASSERT_TRUE(a.gameOverWindow->ActiveSelf());
        EXPECT_EQ(a.totalPoints->GetText(), std::to_string(c.points));
        EXPECT_EQ(a.bossesSummary->GetText(), std::to_string(c.bosses));
        EXPECT_EQ(a.keys->GetText(), c.keys ? std::to_string(c.keys) : "-") << "no boss: the authored text stays";
        EXPECT_TRUE(a.keys->GetTransform()->Parent()->GetGameObject()->ActiveSelf());
        // The profile is read from the file before the balance is checked, so the keys must have
        // been saved at game over, not just added in memory.
        ASSERT_TRUE(PlayerDataSerializer::LoadFromFile());
        EXPECT_EQ(PlayerData::Instance()->Keys(), 10 + c.keys) << c.points << " points, " << c.bosses << " bosses";
        // Exactly one report per death. No rewarded video was used in this game, which is why the
        // purists' board is expected.
        ASSERT_EQ(scope.services->reports.size(), 1u);
        EXPECT_EQ(scope.services->reports[0].first, c.points);
        EXPECT_EQ(scope.services->reports[0].second, GPGSIds::leaderboard_highscores__purists);
    }
}

TEST(GameOverScreen, ContinuingGrantsOnlyTheNewKeysAndRevivesThePlayer) {
    HeadlessWorld w;
    ServicesScope scope;
    ArenaKit a(w);
    a.game->points = 2000;
    a.game->slainBosses = 1;
    a.health->maxHealthPoints = 5;
    // Health goes below zero on purpose: a revival that simply added 3 would leave the player at
    // -1, while starting from 0 gives the 3 expected further down.
    a.health->SetHealthPoints(-4);
    a.health->CheckIfDied();
    EXPECT_EQ(PlayerData::Instance()->Keys(), 3);
    ASSERT_TRUE(a.gameOver->watchAdToContinue->GetGameObject()->ActiveSelf());
    a.gameOver->watchAdToContinue->Press();
    EXPECT_TRUE(a.gameOverWindow->ActiveSelf()) << "the press only asks for the video";
    // The continue video watched to the end.
    a.game->GrantReward(AdRewards::Respawn);
    a.game->ConsumeReward();
    EXPECT_FALSE(a.gameOverWindow->ActiveSelf());
    EXPECT_EQ(a.health->HealthPoints(), 3) << "from max(health, 0)";
    // Points and bosses keep growing after a continue, so the second game over is worth 3 + 4 = 7
    // in total. The window shows all 7, but 3 were paid at the first death, so the balance grows
    // by 4; paying the total again would make it 10.
    a.game->points = 3500;
    a.game->slainBosses = 2;
    a.health->ForceKillPlayer();
    ASSERT_TRUE(a.gameOverWindow->ActiveSelf());
    EXPECT_EQ(a.keys->GetText(), "7");
    EXPECT_EQ(PlayerData::Instance()->Keys(), 7) << "3 granted before, 4 more now";
    // With a maximum of 2, the 3 points of a revival no longer fit and the result is cut to 2.
    a.health->maxHealthPoints = 2;
    a.gameOver->ContinueForAd();
    EXPECT_EQ(a.health->HealthPoints(), 2) << "capped at the maximum";
}

TEST(GameOverScreen, NoVideoNoContinueAndSignedOutPlayersReportNothing) {
    HeadlessWorld w;
    ServicesScope scope;
    // Both switches are set before the kit exists, so the arena sees no video and no signed-in
    // player from its start.
    scope.videoReady = false;
    scope.services->signedIn = false;
    ArenaKit a(w);
    a.game->points = 1000;
    a.game->slainBosses = 1;
    a.health->ForceKillPlayer();
    EXPECT_FALSE(a.gameOver->watchAdToContinue->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(scope.services->reports.empty());
    EXPECT_EQ(PlayerData::Instance()->Keys(), 2) << "the keys still count";
}

TEST(GameOverScreen, AVideoWatchedThisGameReportsToTheOpenBoard) {
    HeadlessWorld w;
    ServicesScope scope;
    ArenaKit a(w);
    // The click on a rewarded button is what counts here, made before the death because the board
    // is chosen when the score is reported.
    ArenaServices::OnRewardedButtonClicked(AdRewards::Respawn);
    a.health->ForceKillPlayer();
    ASSERT_EQ(scope.services->reports.size(), 1u);
    EXPECT_EQ(scope.services->reports[0].second, GPGSIds::leaderboard_highscores);
}

// Uses the real local service in place of the fake, so the score is followed into the stored
// boards. The watched case asks for ShopMoney, not Respawn: a video for either reward moves the
// score to the open board.
TEST(GameOverScreen, ScoresReachTheLocalBoardsOnlyWhenSignedIn) {
    struct Case {
        bool signIn, watched;
        const char* board;  // where the score lands, if anywhere
    };
    for (Case c : {Case{false, false, nullptr}, Case{true, false, GPGSIds::leaderboard_highscores__purists},
                   Case{true, true, GPGSIds::leaderboard_highscores}}) {
        HeadlessWorld w;
        Settings::SetString(LocalGameServices::PlayerNameKey, "Ada");
        auto owned = std::make_unique<LocalGameServices>();
        // The raw pointer is taken before ownership moves to the seam; it is good until the
        // Install(nullptr) at the end of the loop body.
        LocalGameServices* services = owned.get();
        GameServices::Install(std::move(owned));
        if (c.signIn) services->Authenticate(nullptr);
        ArenaKit a(w);
        a.game->points = 1234;
        if (c.watched) ArenaServices::OnRewardedButtonClicked(AdRewards::ShopMoney);
        a.health->ForceKillPlayer();
        // Must come after the death. Signing in earlier would let the score through in the
        // signed-out case, which has to leave both boards empty.
        services->Authenticate(nullptr);  // to look at the boards
        for (const char* board : {GPGSIds::leaderboard_highscores, GPGSIds::leaderboard_highscores__purists}) {
            LeaderboardPage page;
            services->LoadLeaderboard(board, 10, [&](bool, LeaderboardPage p) { page = std::move(p); });
            // The null check comes first because a std::string cannot be built from a null
            // pointer, and the string makes this a comparison of text, not of addresses.
            bool expected = c.board && std::string(c.board) == board;
            ASSERT_EQ(page.top.size(), expected ? 1u : 0u) << board << " signed in " << c.signIn;
            if (expected) {
                EXPECT_EQ(page.top[0].score, 1234);
            }
        }
        GameServices::Install(nullptr);
    }
}

TEST(GameOverScreen, GiveUpLoadsTheMenu) {
    HeadlessWorld w;
    ArenaKit a(w);
    a.health->ForceKillPlayer();
    a.gameOver->giveUp->Press();
    w.Step(3);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "MainMenu");
}

TEST(PauseWindow, PauseStopsTimeAndSaveAndExitLeadsThroughGameOver) {
    HeadlessWorld w;
    // One second between mini-waves means that the three seconds stepped during the pause would
    // bring more zombies if game time still ran; the count has to stay at the first mini-wave's 2.
    ArenaKit a(w, {.zombiesPerMiniWave = 2, .miniwavesPerWave = 3, .delay = 1.0f});
    a.startButton->Press();
    a.game->points = 700;
    a.pauseButton->Press();
    EXPECT_EQ(Time::timeScale, 0.0f);
    w.StepSeconds(3.0f);
    EXPECT_EQ(a.game->spawnedZombiesInThisWave, 2) << "no mini-wave while paused";
    a.pause->continueButton->Press();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(a.pauseWindow->ActiveSelf());
    // Pauses a second time so that the exit starts from a stopped clock, which it has to set going
    // again. The exit ends the game like a death does: it is counted, and its 700 points become
    // the saved highscore.
    a.pauseButton->Press();
    a.pause->saveExitButton->Press();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(a.pauseWindow->ActiveSelf());
    EXPECT_TRUE(a.gameOverWindow->ActiveSelf());
    ASSERT_TRUE(PlayerDataSerializer::LoadFromFile());
    EXPECT_EQ(PlayerData::Instance()->ArenaGamesPlayed(), 1);
    EXPECT_EQ(PlayerData::Instance()->ArenaHighscore(), 700);
}

}  // namespace
}  // namespace gn::game
