// Night after night in "SA_Demo" as shipped: the summary opens at the night's end with the
// outcome and the save's confirmation, its continue starts the next night with time
// running, the pause button and Escape hold the night, the summary's quit goes to
// "MainMenu", and continuing the adventure there resumes at the saved night.
#include <gtest/gtest.h>

#include "game/adventure/NightSummaryController.h"
#include "game/adventure/RPGSaveFileController.h"
#include "game/adventure/RPGameController.h"
#include "game/arena/CanvasController.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/RPGPlayerDataSerializer.h"
#include "game/frontend/MainMenuController.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Text.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// An empty reference counts as closed. So does a window that is switched on under a parent that is
// off, since the whole hierarchy is asked.
bool Open(const Ref<GameObject>& window) {
    GameObject* g = window.Get();
    return g && g->ActiveInHierarchy();
}

// Keeps plain pointers to the two controllers of the loaded scene. They are good only for that
// scene, so Enter() has to be called again after SA_Demo is loaded anew.
struct Adventure {
    HeadlessWorld& w;
    CanvasController* hub = nullptr;
    RPGameController* night = nullptr;

    explicit Adventure(HeadlessWorld& world) : w(world) {}
    // Apart from the constructor because a test may enter the scene twice, and because the ASSERT
    // macros return from the function they stand in and so need one that returns void.
    void Enter() {
        hub = CanvasController::Instance();
        night = RPGameController::Instance();
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(night, nullptr);
    }
    // Gives null when the hub has no summary window, which lets a test assert on it before going
    // through the pointer.
    NightSummaryController* Summary() const {
        return hub->nightSummaryWindow ? hub->nightSummaryWindow->GetComponent<NightSummaryController>() : nullptr;
    }
    // Sleeps the night away and waits for the summary.
    bool EndTheNight() {
        night->EndNightNow();
        // Waits for both signs, the open window and the stopped time, so that the checks that
        // follow do not run between the two. Returns false if they do not come together within the
        // limit.
        return w.StepUntil([&] { return Open(hub->nightSummaryWindow) && Time::timeScale == 0.0f; }, 60 * 4);
    }
};

TEST(NightToNight, SummaryContinuePauseQuitAndContinueFromTheMenu) {
    HeadlessWorld w;
    // A global that outlives the scene, so it is set before the scene loads and put back to Arena
    // at the end for whatever test runs next.
    GlobalVariables::GameMode = GameMode::Adventure;
    w.LoadScene("SA_Demo");
    w.Step(3);
    Adventure a(w);
    a.Enter();
    ASSERT_NE(a.Summary(), nullptr) << "the HUD carries the summary window";
    ASSERT_TRUE(a.hub->rpgPauseWindow) << "and the pause window";

    // The first night ends at home: the outcome, then the save's line.
    ASSERT_TRUE(a.EndTheNight());
    std::string text = a.Summary()->summaryShort->GetText();
    std::string outcome = Localisation::Translate(a.night->inBaseNightSummary);
    EXPECT_EQ(text, outcome + Localisation::Translate(a.Summary()->saveSuccessString));
    EXPECT_EQ(a.night->NightsPassed(), 1);
    EXPECT_TRUE(w.GetLog().Contains("SAVE SUCCESS"));

    // Escape does not pause between nights; Continue starts the second night.
    a.w.TapKey("escape");
    EXPECT_FALSE(Open(a.hub->rpgPauseWindow));
    Button* cont = a.Summary()->continueButton.Get();
    ASSERT_TRUE(cont && cont->IsInteractable());
    cont->Press();
    EXPECT_FALSE(Open(a.hub->nightSummaryWindow));
    EXPECT_EQ(Time::timeScale, 1.0f);
    // 2.2 seconds take two whole seconds off the clock, hence singleNightLength - 2 below. The
    // current night is 2 because one has passed.
    w.StepSeconds(2.2f);
    EXPECT_EQ(a.night->CurrentNight(), 2);
    EXPECT_EQ(a.night->CurrentNightTimeLeft(), a.night->singleNightLength - 2) << "the clock runs";

    // The pause button holds the night; Escape lets it go again.
    a.hub->rpgPauseButton->Press();
    ASSERT_TRUE(Open(a.hub->rpgPauseWindow));
    EXPECT_EQ(Time::timeScale, 0.0f);
    int left = a.night->CurrentNightTimeLeft();
    w.Step(90);
    EXPECT_EQ(a.night->CurrentNightTimeLeft(), left);
    a.w.TapKey("escape");
    EXPECT_FALSE(Open(a.hub->rpgPauseWindow));
    EXPECT_EQ(Time::timeScale, 1.0f);

    // The second night ends; quit from its summary.
    ASSERT_TRUE(a.EndTheNight());
    EXPECT_EQ(a.night->NightsPassed(), 2);
    a.Summary()->quitButton->Press();
    ASSERT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "MainMenu"; }, 120));
    w.Step(3);
    // Checked before the menu is used, as continuing needs the file to resume from.
    ASSERT_TRUE(RPGPlayerDataSerializer::SaveExists());

    // Continue the adventure from the menu: the third night, running.
    MainMenuController* menu = MainMenuController::Instance();
    ASSERT_NE(menu, nullptr);
    menu->LoadSurvivalGame();
    ASSERT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "SA_Demo"; }, 60 * 20));
    w.Step(3);
    // Both pointers still refer to objects of the first scene, so they are fetched again before
    // use.
    a.Enter();
    // Two nights were saved as passed, so the adventure resumes in night 3 with a full clock. The
    // 1.1 seconds further down then take one second off it.
    EXPECT_EQ(a.night->NightsPassed(), 2);
    EXPECT_EQ(a.night->CurrentNight(), 3);
    EXPECT_FALSE(a.night->IsBetweenNights());
    EXPECT_FALSE(Open(a.hub->nightSummaryWindow));
    EXPECT_EQ(Time::timeScale, 1.0f);
    w.StepSeconds(1.1f);
    EXPECT_EQ(a.night->CurrentNightTimeLeft(), a.night->singleNightLength - 1);
    // The log spans the whole trip, from the first scene through the menu and back, so an error or
    // a warning at any stage fails the test.
    for (const std::string& line : w.GetLog().Lines()) {
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
    }
    GlobalVariables::GameMode = GameMode::Arena;
    // Input state is shared between tests, so nothing may stay held down.
    Input::ReleaseAll();
}

