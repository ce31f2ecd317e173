// The night summary, the adventure pause and a death's game-over window over "SA_Demo" in a real (hidden) window under
// Xvfb, in English and in Polish. The PNGs stay in the build folder
// (artifacts/nightsummary_*.png, adventurepause_*.png, adventuregameover_*.png) to be looked at.
#include <gtest/gtest.h>

#include "game/adventure/InformationWindowController.h"
#include "game/adventure/RPGameController.h"
#include "game/arena/CanvasController.h"
#include "game/frame/GlobalVariables.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "platform/core/Time.h"
#include "platform/localisation/Localisation.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/Window.h"
#include "support/HeadlessWorld.h"
#include "support/Screenshot.h"

namespace gn::game {
namespace {

bool Open(const Ref<GameObject>& window) { return window && window->ActiveInHierarchy(); }

void Shoot(gn::test::HeadlessWorld& w, const std::string& name) {
    // The night's news (the first night's how-to) read first, so the window shows whole.
    CanvasController* hub = CanvasController::Instance();
    for (int i = 0; i < 10 && hub->InfoWindow() && hub->InfoWindow()->ActiveInHierarchy(); ++i) {
        hub->InfoWindow()->GetComponent<InformationWindowController>()->DismissMessage();
        w.Step();
    }
    gn::test::StepPresented(w, 10);
    gn::test::Picture picture = gn::test::Screenshot(name);
    ASSERT_FALSE(picture.rgba.empty());
    // The panel's dark fill right of the middle, clear of its texts and buttons.
    EXPECT_LT(picture.Brightness(picture.width / 2 + 260, picture.height - 1 - picture.height / 2), 90.0f / 255)
        << name << ": the panel is drawn";
}

TEST(NightSummaryScreenshot, TheSummaryAndThePauseInBothLanguages) {
    ASSERT_TRUE(gn::test::OpenHiddenWindow());
    for (const char* language : {"English", "Polish"}) {
        gn::test::HeadlessWorld w;
        Localisation::SetLanguage(language);
        GlobalVariables::GameMode = GameMode::Adventure;
        w.LoadScene("SA_Demo");
        w.GetWorld().GetSystem<RenderSystem>();
        w.Step(3);
        CanvasController* hub = CanvasController::Instance();
        ASSERT_NE(hub, nullptr);
        hub->OpenRpgPauseWindow();
        ASSERT_TRUE(Open(hub->rpgPauseWindow));
        Shoot(w, std::string("adventurepause_") + language);
        hub->rpgPauseWindow->SetActive(false);
        Time::timeScale = 1.0f;
        RPGameController::Instance()->EndNightNow();
        ASSERT_TRUE(w.StepUntil([&] { return Open(hub->nightSummaryWindow) && Time::timeScale == 0.0f; }, 60 * 4));
        Shoot(w, std::string("nightsummary_") + language);
        // Into the next night, and a death in it.
        hub->nightSummaryWindow->SetActive(false);
        RPGameController::Instance()->StartNewNight();
        w.Step(5);
        Player::Instance()->GetPlayerHealth()->ForceKillPlayer();
        ASSERT_TRUE(w.StepUntil([&] { return Open(hub->gameOverWindow); }, 60));
        w.Step(60);
        Shoot(w, std::string("adventuregameover_") + language);
        GlobalVariables::GameMode = GameMode::Arena;
        Localisation::SetLanguage("English");
    }
    Window::Close();
}

}  // namespace
}  // namespace gn::game
