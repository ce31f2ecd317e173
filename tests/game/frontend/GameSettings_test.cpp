// The menu's settings piece: sign-in through the game services, the leaderboards button
// and the version text; and the leaderboards button reaching the services' screen.
#include <gtest/gtest.h>

#include "game/frontend/GameSettings.h"
#include "MainMenuKit.h"
#include "platform/core/Time.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Text.h"

namespace gn::game::menu_test {
namespace {

struct FakeServices : GameServicesClient {
    bool signedIn = false;
    int signIns = 0, boardsShown = 0;
    bool IsAuthenticated() const override { return signedIn; }
    void Authenticate(std::function<void(bool)> done) override {
        // The answer comes before this call returns, with signedIn already true, so a callback
        // that asks IsAuthenticated gets yes.
        ++signIns;
        signedIn = true;
        done(true);
    }
    void ReportScore(int64_t, const std::string&, std::function<void(bool)> done) override { done(false); }
    void ShowLeaderboards() override { ++boardsShown; }
    void LoadLeaderboard(const std::string&, int, std::function<void(bool, LeaderboardPage)> done) override {
        done(false, {});
    }
};

struct MenuServices : MenuFixture {
    FakeServices* services = nullptr;
    void SetUp() override {
        auto owned = std::make_unique<FakeServices>();
        // Taken before the move, which leaves owned empty.
        services = owned.get();
        GameServices::Install(std::move(owned));
    }
    void TearDown() override {
        GameServices::Install(nullptr);
        // The frame rate is static and outlives the world; without this the 60 set in one test
        // would reach the next ones.
        Time::targetFrameRate = -1;
    }
};

TEST_F(MenuServices, TheMenuSignsInOnceAndItsLeaderboardsButtonOpensTheBoards) {
    Open();
    EXPECT_EQ(services->signIns, 1);
    EXPECT_EQ(Object("Main View/Version")->GetComponent<Text>()->GetText(), std::string("v") + GN_VERSION);
    Tap(w, ButtonAt("Main View/Menu Panel/Leaderboards"));
    EXPECT_EQ(services->boardsShown, 1);
    // Back in the menu later: already signed in, so no second sign-in.
    Open();
    EXPECT_EQ(services->signIns, 1);
}

TEST_F(MenuServices, WithoutOnlineServicesTheLeaderboardsButtonCannotBePressed) {
    GameObject* g = w.Create("Settings");
    GameObject* board = w.Create("Boards");
    auto* button = board->AddComponent<Button>();
    auto* settings = g->AddComponent<GameSettings>();
    settings->forceHighFps = true;
    settings->useGooglePlayGames = false;
    settings->leaderBoardsButton = board;
    w.Step();
    EXPECT_FALSE(button->Interactable());
    // The fake client is installed, so it is the component's own flag that holds the sign-in back.
    EXPECT_EQ(services->signIns, 0);
    EXPECT_EQ(Time::targetFrameRate, 60);
}

TEST_F(MenuServices, SignedOutTheLeaderboardsButtonDoesNothing) {
    Open();
    // Has to follow Open, because opening the menu signs in and sets this to true.
    services->signedIn = false;
    Tap(w, ButtonAt("Main View/Menu Panel/Leaderboards"));
    EXPECT_EQ(services->boardsShown, 0);
}

}  // namespace
}  // namespace gn::game::menu_test
