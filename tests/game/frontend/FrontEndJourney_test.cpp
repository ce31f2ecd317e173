// A whole visit as a person makes it, once with the mouse, once with the keyboard alone and
// once with a controller alone: from the menu pick and unlock a character, change an
// option and the language, look at the statistics, play an arena game, leave it through
// the pause window, read the summary and come back to the menu with the game counted.
// Keyboard and controller people see only where the focus is and move it towards the
// control they want, as a person looking at the screen does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "game/arena/GameController.h"
#include "game/audio/JukeBox.h"
#include "game/frame/PlayerDataSerializer.h"
#include "game/frame/RPGPlayerDataSerializer.h"
#include "game/frame/Utilities.h"
#include "game/frontend/CharacterSelectionScreen.h"
#include "game/frontend/OptionsWindowController.h"
#include "game/frontend/PlayerCharacterInMainMenuController.h"
#include "game/player/Characters.h"
#include "game/services/LeaderboardsWindowController.h"
#include "MainMenuKit.h"
#include "support/AssetsCopy.h"
#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputBindings.h"
#include "platform/localisation/Localisation.h"
#include "platform/services/GameServices.h"
#include "platform/services/LocalGameServices.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/window/StoredOptions.h"

namespace gn::game::menu_test {
namespace {

namespace fs = std::filesystem;

enum class Via { Mouse, Keyboard, Controller };

const char* NameOf(Via via) { return via == Via::Mouse ? "mouse" : via == Via::Keyboard ? "keyboard" : "controller"; }

Vector2 CentreOf(Component* c) {
    Rect r = c->GetComponent<RectTransform>()->ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

std::string NameOf(Selectable* s) { return s ? s->GetGameObject()->Name() : "(nothing)"; }

// The arena's interface, below the HUD's canvas.
GameObject* InArena(const std::string& path) {
    GameObject* hud = GameObject::Find("HUD");
    Transform* t = hud ? hud->GetTransform()->Find("Canvas/ArenaHud/" + path) : nullptr;
    return t ? t->GetGameObject() : nullptr;
}
Button* ArenaButton(const std::string& path) {
    GameObject* g = InArena(path);
    return g ? g->GetComponent<Button>() : nullptr;
}
bool ShownInArena(const std::string& path) {
    GameObject* g = InArena(path);
    return g && g->ActiveInHierarchy();
}

// One person at one kind of input.
struct Person {
    test::HeadlessWorld& w;
    Via via;

    Selectable* Focused() const { return FocusNavigator::Current().Focused(); }

    void Click(Vector2 at) {
        Input::MouseMove(at);
        w.Step();
        Input::MouseButton(0, true);
        w.Step();
        Input::MouseButton(0, false);
        w.Step();
    }
    // A move towards the control: the arrows or the D-pad.
    void Push(FocusNavigator::Move m) {
        using M = FocusNavigator::Move;
        if (via == Via::Keyboard) w.TapKey(m == M::Up ? "up" : m == M::Down ? "down" : m == M::Left ? "left" : "right");
        else w.TapButton(m == M::Up ? "DPadUp" : m == M::Down ? "DPadDown" : m == M::Left ? "DPadLeft" : "DPadRight");
    }

    // Brings the focus onto the control: the longer way towards it first, then the
    // other; on the keyboard Tab when the arrows do not move it (while the game is
    // steered with them). Fails the test, naming the path, when the control cannot be reached.
    bool Reach(Selectable* target) {
        using M = FocusNavigator::Move;
        std::string path;
        std::set<std::pair<Selectable*, int>> seen;
        for (int step = 0; step < 40; ++step) {
            Selectable* from = Focused();
            if (from == target) return true;
            path += NameOf(from) + " > ";
            std::vector<M> tries;
            if (!from) {
                tries = {M::Down};
            } else {
                Vector2 d = CentreOf(target) - CentreOf(from);
                M h = d.x > 0 ? M::Right : M::Left, v = d.y > 0 ? M::Up : M::Down;
                bool wide = std::abs(d.x) > std::abs(d.y);
                tries = wide ? std::vector<M>{h, v} : std::vector<M>{v, h};
                if (std::abs(d.x) < 2.0f) tries = {v};
                if (std::abs(d.y) < 2.0f) tries = {h};
                // Left and right move a focused slider, so leave it up or down.
                if (dynamic_cast<Slider*>(from)) tries = {v, v == M::Up ? M::Down : M::Up};
            }
            bool moved = false;
            for (M m : tries) {
                // Going round in a circle: take the other way.
                if (seen.count({from, static_cast<int>(m)})) continue;
                seen.insert({from, static_cast<int>(m)});
                Push(m);
                if (Focused() != from) {
                    moved = true;
                    break;
                }
            }
            if (!moved && via == Via::Keyboard) {
                w.TapKey("tab");
                moved = Focused() != from;
            }
            if (!moved) break;
        }
        ADD_FAILURE() << NameOf(via) << " cannot bring the focus to " << NameOf(target) << ": " << path
                      << NameOf(Focused());
        return false;
    }

    // Where the focus went by itself (nothing to see for the mouse).
    void ExpectFocusOn(Button* b, const char* why) {
        if (via != Via::Mouse) {
            EXPECT_EQ(NameOf(Focused()), NameOf(b)) << why;
        }
    }

    void Press(Selectable* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->GetGameObject()->ActiveInHierarchy()) << NameOf(b) << " is not shown";
        if (via == Via::Mouse) return Click(CentreOf(b));
        if (!Reach(b)) return;
        EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Highlighted) << NameOf(b) << " has the focus but does not show it";
        EXPECT_NE(b->GetTransform()->Find("FocusOutline"), nullptr) << NameOf(b);
        if (via == Via::Keyboard) w.TapKey("return");
        else w.TapButton("A");
    }

