// The main menu: loading a scene behind the loading screen, the buttons and where they
// lead, the adventure question, the volume toggle and the statistics screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "game/frame/RPGPlayerDataSerializer.h"
#include "game/arena/GameOverScreenController.h"
#include "game/player/PlayerHealth.h"
#include "game/frame/PlayerStats.h"
#include "game/frontend/MainMenuCamera.h"
#include "MainMenuKit.h"
#include "support/AssetsCopy.h"
#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/AssetError.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace gn::game::menu_test {
namespace {

namespace fs = std::filesystem;

// Drives the real menu scene frame by frame without a window and judges it by which objects are
// active, the label texts, the log, the game mode and the active scene. Most tests call Open
// first, then act through Tap, which sends a touch to the button's place on the screen, or call
// the menu directly where the touch does not matter. Files that the menu looks for, such as a save
// or changed scenes, have to be in place before Open. Settings, volume and game mode are static
// and outlast a single menu, so the tests set or restore those they depend on.
TEST(LoadingText, ShowsTheProgressCutToWholePercent) {
    test::HeadlessWorld w;
    struct Case {
        float progress;
        const char* text;
    };
    // The percentage is cut, not rounded: 0.456 gives 45 and 0.999 gives 99, so 100 appears only
    // for a finished load. As a float 0.9 lies slightly below nine tenths, and the text still has
    // to say 90 and not 89.
    for (const Case& c : {Case{0.0f, "Loading 0%"}, Case{0.456f, "Loading 45%"}, Case{0.9f, "Loading 90%"},
                          Case{0.999f, "Loading 99%"}, Case{1.0f, "Loading 100%"}})
        EXPECT_EQ(MainMenuController::LoadingText(c.progress), c.text) << c.progress;
}

using MainMenu = MenuFixture;

// Needs the menu scene loaded, since neither the object nor its text is checked for null.
std::string LoadingLabel() {
    Text* t = Object("Loading/Text")->GetComponent<Text>();
    return t->GetText();
}

TEST_F(MainMenu, EachLoadingStepShowsTheProgressAndReleasesActivationAtNinety) {
    Open();
    struct Case {
        float progress;
        const char* text;
        bool released;
    };
    for (const Case& c : {Case{0.0f, "Loading 0%", false}, Case{0.456f, "Loading 45%", false},
                          Case{0.899f, "Loading 89%", false}, Case{0.9f, "Loading 90%", true}}) {
        // A new operation for each case, made by hand without a real load, so a release in one
        // case cannot carry over to the next. The pair 0.899 and 0.9 brackets the point where
        // activation is let go.
        AsyncOperation load;
        load.allowSceneActivation = false;
        load.progress = c.progress;
        menu->ShowLoadProgress(load);
        EXPECT_EQ(LoadingLabel(), c.text);
        EXPECT_EQ(load.allowSceneActivation, c.released) << c.progress;
    }
}

// Follows one real load through three stages: the waiting text before the load is asked for, the
// numbers while it runs with activation held, and the change of scene that ends the loop. The
// limit of 600 frames keeps a stuck load from hanging the test.
TEST_F(MainMenu, TheArenaLoadsBehindTheLoadingScreenWithItsFirstTextAfterTheDelay) {
    Open();
    double started = Time::time;
    ButtonAt("Main View/Menu Panel/Arena")->Press();
    // Scene and mode both differ from the first call, so if this start were accepted, the game
    // mode or the scene reached at the end would give it away.
    menu->StartNewGame("SA_Demo", GameMode::Adventure);  // a second start while loading is ignored
    EXPECT_TRUE(Object("Loading")->ActiveSelf());
    EXPECT_EQ(GlobalVariables::GameMode, GameMode::Arena);

    // The loading system moves a load on after the routine's step, so each frame's text
    // tells the progress the frame began with.
    std::shared_ptr<AsyncOperation> op;
    float progressBefore = 0.0f;
    double firstTextAt = -1;
    int framesHeldAtNinety = 0;
    for (int frame = 0; frame < 600; ++frame) {
        w.Step();
        // Leaves before the menu and its label are touched again, as they belong to the scene that
        // has just been replaced.
        if (SceneManager::ActiveSceneName() != "MainMenu") break;
        // Holding the shared pointer keeps the operation readable after the menu is gone, for the
        // check on activation below.
        if (!op && menu->LoadOperation()) {
            op = menu->LoadOperation();
            firstTextAt = Time::time - started;
        }
        if (!op) {
            EXPECT_EQ(LoadingLabel(), "Loading...") << "no number before the load is asked for";
            continue;
        }
        EXPECT_EQ(LoadingLabel(), MainMenuController::LoadingText(progressBefore));
        EXPECT_FALSE(op->allowSceneActivation);
        // The step that brings the progress to 0.9 still ends with activation held, which counts
        // one. In the next step the routine sees 0.9 and releases, the scene changes, and the loop
        // breaks before counting again. A release one frame late would give two.
        if (op->progress >= 0.9f) ++framesHeldAtNinety;
        progressBefore = op->progress;
    }
    ASSERT_TRUE(op) << "the load was never asked for";
    EXPECT_GE(firstTextAt, MainMenuController::kLoadDelaySeconds - 1e-4);
    // The routine looks at the time once a frame, so the load may start up to one frame after the
    // delay, but no later. The small slack in the lower bound is for floating-point rounding.
    EXPECT_LT(firstTextAt, MainMenuController::kLoadDelaySeconds + w.FrameDelta());
    EXPECT_EQ(framesHeldAtNinety, 1) << "released in the first frame that saw 0.9";
    EXPECT_TRUE(op->allowSceneActivation);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
    EXPECT_EQ(GlobalVariables::GameMode, GameMode::Arena);
}

TEST_F(MainMenu, TheLoadingScreenTakesTapsMeantForTheMenu) {
    Open();
    Button* stats = ButtonAt("Main View/Menu Panel/Statistics");
    menu->StartNewArenaGame();
    // A touch and not Press(), because Press() would call the button directly and bypass whatever
    // lies over it.
    Tap(w, stats);
    EXPECT_FALSE(Object("Stats Screen")->ActiveSelf());
}

TEST_F(MainMenu, AnUnknownSceneIsLoggedAndTheLoadingScreenHidden) {
    Open();
    menu->StartNewGame("NoSuchScene", GameMode::Arena);
    // The scene is asked for only after the delay, so the failure cannot show earlier; the extra
    // 0.2 seconds give it frames to be handled.
    w.StepSeconds(MainMenuController::kLoadDelaySeconds + 0.2f);
    EXPECT_FALSE(Object("Loading")->ActiveSelf());
    EXPECT_FALSE(menu->IsLoading());
    EXPECT_TRUE(w.GetLog().ContainsSubstring("NoSuchScene"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    // The menu still starts games afterwards.
    menu->StartNewArenaGame();
    EXPECT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "Main"; }, 600));
}

