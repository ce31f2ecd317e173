// The adventure HUD's fade as shipped in "SA_Demo": a passage through a door or up a ladder,
// the end of a night and the way to the menu darken the screen with it; it lies over the
// world and the HUD and under every window, and switches itself off once it has lifted.
#include <gtest/gtest.h>

#include <string>

#include "game/adventure/Entrance.h"
#include "game/adventure/RPGameController.h"
#include "game/arena/CanvasController.h"
#include "game/arena/FadeInOutController.h"
#include "game/frame/GlobalVariables.h"
#include "game/player/Player.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// Compares full paths, so objects of the same name under different parents are told apart. Gives
// null when nothing matches.
GameObject* ObjectAt(const std::string& path) {
    for (GameObject* g : World::Current()->Objects())
        if (g->GetTransform()->Path() == path) return g;
    return nullptr;
}

// Loads the shipped scene in adventure mode and keeps its HUD and fade at hand. Both pointers may
// be null after construction, so tests assert on the fade before they call Alpha or Up, which
// dereference it.
struct Map {
    HeadlessWorld w;
    CanvasController* hub = nullptr;
    FadeInOutController* fade = nullptr;
    Map() {
        GlobalVariables::GameMode = GameMode::Adventure;
        w.LoadScene("SA_Demo");
        w.Step(3);
        hub = CanvasController::Instance();
        fade = hub ? hub->FadeInOut() : nullptr;
    }
    // The game mode is static and would carry over into the next test. The destructor also runs
    // when a failed assertion leaves the test early.
    ~Map() { GlobalVariables::GameMode = GameMode::Arena; }
    float Alpha() const { return fade->GetComponent<CanvasGroup>()->alpha; }
    bool Up() const { return fade->GetGameObject()->ActiveInHierarchy(); }
};

TEST(AdventureFade, TheHudHasAFadeOverTheHudAndUnderEveryWindow) {
    Map m;
    ASSERT_NE(m.hub, nullptr);
    ASSERT_NE(m.fade, nullptr) << "the adventure HUD hands out a fade";
    EXPECT_FALSE(m.Up()) << "clear at the start of a night";
    Transform* overlay = m.fade->GetTransform();
    Transform* canvas = overlay->Parent();
    ASSERT_NE(canvas, nullptr);
    // Siblings on a canvas are drawn in order, later ones on top. Windows therefore need a higher
    // index than the fade, and the HUD's counters a lower one.
    int at = overlay->SiblingIndex();
    for (GameObject* window : {m.hub->InfoWindow(), m.hub->nightSummaryWindow.Get(), m.hub->gameOverWindow.Get(),
                               m.hub->rpgPauseWindow.Get(), m.hub->shopWindow.Get()}) {
        ASSERT_NE(window, nullptr);
        // Sibling indices can be compared only under the same parent, so this is settled before
        // the index is looked at.
        ASSERT_EQ(window->GetTransform()->Parent(), canvas);
        EXPECT_GT(window->GetTransform()->SiblingIndex(), at) << window->Name() << " shows over the fade";
    }
    for (GameObject* hud : {m.hub->timeCounter.Get(), m.hub->ammoCounterGroup.Get()}) {
        ASSERT_NE(hud, nullptr);
        EXPECT_LT(hud->GetTransform()->SiblingIndex(), at) << hud->Name() << " is darkened with the world";
    }
}

TEST(AdventureFade, ALadderDarkensTheScreenMidwayAndClearsItAfter) {
    Map m;
    ASSERT_NE(m.fade, nullptr);
    m.w.StepSeconds(2.0f);
    auto* foot = ObjectAt("Base/WatchTower/LadderFoot")->GetComponent<Entrance>();
    ASSERT_NE(foot, nullptr);
    // The checks follow one passage in time. After 0.25 s the screen is half dark, at 0.85 s it is
    // black with the player still below, at 1.25 s the player is on the deck, and at 1.95 s the
    // fade is off again.
    foot->Interact();
    m.w.StepSeconds(0.25f);
    EXPECT_TRUE(m.Up());
    EXPECT_GT(m.Alpha(), 0.2f);
    EXPECT_LT(m.Alpha(), 0.8f) << "on its way to dark";
    m.w.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(m.Alpha(), 1.0f) << "dark before the player is moved";
    EXPECT_LT(Player::Instance()->GetTransform()->Position().y, 1.0f) << "still at the foot";
    m.w.StepSeconds(0.4f);
    EXPECT_GT(Player::Instance()->GetTransform()->Position().y, 5.0f) << "up on the deck";
    m.w.StepSeconds(0.7f);
    EXPECT_FALSE(m.Up()) << "lifted and switched off";
}

TEST(AdventureFade, AnUncoveringAskedForWhileClearDoesNotLiftTheNextFade) {
    // Clearing a clear screen (a second fade-out) must not be kept for the next fade-in.
    Map m;
    ASSERT_NE(m.fade, nullptr);
    // FadeOut clears the screen and FadeIn darkens it. The two frames between them give the
    // needless clearing time to be handled, or wrongly kept, before the darkening starts.
    m.fade->FadeOut();
    m.w.Step(2);
    m.fade->FadeIn();
    m.w.StepSeconds(0.7f);
    EXPECT_TRUE(m.Up());
    EXPECT_FLOAT_EQ(m.Alpha(), 1.0f);
}

TEST(AdventureFade, TheEndOfANightDarkensBehindTheSummaryAndTheNextNightClearsIt) {
    Map m;
    ASSERT_NE(m.fade, nullptr);
    RPGameController* night = RPGameController::Instance();
    ASSERT_NE(night, nullptr);
    night->EndNightNow();
    // Ending the night takes some frames, so the test waits up to 240 of them, four seconds, until
    // the night is over and game time has stopped.
    ASSERT_TRUE(m.w.StepUntil([&] { return night->IsBetweenNights() && Time::timeScale == 0.0f; }, 60 * 4));
    m.w.Step(2);
    EXPECT_TRUE(m.Up());
    // Fully dark although the time scale is zero by now: the fade must not be left half done when
    // the summary stops the clock.
    EXPECT_FLOAT_EQ(m.Alpha(), 1.0f);
    EXPECT_TRUE(m.hub->nightSummaryWindow->ActiveInHierarchy());
    night->StartNewNight();
    m.w.StepSeconds(0.7f);
    EXPECT_FALSE(m.Up());
}

}  // namespace
}  // namespace gn::game