    // Leaves the window on top: its close or back button for the mouse, Escape or B otherwise.
    void Back(Button* shown) {
        if (via == Via::Mouse) return Press(shown);
        if (via == Via::Keyboard) w.TapKey("escape");
        else w.TapButton("B");
    }

    // Raises a slider by a step or a part of its length.
    void Raise(Slider* s) {
        ASSERT_NE(s, nullptr);
        if (via == Via::Mouse) {
            Rect r = s->GetComponent<RectTransform>()->ScreenRect();
            return Click({r.x + r.width * 0.9f, r.y + r.height * 0.5f});
        }
        if (!Reach(s)) return;
        Push(FocusNavigator::Move::Right);
    }

    // The pause key: Escape, Start, or the HUD's pause button.
    void Pause() {
        if (via == Via::Mouse) return Press(ArenaButton("PauseButton"));
        if (via == Via::Keyboard) w.TapKey("escape");
        else w.TapButton("Start");
    }
};

struct FrontEndJourney : MenuFixture, ::testing::WithParamInterface<Via> {
    void SetUp() override {
        Settings::DeleteAll();
        InputBindings::Load();
        Localisation::SetLanguage("English");
    }
    void TearDown() override {
        Settings::DeleteAll();
        Localisation::SetLanguage("English");
        StoredOptions::Apply();
        Time::timeScale = 1.0f;
        AudioListener::volume = 1.0f;
        standIns.reset();
        GameServices::Install(nullptr);
    }
    std::string TextAt(const std::string& path) {
        GameObject* g = Object(path);
        Text* t = g ? g->GetComponent<Text>() : nullptr;
        return t ? t->GetText() : "(no text at " + path + ")";
    }
    bool Shown(const std::string& path) {
        GameObject* g = Object(path);
        return g && g->ActiveInHierarchy();
    }
    Transform* OptionsRoot() {
        auto* o = FindObjectOfType<OptionsWindowController>(true);
        return o ? o->GetTransform() : nullptr;
    }
    template <typename T>
    T* InOptions(const std::string& path) {
        Transform* t = OptionsRoot() ? OptionsRoot()->Find(path) : nullptr;
        return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
    }
    bool OptionsShown() { return OptionsRoot() && OptionsRoot()->GetGameObject()->ActiveInHierarchy(); }
    // The adventure's scenes, stood in for by empty ones in a copy of the assets.
    std::optional<test::AssetsCopy> standIns;
    void StandInAdventureScenes() {
        standIns.emplace("scenes", std::map<std::string, std::optional<std::string>>{
                                       {"sandboxStory.json", R"({"objects": []})"}, {"SA_Demo.json", R"({"objects": []})"}});
    }
    std::string StatValue(const char* field) { return TextAt(std::string("Stats Screen/Panel/") + field + "/Value"); }
};

TEST_P(FrontEndJourney, FromTheMenuThroughAnArenaGameAndBack) {
    Person person{w, GetParam()};
    Open();
    auto* jukeBox = JukeBox::Instance();
    ASSERT_NE(jukeBox, nullptr);
    EXPECT_EQ(jukeBox->CurrentSong(), jukeBox->songList[static_cast<size_t>(Songs::MainMenuTheme)]);

    // The selection panel: browse to the second character, unlock it with the keys in
    // the profile, select it, and the view goes back to the menu.
    auto* stage = FindObjectOfType<PlayerCharacterInMainMenuController>();
    ASSERT_TRUE(stage && stage->characterList);
    const PlayableCharacter* gerald = stage->characterList->Find(PlayableCharacters::Gerald);
    ASSERT_NE(gerald, nullptr);
    PlayerData::Instance()->SetKeys(gerald->CharacterUnlockCost() + 3);
    person.Press(ButtonAt("Main View/Menu Panel/Character"));
    ASSERT_TRUE(Shown("Selection View"));
    auto* panel = FindObjectOfType<CharacterSelectionScreen>();
    ASSERT_NE(panel, nullptr);
    person.ExpectFocusOn(ButtonAt("Selection View/Next"), "the panel starts on browsing");
    person.Press(ButtonAt("Selection View/Next"));
    ASSERT_EQ(panel->CharacterContainer()->CharacterID(), PlayableCharacters::Gerald);
    person.Press(ButtonAt("Selection View/Panel/Unlock"));
    EXPECT_TRUE(Utilities::IsCharacterUnlocked(PlayableCharacters::Gerald));
    EXPECT_EQ(PlayerData::Instance()->Keys(), 3);
    person.ExpectFocusOn(ButtonAt("Selection View/Panel/Select"), "select takes the unlock button's place");
    person.Press(ButtonAt("Selection View/Panel/Select"));
    EXPECT_TRUE(Shown("Main View"));
    EXPECT_EQ(PlayerData::Instance()->SelectedCharacter(), PlayableCharacters::Gerald);
    person.ExpectFocusOn(ButtonAt("Main View/Menu Panel/Character"), "back on the button that left the menu");
    // Browsing on and going back keeps the choice.
    person.Press(ButtonAt("Main View/Menu Panel/Character"));
    ASSERT_TRUE(Shown("Selection View"));
    person.Press(ButtonAt("Selection View/Previous"));
    person.Back(ButtonAt("Selection View/Back"));
    EXPECT_TRUE(Shown("Main View"));
    EXPECT_FALSE(Shown("Selection View"));
    EXPECT_EQ(PlayerData::Instance()->SelectedCharacter(), PlayableCharacters::Gerald);
    ASSERT_TRUE(PlayerDataSerializer::LoadFromFile());
    EXPECT_EQ(PlayerData::Instance()->SelectedCharacter(), PlayableCharacters::Gerald) << "as the file holds it";
    EXPECT_EQ(PlayerData::Instance()->Keys(), 3);

    // The options: raise the music volume and save; then choose Polish and leave.
    person.Press(ButtonAt("Main View/Menu Panel/Options"));
    ASSERT_TRUE(OptionsShown());
    auto* music = InOptions<Slider>("Panel/GamePage/Right/MusicVolume/Slider");
    ASSERT_NE(music, nullptr);
    music->SetValue(0.5f);
    float before = music->Value();
    person.Raise(music);
    EXPECT_GT(music->Value(), before);
    float chosen = music->Value();
    person.Press(InOptions<Button>("Panel/Save"));
    EXPECT_FALSE(OptionsShown());
    Settings::Reload();
    EXPECT_NEAR(Settings::GetFloat(StoredOptions::MusicVolumeKey, -1.0f), chosen, 1e-4f);

    person.Press(ButtonAt("Main View/Menu Panel/Options"));
    ASSERT_TRUE(OptionsShown());
    EXPECT_NEAR(music->Value(), chosen, 1e-4f) << "the saved value comes back";
    std::string arenaLabel = TextAt("Main View/Menu Panel/Arena/Label");
    person.Press(InOptions<Button>("Panel/LanguageButton"));
    ASSERT_TRUE(InOptions<Button>("Panel/LanguageWindow/Box/Polish")->GetGameObject()->ActiveInHierarchy());
    person.Press(InOptions<Button>("Panel/LanguageWindow/Box/Polish"));
    EXPECT_EQ(Localisation::CurrentLanguage(), "Polish");
    EXPECT_FALSE(InOptions<Button>("Panel/LanguageWindow/Box/Polish")->GetGameObject()->ActiveInHierarchy());
    person.Back(InOptions<Button>("Panel/Cancel"));
    EXPECT_FALSE(OptionsShown());
    EXPECT_NE(TextAt("Main View/Menu Panel/Arena/Label"), arenaLabel) << "the menu speaks Polish now";

    // The statistics before the game.
    person.Press(ButtonAt("Main View/Menu Panel/Statistics"));
    ASSERT_TRUE(Shown("Stats Screen"));
    EXPECT_EQ(StatValue("arenaGamesPlayed"), "0");
    person.Back(ButtonAt("Stats Screen/Panel/Close"));
    EXPECT_FALSE(Shown("Stats Screen"));
    person.ExpectFocusOn(ButtonAt("Main View/Menu Panel/Statistics"), "the window's opener");

    // The arena, with the chosen character; the first wave brings its music.
    person.Press(ButtonAt("Main View/Menu Panel/Arena"));
    ASSERT_TRUE(menu->IsLoading());
    // The loading screen covers the menu for keys and buttons too.
    if (person.via != Via::Mouse) {
        EXPECT_EQ(person.Focused(), nullptr);
        person.via == Via::Keyboard ? person.w.TapKey("return") : person.w.TapButton("A");
        EXPECT_EQ(person.Focused(), nullptr);
    } else {
        person.Press(ButtonAt("Main View/Menu Panel/Statistics"));
    }
    EXPECT_FALSE(Shown("Stats Screen"));
    ASSERT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "Main"; }, 600));
    w.Step(5);
    EXPECT_EQ(PlayerData::Instance()->SelectedCharacter(), PlayableCharacters::Gerald);
    person.Press(ArenaButton("ArenaButtons/StartWave"));
    EXPECT_FALSE(ShownInArena("ArenaButtons/StartWave")) << "the waves have begun";
    EXPECT_EQ(jukeBox->CurrentSong(), jukeBox->songList[static_cast<size_t>(Songs::RegularGameplayTheme)]);

    // Leaving through the pause window ends the game: the summary, then the menu.
    person.Pause();
    ASSERT_TRUE(ShownInArena("PauseWindow"));
    EXPECT_EQ(Time::timeScale, 0.0f);
    person.Press(ArenaButton("PauseWindow/Panel/SaveExit"));
    ASSERT_TRUE(w.StepUntil([&] { return ShownInArena("GameOverWindow/Panel/Buttons/GiveUp"); }, 600));
    w.Step(2);
    EXPECT_TRUE(ShownInArena("GameOverWindow/Panel/ScoreRow"));
    person.Press(ArenaButton("GameOverWindow/Panel/Buttons/GiveUp"));
    ASSERT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "MainMenu"; }, 120));
    w.Step(2);
    menu = MainMenuController::Instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(jukeBox->CurrentSong(), jukeBox->songList[static_cast<size_t>(Songs::MainMenuTheme)]);

    person.Press(ButtonAt("Main View/Menu Panel/Statistics"));
    ASSERT_TRUE(Shown("Stats Screen"));
    EXPECT_EQ(StatValue("arenaGamesPlayed"), "1");
    person.Back(ButtonAt("Stats Screen/Panel/Close"));
    EXPECT_FALSE(Shown("Stats Screen"));
    EXPECT_EQ(Localisation::CurrentLanguage(), "Polish");
}