// The menu in a copy of the assets from which the adventure's scenes are left out.
struct MissingAdventureScenes : MenuFixture {
    // A null entry leaves the file out of the copy, while a string would replace its content. The
    // copy is made with the fixture, before Open loads the menu.
    test::AssetsCopy assets{"scenes", {{"sandboxStory.json", std::nullopt}, {"SA_Demo.json", std::nullopt}}};
};

TEST_F(MissingAdventureScenes, AdventureButtonsSayTheModeIsComingWhileItsScenesAreMissing) {
    Open();
    Tap(w, ButtonAt("Main View/Menu Panel/Adventure"));
    ASSERT_TRUE(Object("Adventure Window")->ActiveSelf());
    for (const char* path : {"Adventure Window/Panel/New", "Adventure Window/Panel/Continue"}) {
        SCOPED_TRACE(path);
        menu->OnEnable();
        ButtonAt(path)->SetInteractable(true);  // continue is offered only with a save
        Tap(w, ButtonAt(path));
        EXPECT_TRUE(Object("Adventure Window/Panel/Coming Soon")->ActiveSelf());
        EXPECT_FALSE(menu->IsLoading());
        EXPECT_FALSE(Object("Loading")->ActiveSelf());
        // The message has to go away by itself, and its absence here also means that the second
        // button starts from a hidden message.
        w.StepSeconds(MainMenuController::kComingSoonSeconds + 0.1f);
        EXPECT_FALSE(Object("Adventure Window/Panel/Coming Soon")->ActiveSelf());
    }
    Tap(w, ButtonAt("Adventure Window/Panel/Close"));
    EXPECT_FALSE(Object("Adventure Window")->ActiveSelf());
}