TEST(NightToNight, KeysAndAControllerStartTheSummaryOnTheNextNight) {
    for (const char* via : {"keys", "controller"}) {
        SCOPED_TRACE(via);
        // Compared as a std::string, because comparing the two char pointers would compare
        // addresses and not letters.
        bool keys = std::string(via) == "keys";
        HeadlessWorld w;
        GlobalVariables::GameMode = GameMode::Adventure;
        w.LoadScene("SA_Demo");
        w.Step(3);
        Adventure a(w);
        a.Enter();
        // Playing with the keys or the pad when the night ends.
        if (keys) {
            a.w.TapKey("w");
        } else {
            Input::ControllerButton("X", true);
            w.Step();
            Input::ControllerButton("X", false);
        }
        ASSERT_TRUE(a.EndTheNight());
        w.Step(2);
        // Continue has to hold the focus without the player moving to it, since the single press
        // below goes to whatever is focused.
        EXPECT_EQ(FocusNavigator::Current().Focused(), a.Summary()->continueButton.Get());
        if (keys) {
            a.w.TapKey("return");
        } else {
            // Down for one frame and up for one, so that the press and the release are each seen.
            Input::ControllerButton("A", true);
            w.Step();
            Input::ControllerButton("A", false);
            w.Step();
        }
        EXPECT_FALSE(a.night->IsBetweenNights()) << "the press starts the next night";
        // Put back inside the loop, as each turn sets the mode again before it loads the scene.
        GlobalVariables::GameMode = GameMode::Arena;
        Input::ReleaseAll();
    }
}

TEST(NightToNight, ADeathEndsAtTheMenuAndTheAdventureGoesOnFromItsSave) {
    HeadlessWorld w;
    GlobalVariables::GameMode = GameMode::Adventure;
    w.LoadScene("SA_Demo");
    w.Step(3);
    Adventure a(w);
    a.Enter();
    // Gives the adventure a save with one night passed, which is what it returns to after the
    // death.
    ASSERT_TRUE(a.EndTheNight());
    a.Summary()->continueButton->Press();
    w.StepSeconds(2.0f);
    PlayerHealth* health = Player::Instance()->GetPlayerHealth();
    health->ForceKillPlayer();
    w.Step(2);
    ASSERT_TRUE(Open(a.hub->gameOverWindow)) << "the game-over window tells of the death";
    EXPECT_TRUE(w.GetLog().Contains("DEATH PENALTY APPLIED"));
    Transform* cost = a.hub->gameOverWindow->GetTransform()->Find("Panel/AdventureDeath");
    ASSERT_NE(cost, nullptr);
    EXPECT_TRUE(cost->GetGameObject()->ActiveInHierarchy()) << "with what the death costs";
    // The clock is read after the death and must not move in three seconds. A night that ended
    // here would save and open its summary behind the game-over window.
    int left = a.night->CurrentNightTimeLeft();
    w.StepSeconds(3.0f);
    EXPECT_EQ(a.night->CurrentNightTimeLeft(), left) << "no night ends behind it";
    a.w.TapKey("escape");
    EXPECT_FALSE(Open(a.hub->rpgPauseWindow)) << "and no pause opens over it";
    Button* giveUp = a.hub->gameOverWindow->GetTransform()->Find("Panel/Buttons/GiveUp")->GetGameObject()->GetComponent<Button>();
    giveUp->Press();
    ASSERT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "MainMenu"; }, 120));
    w.Step(3);
    MainMenuController::Instance()->LoadSurvivalGame();
    ASSERT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "SA_Demo"; }, 60 * 20));
    w.Step(3);
    a.Enter();
    // One night was passed in the save, so continuing gives night 2. The seconds already played of
    // that night are not kept.
    EXPECT_EQ(a.night->CurrentNight(), 2) << "the night that was lost begins again";
    // The player who comes back is alive, so the death itself was not carried over.
    EXPECT_GT(Player::Instance()->GetPlayerHealth()->HealthPoints(), 0);
    GlobalVariables::GameMode = GameMode::Arena;
    Input::ReleaseAll();
}

}  // namespace
}  // namespace gn::game