// The rest of the menu by the same three hands: the sound toggle and the language switch
// in the corner, the adventure window and its question, the pause window's options, exit.
TEST_P(FrontEndJourney, TheCornerTheAdventureQuestionAndExit) {
    Person person{w, GetParam()};
    StandInAdventureScenes();
    GameServices::Install(std::make_unique<LocalGameServices>());
    fs::create_directories(fs::path(RPGPlayerDataSerializer::SaveFile()).parent_path());
    std::ofstream(RPGPlayerDataSerializer::SaveFile()) << "saved";
    Open();
    auto* sound = Object("Main View/Corner/Sound")->GetComponent<Toggle>();
    ASSERT_TRUE(sound->IsOn());
    person.Press(sound);
    EXPECT_FALSE(sound->IsOn());
    EXPECT_EQ(AudioListener::volume, 0.0f);
    person.Press(sound);
    EXPECT_EQ(AudioListener::volume, 1.0f);

    std::string label = TextAt("Main View/Menu Panel/Arena/Label");
    person.Press(ButtonAt("Main View/Corner/Language"));
    EXPECT_EQ(Localisation::CurrentLanguage(), "Polish");
    EXPECT_NE(TextAt("Main View/Menu Panel/Arena/Label"), label);
    person.Press(ButtonAt("Main View/Corner/Language"));
    EXPECT_EQ(Localisation::CurrentLanguage(), "English");

    // A saved adventure: a new one asks first; no keeps it, and the window is left.
    person.Press(ButtonAt("Main View/Menu Panel/Adventure"));
    ASSERT_TRUE(Shown("Adventure Window"));
    person.Press(ButtonAt("Adventure Window/Panel/New"));
    ASSERT_TRUE(Shown("Confirm Window"));
    person.Back(ButtonAt("Confirm Window/Panel/No"));
    EXPECT_FALSE(Shown("Confirm Window"));
    EXPECT_TRUE(RPGPlayerDataSerializer::SaveExists());
    EXPECT_FALSE(menu->IsLoading());
    ASSERT_TRUE(Shown("Adventure Window"));
    person.ExpectFocusOn(ButtonAt("Adventure Window/Panel/New"), "the question's opener");
    person.Back(ButtonAt("Adventure Window/Panel/Close"));
    EXPECT_FALSE(Shown("Adventure Window"));
    person.ExpectFocusOn(ButtonAt("Main View/Menu Panel/Adventure"), "the window's opener");

    // The leaderboards window of the game's own services: opened and left by the same hand.
    person.Press(ButtonAt("Main View/Menu Panel/Leaderboards"));
    auto* boards = FindObjectOfType<LeaderboardsWindowController>();
    ASSERT_TRUE(boards && boards->GetGameObject()->ActiveInHierarchy());
    Transform* close = boards->GetTransform()->Find("Panel/Close");
    ASSERT_NE(close, nullptr);
    person.Back(close->GetGameObject()->GetComponent<Button>());
    EXPECT_FALSE(boards->GetGameObject()->ActiveInHierarchy());
    person.ExpectFocusOn(ButtonAt("Main View/Menu Panel/Leaderboards"), "the window's opener");

    EXPECT_FALSE(Application::IsQuitting());
    person.Press(ButtonAt("Main View/Menu Panel/Exit"));
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_P(FrontEndJourney, TheShopThePauseWindowsOptionsAndBackToTheGame) {
    Person person{w, GetParam()};
    Open();
    person.Press(ButtonAt("Main View/Menu Panel/Arena"));
    ASSERT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "Main"; }, 600));
    w.Step(5);
    // The shop between waves: opened and left by the same hand.
    person.Press(ArenaButton("ArenaButtons/Shop"));
    ASSERT_TRUE(ShownInArena("ShopWindow"));
    person.Back(ArenaButton("ShopWindow/Panel/Close"));
    EXPECT_FALSE(ShownInArena("ShopWindow"));
    EXPECT_EQ(Time::timeScale, 1.0f);

    person.Pause();
    ASSERT_TRUE(ShownInArena("PauseWindow"));
    person.Press(ArenaButton("PauseWindow/Panel/Options"));
    auto* options = FindObjectOfType<OptionsWindowController>(true);
    ASSERT_TRUE(options && options->GetGameObject()->ActiveInHierarchy());
    auto* cancel = options->GetTransform()->Find("Panel/Cancel")->GetGameObject()->GetComponent<Button>();
    person.Back(cancel);
    EXPECT_FALSE(options->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(ShownInArena("PauseWindow")) << "one window at a time";
    person.ExpectFocusOn(ArenaButton("PauseWindow/Panel/Options"), "the window's opener");
    if (person.via == Via::Mouse) person.Press(ArenaButton("PauseWindow/Panel/Continue"));
    else person.Pause();
    EXPECT_FALSE(ShownInArena("PauseWindow"));
    EXPECT_EQ(Time::timeScale, 1.0f);
}