TEST_F(MainMenu, ContinueIsOfferedExactlyWhenAnAdventureIsSaved) {
    // The order matters: the file written in the second round stays in the data folder, so the
    // round without a save has to come first.
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        if (saved) {
            fs::create_directories(fs::path(RPGPlayerDataSerializer::SaveFile()).parent_path());
            // The content is no real save; the file's presence alone is to enable the button.
            std::ofstream(RPGPlayerDataSerializer::SaveFile()) << "x";
        }
        Open();
        EXPECT_EQ(ButtonAt("Adventure Window/Panel/Continue")->Interactable(), saved);
    }
}

TEST_F(MainMenu, TheViewsTheStatisticsAndTheOtherButtons) {
    Open();
    // Set after Open, which throws the old profile away; values set earlier would be lost. It also
    // means the screen has to read them when it is shown, not when the menu loads.
    PlayerData::Instance()->SetArenaHighscore(1234);
    PlayerData::Instance()->SetArenaZombiesKilled(56);
    Tap(w, ButtonAt("Main View/Menu Panel/Statistics"));
    ASSERT_TRUE(Object("Stats Screen")->ActiveSelf());
    EXPECT_EQ(Object("Stats Screen/Panel/arenaHighscore/Value")->GetComponent<Text>()->GetText(), "1234");
    EXPECT_EQ(Object("Stats Screen/Panel/arenaZombiesKilled/Value")->GetComponent<Text>()->GetText(), "56");
    Tap(w, ButtonAt("Stats Screen/Panel/Close"));
    EXPECT_FALSE(Object("Stats Screen")->ActiveSelf());

    auto* camera = FindObjectOfType<MainMenuCamera>();
    Tap(w, ButtonAt("Main View/Menu Panel/Character"));
    EXPECT_FALSE(Object("Main View")->ActiveSelf());
    EXPECT_TRUE(Object("Selection View")->ActiveSelf());
    EXPECT_EQ(camera->LookingPoint(), LookingPoints::PlayerSelection);
    Tap(w, ButtonAt("Selection View/Back"));
    EXPECT_TRUE(Object("Main View")->ActiveSelf());
    EXPECT_FALSE(Object("Selection View")->ActiveSelf());
    EXPECT_EQ(camera->LookingPoint(), LookingPoints::DancingZombies);

    // Not signed in with the stand-in services: nothing happens.
    Tap(w, ButtonAt("Main View/Menu Panel/Leaderboards"));
    Tap(w, ButtonAt("Main View/Corner/Community"));
    // In this headless run the address ends up in the log, and that line is the evidence that the
    // button used the menu's link.
    EXPECT_TRUE(w.GetLog().ContainsSubstring("would open " + menu->discordLink));
    EXPECT_FALSE(Application::IsQuitting());
    Tap(w, ButtonAt("Main View/Menu Panel/Exit"));
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(MainMenu, TheVolumeToggleFollowsAndStoresTheMasterVolume) {
    struct Case {
        bool stored;
        float value;
        float volume;
        bool on;
    };
    // With nothing stored the volume is full. Values outside the range are pulled to its ends, so
    // 7 plays as 1 with the toggle on and -2 as 0 with it off.
    for (const Case& c : {Case{false, 0, 1, true}, Case{true, 0, 0, false}, Case{true, 1, 1, true},
                          Case{true, 7, 1, true}, Case{true, -2, 0, false}}) {
        SCOPED_TRACE(c.value);
        // Each round ends with the toggle storing a value, and this keeps it from reaching the
        // next round.
        Settings::DeleteAll();
        if (c.stored) Settings::SetFloat(GlobalVariables::VolumePrefsKey, c.value);
        Open();
        EXPECT_EQ(AudioListener::volume, c.volume);
        auto* toggle = Object("Main View/Corner/Sound")->GetComponent<Toggle>();
        EXPECT_EQ(toggle->IsOn(), c.on);
        // Flips whatever the case began with: the stored 7 starts on, so switching off must leave
        // 0 both in the listener and in the file.
        toggle->SetIsOn(!c.on);
        EXPECT_EQ(AudioListener::volume, c.on ? 0.0f : 1.0f);
        Settings::Reload();  // what the file holds
        // The default of -1 matches neither expected value, so a key that was never written fails
        // the check.
        EXPECT_EQ(Settings::GetFloat(GlobalVariables::VolumePrefsKey, -1), c.on ? 0.0f : 1.0f);
    }
    // The listener's volume is static and would otherwise stay as the last case left it.
    AudioListener::volume = 1.0f;
}

// A copy of the assets (links to the real folders) whose community address is broken.
TEST(MenuCommunityLink, ABrokenAddressStopsTheMenuNamingItsFile) {
    // Three ways to be wrong: a link of a kind that is not a web address, a number where text
    // belongs, and JSON that breaks off.
    for (const char* bad : {R"({"discordLink": "file:///etc/passwd"})", R"({"discordLink": 3})", "{"}) {
        SCOPED_TRACE(bad);
        std::optional<test::AssetsCopy> assets(std::in_place, "settings",
                                               std::map<std::string, std::optional<std::string>>{{"community.json", bad}});
        test::HeadlessWorld w;
        PlayerData::SetInstance(nullptr);
        try {
            w.LoadScene("MainMenu");
            // Reached only if the load returns normally. The error has to come out of LoadScene
            // itself, and one of another type would not be caught below.
            ADD_FAILURE() << "the menu started with a broken community address";
        } catch (const AssetError& e) {
            // Looks for the name within the path, as the folder in front of it depends on where
            // the copy lies.
            EXPECT_NE(e.File().find("community.json"), std::string::npos) << e.what();
        }
        assets.reset();
    }
}

// The adventure's scenes, stood in for by empty ones in a copy of the assets.
struct AdventureScenes : MenuFixture {
    // Empty scenes are enough, because the tests only wait for the scene's name to become the
    // active one.
    test::AssetsCopy assets{"scenes", {{"sandboxStory.json", R"({"objects": []})"}, {"SA_Demo.json", R"({"objects": []})"}}};
    // Creates the folder first, since an ofstream does not make missing folders and would write
    // nothing without a word. The temporary stream closes at the end of its statement, so the file
    // is complete on return. Call it before Open, as Continue is enabled or disabled when the menu
    // opens.
    void SaveAdventure() {
        fs::create_directories(fs::path(RPGPlayerDataSerializer::SaveFile()).parent_path());
        std::ofstream(RPGPlayerDataSerializer::SaveFile()) << "saved";
    }
};

TEST_F(AdventureScenes, ANewAdventureAsksBeforeDeletingTheSavedOne) {
    SaveAdventure();
    Open();
    Tap(w, ButtonAt("Main View/Menu Panel/Adventure"));
    Tap(w, ButtonAt("Adventure Window/Panel/New"));
    ASSERT_TRUE(Object("Confirm Window")->ActiveSelf());
    EXPECT_FALSE(menu->IsLoading());
    // No comes first so that the same save serves both answers: it has to survive this one and
    // still be there for the question to be asked again.
    Tap(w, ButtonAt("Confirm Window/Panel/No"));
    EXPECT_FALSE(Object("Confirm Window")->ActiveSelf());
    EXPECT_TRUE(RPGPlayerDataSerializer::SaveExists());
    EXPECT_FALSE(menu->IsLoading());

    Tap(w, ButtonAt("Adventure Window/Panel/New"));
    Tap(w, ButtonAt("Confirm Window/Panel/Yes"));
    // Checked right after the tap, before the loading delay has run out, so the deletion cannot be
    // left to the story scene.
    EXPECT_FALSE(RPGPlayerDataSerializer::SaveExists()) << "deleted before the story loads";
    EXPECT_TRUE(w.GetLog().Contains("SAVE DELETED"));
    EXPECT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "sandboxStory"; }, 600));
    EXPECT_EQ(GlobalVariables::GameMode, GameMode::Adventure);
}

