// The main menu drawn in a real (hidden) window under Xvfb: the main view, the character
// selection in Polish on a locked character, the statistics screen and the loading
// screen. The PNGs stay in the build folder (artifacts/menu_*.png) to be looked at.
#include <gtest/gtest.h>


#include <string>

#include "game/frame/PlayerData.h"
#include "game/frontend/CharacterSelectionScreen.h"
#include "game/frontend/MainMenuController.h"
#include "platform/localisation/Localisation.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/Window.h"
#include "support/HeadlessWorld.h"
#include "support/Screenshot.h"

namespace gn::game {
namespace {



TEST(MenuScreenshots, TheMenuItsSelectionInPolishTheStatisticsAndTheLoadingScreen) {
    ASSERT_TRUE(gn::test::OpenHiddenWindow());
    {
        test::HeadlessWorld w;
        PlayerData::SetInstance(nullptr);
        w.LoadScene("MainMenu");
        w.GetWorld().GetSystem<RenderSystem>();
        test::StepPresented(w, 60);
        MainMenuController* menu = MainMenuController::Instance();
        ASSERT_NE(menu, nullptr);
        EXPECT_GT(test::Screenshot("menu_main").Colours(), 300u) << "a drawn scene, not a cleared screen";

        PlayerData::Instance()->SetKeys(10);
        PlayerData::Instance()->SetArenaGamesPlayed(12);
        PlayerData::Instance()->SetArenaWavesCleared(47);
        PlayerData::Instance()->SetArenaHighscore(1395);
        PlayerData::Instance()->SetArenaZombiesKilled(803);
        menu->ShowStatsScreen();
        test::StepPresented(w, 5);
        EXPECT_GT(test::Screenshot("menu_statistics").Colours(), 300u);
        menu->HideStatsScreen();

        menu->ShowHeroSelectionScreen();
        test::StepPresented(w, 90);  // the camera swings over
        test::Screenshot("menu_selection_owned");
        Localisation::SetLanguage("Polish");
        menu->characterSelectionScreen->ShowNextCharacter();  // Gerald, still locked
        test::StepPresented(w, 5);
        EXPECT_GT(test::Screenshot("menu_selection_polish").Colours(), 300u);
        PlayerData::Instance()->SetKeys(60);
        menu->characterSelectionScreen->ShowNextCharacter();  // PedroSanchez, affordable with 60 keys
        test::StepPresented(w, 5);
        test::Screenshot("menu_selection_polish_affordable");
        Localisation::SetLanguage("English");

        menu->ReturnToMainMenu();
        menu->OpenSurvivalSubMenu();
        test::StepPresented(w, 60);
        test::Screenshot("menu_adventure");
        menu->CloseSurvivalSubMenu();
        menu->StartNewArenaGame();
        test::StepPresented(w, 40);
        test::Screenshot("menu_loading");
    }
    Window::Close();
}

}  // namespace
}  // namespace gn::game
