// The leaderboards window over the main menu in a real (hidden) window under Xvfb, once in
// English and once in Polish, with a full board and the player below the ten shown. The
// PNGs stay in the build folder (artifacts/leaderboards_*.png) to be looked at.
#include <gtest/gtest.h>

#include "game/services/LeaderboardsWindowController.h"
#include "game/frame/GPGSIds.h"
#include "platform/Settings.h"
#include "platform/localisation/Localisation.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/LocalGameServices.h"
#include "platform/window/Window.h"
#include "support/HeadlessWorld.h"
#include "support/Screenshot.h"

namespace gn::game {
namespace {

TEST(LeaderboardsScreenshot, TheWindowShowsABoardInBothLanguages) {
    ASSERT_TRUE(gn::test::OpenHiddenWindow());
    for (const char* language : {"English", "Polish"}) {
        gn::test::HeadlessWorld w;
        Localisation::SetLanguage(language);
        w.LoadScene("MainMenu");
        w.GetWorld().GetSystem<RenderSystem>();
        auto owned = std::make_unique<LocalGameServices>();
        LocalGameServices* services = owned.get();
        GameServices::Install(std::move(owned));
        const char* names[] = {"Grażyna", "Night Owl", "Tomek_77", "Marta K.", "Sven", "Lucja", "Ola",
                               "Piotr Żak", "Rusty", "Jo", "Wiktoria Szczęsna", "Bolek"};
        int score = 2480;
        for (const char* name : names) {
            Settings::SetString(LocalGameServices::PlayerNameKey, name);
            services->Authenticate(nullptr);
            services->ReportScore(score, GPGSIds::leaderboard_highscores__purists, nullptr);
            score -= 137;
        }
        Settings::SetString(LocalGameServices::PlayerNameKey, "Ada");
        services->Authenticate(nullptr);
        services->ReportScore(815, GPGSIds::leaderboard_highscores__purists, nullptr);
        services->ShowLeaderboards();
        gn::test::StepPresented(w, 20);
        gn::test::Picture picture = gn::test::Screenshot(std::string("leaderboards_") + language);
        ASSERT_FALSE(picture.rgba.empty());
        // The panel's dark fill sits at the centre, over whatever the menu drew.
        EXPECT_LT(picture.Brightness(picture.width / 2 + 200, picture.height - 1 - picture.height / 2), 80.0f / 255)
            << language << ": the panel is drawn";
        GameServices::Install(nullptr);
        // Saved with the settings, so only while the test's own settings folder is in use.
        Localisation::SetLanguage("English");
    }
    {
        // Signed in, but the online boards cannot be reached.
        struct Offline : GameServicesClient {
            bool IsAuthenticated() const override { return true; }
            void Authenticate(std::function<void(bool)> done) override { done(true); }
            void ReportScore(int64_t, const std::string&, std::function<void(bool)> done) override { done(false); }
            void ShowLeaderboards() override {}
            void LoadLeaderboard(const std::string&, int, std::function<void(bool, LeaderboardPage)> done) override {
                done(false, {});
            }
            std::string PlayerName() const override { return "Ada"; }
        };
        gn::test::HeadlessWorld w;
        w.LoadScene("MainMenu");
        w.GetWorld().GetSystem<RenderSystem>();
        GameServices::Install(std::make_unique<Offline>());
        Ref<GameObject> window;
        LocalGameServices::OpenWindow(LocalGameServices::WindowPrefab, window);
        ASSERT_TRUE(window);
        gn::test::StepPresented(w, 20);
        ASSERT_FALSE(gn::test::Screenshot("leaderboards_offline").rgba.empty());
        GameServices::Install(nullptr);
    }
    Window::Close();
}

}  // namespace
}  // namespace gn::game