TEST_F(AdventureScenes, WithoutASaveANewAdventureStartsAtOnceAndContinueSkipsTheStory) {
    Open();
    Tap(w, ButtonAt("Main View/Menu Panel/Adventure"));
    Tap(w, ButtonAt("Adventure Window/Panel/New"));
    EXPECT_FALSE(Object("Confirm Window")->ActiveSelf());
    EXPECT_TRUE(menu->IsLoading());
    EXPECT_FALSE(Object("Adventure Window")->ActiveSelf());
    EXPECT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "sandboxStory"; }, 600));

    // The story scene is active by now. Saving and then opening again brings back a menu that sees
    // the file, with a new profile.
    SaveAdventure();
    Open();
    Tap(w, ButtonAt("Main View/Menu Panel/Adventure"));
    Tap(w, ButtonAt("Adventure Window/Panel/Continue"));
    // Unlike a new adventure, continuing must leave the save alone, as the scene it leads to is
    // where it is needed.
    EXPECT_TRUE(RPGPlayerDataSerializer::SaveExists());
    EXPECT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "SA_Demo"; }, 600));
    EXPECT_EQ(GlobalVariables::GameMode, GameMode::Adventure);
}

// A version whose story is not made yet still starts new adventures: on the map.
TEST_F(AdventureScenes, WithoutTheStoryANewAdventureStartsOnTheMap) {
    // Takes away only the story, leaving SA_Demo for the new adventure to fall back on; with both
    // gone the menu shows its coming-soon message instead. The path must lead into the fixture's
    // copy, or this would delete a real asset.
    fs::remove(fs::path(Files::AssetsPath()) / "scenes" / "sandboxStory.json");
    SaveAdventure();
    Open();
    Tap(w, ButtonAt("Main View/Menu Panel/Adventure"));
    Tap(w, ButtonAt("Adventure Window/Panel/New"));
    ASSERT_TRUE(Object("Confirm Window")->ActiveSelf()) << "the saved adventure is still asked about";
    Tap(w, ButtonAt("Confirm Window/Panel/Yes"));
    EXPECT_FALSE(RPGPlayerDataSerializer::SaveExists());
    EXPECT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "SA_Demo"; }, 600));
    EXPECT_EQ(GlobalVariables::GameMode, GameMode::Adventure);
}

}  // namespace
}  // namespace gn::game::menu_test