// Rebinding on the controls page with the hand the person holds: the keyboard's column
// with keys (and the mouse), the controller's column with the controller; then back out.
TEST_P(FrontEndJourney, AControlIsReboundOnTheControlsPage) {
    Person person{w, GetParam()};
    Open();
    person.Press(ButtonAt("Main View/Menu Panel/Options"));
    ASSERT_TRUE(OptionsShown());
    person.Press(InOptions<Button>("Panel/ControlsTab"));
    ASSERT_TRUE(OptionsRoot()->Find("Panel/ControlsPage")->GetGameObject()->ActiveInHierarchy());
    bool pad = person.via == Via::Controller;
    Button* cell = InOptions<Button>(std::string("Panel/ControlsPage/RowsLeft/RowInteract/") + (pad ? "Pad" : "Key"));
    if (!cell) cell = InOptions<Button>(std::string("Panel/ControlsPage/RowsRight/RowInteract/") + (pad ? "Pad" : "Key"));
    ASSERT_NE(cell, nullptr);
    person.Press(cell);
    if (pad) person.w.TapButton("RightStick");
    else person.w.TapKey("g");
    EXPECT_EQ(pad ? InputBindings::Button("Interact") : InputBindings::Key("Interact"), pad ? "RightStick" : "g");
    person.Back(InOptions<Button>("Panel/Cancel"));
    EXPECT_FALSE(OptionsShown());
    Settings::Reload();
    InputBindings::Load();
    EXPECT_EQ(pad ? InputBindings::Button("Interact") : InputBindings::Key("Interact"), pad ? "RightStick" : "g")
        << "kept for the next start";
}

INSTANTIATE_TEST_SUITE_P(EachKindOfInput, FrontEndJourney,
                         ::testing::Values(Via::Mouse, Via::Keyboard, Via::Controller),
                         [](const ::testing::TestParamInfo<Via>& info) {
                             std::string n = NameOf(info.param);
                             n[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
                             return n;
                         });

}  // namespace
}  // namespace gn::game::menu_test
