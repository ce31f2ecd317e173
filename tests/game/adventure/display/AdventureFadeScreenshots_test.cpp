// The adventure's fade and its messages in a real (hidden) window under Xvfb, over
// "SA_Demo": the watch tower's ladder used, before, midway into the fade and dark; then the
// first night's news with a keeper's greeting coming while it is read, in the order they
// are read. The PNGs stay in the build folder (artifacts/adventurefade_*.png,
// adventuremessages_*.png) to be looked at.
#include <gtest/gtest.h>

#include <string>

#include "game/adventure/Entrance.h"
#include "game/adventure/InformationWindowController.h"
#include "game/arena/CanvasController.h"
#include "game/frame/GlobalVariables.h"
#include "game/shop/ShopKeepersInteraction.h"
#include "platform/core/World.h"
#include "platform/localisation/Localisation.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/Window.h"
#include "support/HeadlessWorld.h"
#include "support/Screenshot.h"

namespace gn::game {
namespace {

// The mean brightness over a grid of points spread across the picture.
float MeanBrightness(const gn::test::Picture& p) {
    float sum = 0.0f;
    int n = 0;
    for (int gy = 1; gy < 12; ++gy)
        for (int gx = 1; gx < 16; ++gx) {
            sum += p.Brightness(gx * p.width / 16, gy * p.height / 12);
            ++n;
        }
    return n ? sum / n : 0.0f;
}

GameObject* At(const std::string& path) {
    for (GameObject* g : World::Current()->Objects())
        if (g->GetTransform()->Path() == path) return g;
    return nullptr;
}

TEST(AdventureFadeScreenshots, ALadderFadesTheScreenAndMessagesComeInTurn) {
    ASSERT_TRUE(gn::test::OpenHiddenWindow());
    {
        gn::test::HeadlessWorld w;
        GlobalVariables::GameMode = GameMode::Adventure;
        Localisation::SetLanguage("English");
        w.GetWorld().GetSystem<RenderSystem>();
        w.LoadScene("SA_Demo");
        gn::test::StepPresented(w, 3);
        CanvasController* hub = CanvasController::Instance();
        ASSERT_NE(hub, nullptr);
        auto* info = hub->InfoWindow()->GetComponent<InformationWindowController>();
        ASSERT_NE(info, nullptr);

        // The first night's news on screen; a keeper greets the player meanwhile.
        ASSERT_TRUE(info->IsShown());
        std::string news = info->CurrentText();
        ShopKeepersInteraction* keeper = FindObjectOfType<ShopKeepersInteraction>();
        ASSERT_NE(keeper, nullptr);
        std::string greeting = Localisation::Translate(keeper->positiveWelcomeKey);
        info->DisplayInfo(greeting);
        gn::test::StepPresented(w, 5);
        gn::test::Screenshot("adventuremessages_1_news");
        EXPECT_EQ(info->CurrentText(), news) << "the news is not covered";
        info->DismissMessage();
        gn::test::StepPresented(w, 5);
        gn::test::Screenshot("adventuremessages_2_greeting");
        EXPECT_EQ(info->CurrentText(), greeting);
        info->DismissMessage();
        gn::test::StepPresented(w, 5);
        gn::test::Screenshot("adventuremessages_3_more_news");
        EXPECT_TRUE(info->IsShown()) << "the rest of the night's news";
        EXPECT_NE(info->CurrentText(), greeting);
        for (int i = 0; i < 10 && info->IsShown(); ++i) {
            info->DismissMessage();
            gn::test::StepPresented(w, 2);
        }

        // Up the watch tower: clear, on its way to dark, dark.
        gn::test::StepPresented(w, 60);
        auto* ladder = At("Base/WatchTower/LadderFoot")->GetComponent<Entrance>();
        ASSERT_NE(ladder, nullptr);
        float clear = MeanBrightness(gn::test::Screenshot("adventurefade_1_before"));
        ladder->Interact();
        gn::test::StepPresented(w, 15);
        float midway = MeanBrightness(gn::test::Screenshot("adventurefade_2_midway"));
        gn::test::StepPresented(w, 20);
        float dark = MeanBrightness(gn::test::Screenshot("adventurefade_3_dark"));
        EXPECT_LT(midway, clear * 0.8f) << "darker midway";
        EXPECT_GT(midway, dark + 0.005f) << "but not yet dark";
        EXPECT_LT(dark, 0.03f) << "the screen goes dark";
        gn::test::StepPresented(w, 90);
        float after = MeanBrightness(gn::test::Screenshot("adventurefade_4_after"));
        EXPECT_GT(after, dark + 0.01f) << "and clears on the deck";
        GlobalVariables::GameMode = GameMode::Arena;
    }
    Window::Close();
}

}  // namespace
}  // namespace gn::game