namespace gn::game::menu_test {
namespace {

TEST_F(MainMenu, TheOptionsButtonOpensTheOptionsWindowOrSaysOnceThatThereIsNone) {
    Open();
    // Looked up by name, so the test builds and runs whether or not such a type is registered; a
    // missing type counts as having no window.
    const TypeInfo* type = TypeRegistry::Find("OptionsWindowController");
    Component* window = type ? World::Current()->FindObjectOfType(*type, true) : nullptr;
    Tap(w, ButtonAt("Main View/Menu Panel/Options"));
    // The second tap tells a message given once from one given at each press. Where a window
    // exists, it has to be open still after both taps.
    Tap(w, ButtonAt("Main View/Menu Panel/Options"));
    if (window) {
        EXPECT_TRUE(window->GetGameObject()->ActiveInHierarchy());
    } else {
        EXPECT_EQ(w.GetLog().Count("this menu has no options window to open"), 1u);
    }
}

// Goes through the whole round without calling Open a second time, because that would replace the
// profile and lose the game just counted. The profile starts fresh, so one game has to read as 1.
TEST_F(MainMenu, AnArenaGameStartedHereEndsBackHereWithTheStatisticsCounted) {
    Open();
    menu->StartNewArenaGame();
    ASSERT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "Main"; }, 600));
    w.Step(5);
    auto* health = FindObjectOfType<PlayerHealth>();
    ASSERT_NE(health, nullptr);
    health->ForceKillPlayer();
    auto* over = FindObjectOfType<GameOverScreenController>(true);
    ASSERT_TRUE(over && over->giveUp);
    // The button exists from the start but is hidden, so the wait is for it to be shown, not for
    // it to be found.
    ASSERT_TRUE(w.StepUntil([&] { return over->giveUp->GetGameObject()->ActiveInHierarchy(); }, 600));
    over->giveUp->Press();
    ASSERT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "MainMenu"; }, 60));
    w.Step(2);
    // The pointer from Open belonged to the menu scene that the arena replaced, so the new scene's
    // controller has to be fetched before it is used.
    menu = MainMenuController::Instance();
    ASSERT_NE(menu, nullptr);
    menu->ShowStatsScreen();
    EXPECT_EQ(Object("Stats Screen/Panel/arenaGamesPlayed/Value")->GetComponent<Text>()->GetText(), "1");
}

}  // namespace
}  // namespace gn::game::menu_test
