#include <gtest/gtest.h>

#include "game/arena/CanvasController.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "platform/Settings.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Selectable.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

// The arena's own windows, untouched, with the keyboard or a controller alone.
struct Arena {
    test::HeadlessWorld w;
    CanvasController* hud = nullptr;
    Arena() {
        Settings::DeleteAll();
        w.LoadScene("Main");
        w.Step(3);
        hud = CanvasController::Instance();
    }
    ~Arena() { Settings::DeleteAll(); }
    std::string Focused() {
        Selectable* s = FocusNavigator::Current().Focused();
        return s ? s->GetGameObject()->Name() : "(none)";
    }
};

TEST(WindowFocus, TheShopOpensFocusedAndBClosesIt) {
    Arena a;
    ASSERT_NE(a.hud, nullptr);
    a.w.TapButton("DPadDown");  // the controller is in use; while playing this only reaches the HUD
    a.hud->OpenShop();
    a.w.Step(2);  // laid out, then seen
    ASSERT_TRUE(a.hud->shopWindow->ActiveInHierarchy());
    EXPECT_EQ(a.Focused(), "Shelf") << "the first good on the shelves";
    a.w.TapButton("B");
    EXPECT_FALSE(a.hud->shopWindow->ActiveInHierarchy());
}

TEST(WindowFocus, BResumesFromThePauseWindowAndTheStartButtonStillPauses) {
    Arena a;
    a.w.TapButton("Start");
    ASSERT_TRUE(a.hud->pauseWindow->ActiveInHierarchy());
    EXPECT_EQ(a.Focused(), "Continue");
    a.w.TapButton("B");
    EXPECT_FALSE(a.hud->pauseWindow->ActiveInHierarchy());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST(WindowFocus, GameOverTakesTheFocusAndBackDoesNotChooseForThePlayer) {
    Arena a;
    a.w.TapKey("tab");
    Player::Instance()->GetPlayerHealth()->ForceKillPlayer();
    ASSERT_TRUE(a.w.StepUntil([&] { return a.hud->gameOverWindow->ActiveInHierarchy(); }, 600));
    a.w.Step(2);
    std::string first = a.Focused();
    EXPECT_NE(first, "(none)");
    EXPECT_TRUE(FocusNavigator::Current().Focused()->GetTransform()->IsChildOf(a.hud->gameOverWindow->GetTransform()));
    // Neither "continue after a video" nor "give up" is a way back: Escape leaves it open.
    a.w.TapKey("escape");
    EXPECT_TRUE(a.hud->gameOverWindow->ActiveInHierarchy());
}

}  // namespace
}  // namespace gn::game
