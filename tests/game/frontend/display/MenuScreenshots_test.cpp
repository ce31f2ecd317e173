// The main menu drawn in a real (hidden) window under Xvfb: the main view, the character
// selection in Polish on a locked character, the statistics screen and the loading
// screen. The PNGs stay in the build folder (artifacts/menu_*.png) to be looked at.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/frame/PlayerData.h"
#include "game/frontend/CharacterSelectionScreen.h"
#include "game/frontend/MainMenuController.h"
#include "platform/localisation/Localisation.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/Window.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

void Frames(test::HeadlessWorld& w, int n) {
    for (int i = 0; i < n; ++i) {
        w.Step();
        Window::Present();
        Window::PollEvents();
    }
}

// Writes the frame and returns how many colours it holds (every 5th pixel).
size_t Shoot(const std::string& name) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    EXPECT_TRUE(Window::ReadPixels(rgba, width, height));
    auto dir = std::filesystem::path(GN_BINARY).parent_path() / "artifacts";
    std::filesystem::create_directories(dir);
    stbi_write_png((dir / ("menu_" + name + ".png")).c_str(), width, height, 4, rgba.data(), width * 4);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < rgba.size(); i += 4 * 5) colours.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    return colours.size();
}

TEST(MenuScreenshots, TheMenuItsSelectionInPolishTheStatisticsAndTheLoadingScreen) {
    WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.hidden = true;
    ASSERT_TRUE(Window::Open(options));
    {
        test::HeadlessWorld w;
        PlayerData::SetInstance(nullptr);
        w.LoadScene("MainMenu");
        w.GetWorld().GetSystem<RenderSystem>();
        Frames(w, 60);
        MainMenuController* menu = MainMenuController::Instance();
        ASSERT_NE(menu, nullptr);
        EXPECT_GT(Shoot("main"), 300u) << "a drawn scene, not a cleared screen";

        PlayerData::Instance()->SetKeys(10);
        PlayerData::Instance()->SetArenaGamesPlayed(12);
        PlayerData::Instance()->SetArenaWavesCleared(47);
        PlayerData::Instance()->SetArenaHighscore(1395);
        PlayerData::Instance()->SetArenaZombiesKilled(803);
        menu->ShowStatsScreen();
        Frames(w, 5);
        EXPECT_GT(Shoot("statistics"), 300u);
        menu->HideStatsScreen();

        menu->ShowHeroSelectionScreen();
        Frames(w, 90);  // the camera swings over
        Shoot("selection_owned");
        Localisation::SetLanguage("Polish");
        menu->characterSelectionScreen->ShowNextCharacter();  // Gerald, still locked
        Frames(w, 5);
        EXPECT_GT(Shoot("selection_polish"), 300u);
        PlayerData::Instance()->SetKeys(60);
        menu->characterSelectionScreen->ShowNextCharacter();  // PedroSanchez, affordable with 60 keys
        Frames(w, 5);
        Shoot("selection_polish_affordable");
        Localisation::SetLanguage("English");

        menu->ReturnToMainMenu();
        menu->OpenSurvivalSubMenu();
        Frames(w, 60);
        Shoot("adventure");
        menu->CloseSurvivalSubMenu();
        menu->StartNewArenaGame();
        Frames(w, 40);
        Shoot("loading");
    }
    Window::Close();
}

}  // namespace
}  // namespace gn::game
