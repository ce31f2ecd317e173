// The story scene that opens a new adventure: each tap, key or controller press reveals
// the next panel, the music changes at its two points, the tap after the last panel loads
// the adventure behind the loading screen, and once that load has begun nothing more
// happens however often the player taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MainMenuKit.h"
#include "game/audio/JukeBox.h"
#include "game/frame/PlayerData.h"
#include "game/frame/GlobalVariables.h"
#include "game/frontend/ClickableImage.h"
#include "game/frontend/StoryImageController.h"
#include "game/frontend/StorySceneController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLevels.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/AssetsCopy.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using test::HeadlessWorld;

GameObject* Object(const std::string& path) {
    GameObject* canvas = GameObject::Find("Canvas");
    Transform* t = canvas ? canvas->GetTransform()->Find(path) : nullptr;
    return t ? t->GetGameObject() : nullptr;
}

Vector2 TapAreaCentre() {
    auto* rect = Object("Tap Area")->GetComponent<RectTransform>();
    return rect->ScreenPosition();
}

// The story in a copy of the assets where the adventure map is an empty stand-in, so
// the load that follows the last panel is quick and only its arrival is looked at.
class StoryScene : public ::testing::Test {
protected:
    void SetUp() override {
        assets_.emplace("scenes", std::map<std::string, std::optional<std::string>>{{"SA_Demo.json", R"({"objects": []})"}});
        GlobalVariables::GameMode = GameMode::Arena;
        loadedConnection_ = Connect(SceneManager::OnSceneLoaded, [this](Scene* s) {
            if (s) loaded_.push_back(s->Name());
        });
    }
    void TearDown() override {
        Input::ReleaseAll();
        assets_.reset();
        GlobalVariables::GameMode = GameMode::Arena;
    }

    // Loads the story; `arrange` runs after its objects wake and before its first frame.
    void Open(const std::function<void(StorySceneController&)>& arrange = {}) {
        w.LoadScene("sandboxStory");
        story = StorySceneController::Instance();
        ASSERT_NE(story, nullptr);
        if (arrange) arrange(*story);
        w.Step(2);
        panels.clear();
        for (auto& p : story->images) panels.push_back(p.Get());
    }

    void Touch() {
        Vector2 at = TapAreaCentre();
        Input::TouchDown(3, at);
        w.Step();
        Input::TouchUp(3, at);
        w.Step();
    }

    int Revealed() const {
        int n = 0;
        for (StoryImageController* p : panels) n += p->IsRevealed() ? 1 : 0;
        return n;
    }

    int MapLoads() const { return static_cast<int>(std::count(loaded_.begin(), loaded_.end(), "SA_Demo")); }

    HeadlessWorld w;
    StorySceneController* story = nullptr;
    std::vector<StoryImageController*> panels;

private:
    std::optional<test::AssetsCopy> assets_;
    std::vector<std::string> loaded_;
    EventConnection loadedConnection_;
};

TEST_F(StoryScene, EachTapRevealsOnePanelInOrderAndTheTapAfterTheLastLoadsTheMap) {
    Open();
    const int n = static_cast<int>(panels.size());
    ASSERT_GE(n, 5);
    ASSERT_LE(n, 8);
    for (StoryImageController* p : panels)
        EXPECT_EQ(p->GetComponent<CanvasGroup>()->alpha, 0.0f) << p->GetGameObject()->Name() << " shows before its tap";
    for (int tap = 1; tap <= n; ++tap) {
        SCOPED_TRACE(tap);
        Touch();
        EXPECT_EQ(story->CurrentImage(), tap);
        EXPECT_EQ(Revealed(), tap);
        EXPECT_TRUE(panels[static_cast<size_t>(tap - 1)]->IsRevealed()) << "the panels come in story order";
        EXPECT_FALSE(story->IsLoading());
    }
    w.StepSeconds(1.0f);
    EXPECT_EQ(panels.back()->GetComponent<CanvasGroup>()->alpha, 1.0f) << "the last panel has faded in";
    EXPECT_FALSE(Object("Loading")->ActiveSelf());

    Touch();
    EXPECT_TRUE(story->IsLoading());
    EXPECT_TRUE(Object("Loading")->ActiveSelf());
    EXPECT_EQ(GlobalVariables::GameMode, GameMode::Adventure);
    EXPECT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "SA_Demo"; }, 600));
    EXPECT_EQ(MapLoads(), 1);
}

// The whole way of a new adventure: the menu's New Adventure, the story read to its end,
// and the map.
TEST_F(StoryScene, ANewAdventureFromTheMenuGoesThroughTheStoryToTheMap) {
    PlayerData::SetInstance(nullptr);
    w.LoadScene("MainMenu");
    w.Step(2);
    menu_test::Tap(w, menu_test::ButtonAt("Main View/Menu Panel/Adventure"));
    menu_test::Tap(w, menu_test::ButtonAt("Adventure Window/Panel/New"));
    ASSERT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "sandboxStory"; }, 600));
    EXPECT_EQ(GlobalVariables::GameMode, GameMode::Adventure);
    w.Step(2);
    story = StorySceneController::Instance();
    ASSERT_NE(story, nullptr);
    size_t n = story->images.size();
    for (size_t tap = 0; tap <= n; ++tap) Touch();
    EXPECT_EQ(story->CurrentImage(), static_cast<int>(n));
    EXPECT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "SA_Demo"; }, 600));
    EXPECT_EQ(GlobalVariables::GameMode, GameMode::Adventure);
    EXPECT_EQ(MapLoads(), 1);
}

TEST_F(StoryScene, KeysControllerButtonsTheMouseAndTouchAllGoOn) {
    struct Case {
        const char* name;
        std::function<void(HeadlessWorld&)> press;
    };
    auto key = [](const char* k) {
        return [k](HeadlessWorld& w) {
            Input::PressKey(k);
            w.Step();
            Input::ReleaseKey(k);
            w.Step();
        };
    };
    auto button = [](const char* b) {
        return [b](HeadlessWorld& w) { w.TapButton(b); };
    };
    auto mouse = [](HeadlessWorld& w) {
        Input::MouseMove(TapAreaCentre());
        w.Step();
        Input::MouseButton(0, true);
        w.Step();
        Input::MouseButton(0, false);
        w.Step();
    };
    auto touch = [](HeadlessWorld& w) {
        Input::TouchDown(4, TapAreaCentre());
        w.Step();
        Input::TouchUp(4, TapAreaCentre());
        w.Step();
    };
    Open();
    const std::vector<Case> cases = {{"space", key("space")}, {"return", key("return")}, {"right", key("right")},
                                     {"A", button("A")},       {"DPadRight", button("DPadRight")},
                                     {"mouse", mouse},         {"touch", touch}};
    ASSERT_LE(cases.size(), panels.size() + 1);
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.press(w);
        expected = std::min(expected + 1, static_cast<int>(panels.size()));
        EXPECT_EQ(story->CurrentImage(), expected);
    }
    // A key that is no way on does nothing.
    Input::PressKey("escape");
    w.Step(2);
    Input::ReleaseKey("escape");
    EXPECT_EQ(story->CurrentImage(), expected);
}

// Once the adventure is on its way, further taps by any means are ignored: no panel, no
// music, no second load. Taken literally, each tap after the last panel would start the
// load over: the loading screen fades in again from black and the map is asked for anew.
TEST_F(StoryScene, TapsAfterTheLoadHasBegunAreIgnored) {
    Open([](StorySceneController& s) { s.images.resize(1); });
    Touch();  // the one panel
    Touch();  // the adventure
    ASSERT_TRUE(story->IsLoading());
    w.StepSeconds(0.5f);
    auto* screen = Object("Loading")->GetComponent<CanvasGroup>();
    ASSERT_EQ(screen->alpha, 1.0f) << "the loading screen has come up";
    for (int i = 0; i < 3; ++i) {
        Touch();
        EXPECT_EQ(screen->alpha, 1.0f) << "a tap started the loading screen over";
        Input::PressKey("space");
        w.Step();
        Input::ReleaseKey("space");
        w.Step();
        EXPECT_EQ(screen->alpha, 1.0f) << "a key started the loading screen over";
        EXPECT_EQ(story->CurrentImage(), 1);
    }
    EXPECT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "SA_Demo"; }, 600));
    w.Step(30);
    EXPECT_EQ(MapLoads(), 1) << "the map was asked for more than once";
}

TEST_F(StoryScene, WithNoPanelsTheFirstTapStartsTheAdventure) {
    Open([](StorySceneController& s) { s.images.clear(); });
    Touch();
    EXPECT_TRUE(story->IsLoading());
    EXPECT_EQ(story->CurrentImage(), 0);
    EXPECT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "SA_Demo"; }, 600));
    EXPECT_EQ(GlobalVariables::GameMode, GameMode::Adventure);
}

TEST_F(StoryScene, TheLoadingTextFollowsTheLoadFromTheFirstRequest) {
    Open([](StorySceneController& s) { s.images.clear(); });
    Touch();
    Text* label = Object("Loading/Text")->GetComponent<Text>();
    std::string before = label->GetText();
    while (!story->LoadOperation() && SceneManager::ActiveSceneName() == "sandboxStory") {
        EXPECT_EQ(label->GetText(), before) << "no number before the load is asked for";
        w.Step();
    }
    ASSERT_TRUE(story->LoadOperation());
    EXPECT_NE(label->GetText().find('%'), std::string::npos) << label->GetText();
    EXPECT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "SA_Demo"; }, 600));
}

// Short stand-ins for the songs, so that what plays can be told apart.
const AudioClip* Clip(const std::string& name) {
    if (const AudioClip* c = AudioClip::Find(name)) return c;
    return &AudioClip::Create(name, std::vector<float>(SoundSynth::SampleRate / 4, 0.1f), SoundSynth::SampleRate);
}

std::string Playing() {
    JukeBox* j = JukeBox::Instance();
    const AudioClip* c = j ? j->CurrentSong() : nullptr;
    return c ? c->Name() : "(nothing)";
}

TEST_F(StoryScene, TheMusicChangesAtItsTwoPointsAndNotBeyondTheStory) {
    struct Case {
        int first, second;
        std::vector<std::string> afterTap;  // what plays after taps 1..6
    };
    const std::string d = "test/default", a = "test/first", b = "test/second";
    for (const Case& c : {
             Case{2, 4, {d, d, a, a, b, b}},  // as authored: the chase, then the empty house
             Case{0, 3, {a, a, a, b, b, b}},  // the first tap already changes it
             Case{1, 1, {d, b, b, b, b, b}},  // the same point: the second music wins at once
             Case{9, 12, {d, d, d, d, d, d}},  // beyond the panels: the default throughout
         }) {
        SCOPED_TRACE(::testing::Message() << c.first << "," << c.second);
        Open([&](StorySceneController& s) {
            s.images.resize(6);
            s.defaultMusic = Clip(d);
            s.firstMusic = Clip(a);
            s.secondMusic = Clip(b);
            s.firstMusicChange = c.first;
            s.secondMusicChange = c.second;
        });
        ASSERT_NE(JukeBox::Instance(), nullptr);
        EXPECT_EQ(Playing(), d) << "the default music from the start";
        for (size_t tap = 0; tap < c.afterTap.size(); ++tap) {
            Touch();
            EXPECT_EQ(Playing(), c.afterTap[tap]) << "after tap " << tap + 1;
        }
    }
}

// The story opens on its own road theme: a loop of over a minute, heard beside the other
// songs, never running into the ceiling.
TEST(StoryMusic, TheRoadThemeIsALoopOfOverAMinuteAtTheJukeboxsLevel) {
    HeadlessWorld w;
    const AudioClip& road = AudioClip::Load("music/story");
    EXPECT_GE(road.Length(), 60.0f);
    EXPECT_LE(road.Length(), 150.0f);
    AudioLevels levels = AudioLevels::Measure(road.Data(), road.Frequency());
    AudioLevels graveyard = AudioLevels::Measure(AudioClip::Load("music/graveyard").Data(), road.Frequency());
    EXPECT_GT(levels.rms, graveyard.rms * 0.6f) << "much quieter than the song it hands over to";
    EXPECT_LT(levels.rms, graveyard.rms * 1.6f) << "much louder than the song it hands over to";
    EXPECT_LT(levels.peak, 0.99f);
}

TEST_F(StoryScene, AReleaseOverSomethingDrawnOnTopIsNoTap) {
    Open();
    int clicks = 0;
    auto* area = Object("Tap Area")->GetComponent<ClickableImage>();
    EventConnection counting = Connect(area->ImageClicked, [&] { ++clicks; });
    Vector2 at = TapAreaCentre();
    Input::TouchDown(5, at);
    w.Step();
    Object("Loading")->SetActive(true);  // covers the story while the finger is down
    Input::TouchUp(5, at);
    w.Step();
    EXPECT_EQ(clicks, 0);
    Object("Loading")->SetActive(false);
    Touch();
    EXPECT_EQ(clicks, 1);
}

TEST_F(StoryScene, TheAuthoringHelpersHideAndShowThePicturesCaptionsAndTheirBackgrounds) {
    Open();
    for (auto [op, alpha] : {std::pair{&StorySceneController::HideAllImages, 0.0f},
                             std::pair{&StorySceneController::ShowAllImages, 1.0f}}) {
        (story->*op)();
        for (StoryImageController* p : panels) {
            SCOPED_TRACE(p->GetGameObject()->Name());
            ASSERT_TRUE(p->image && p->caption && p->captionBackground);
            EXPECT_EQ(p->image->color.a, alpha);
            EXPECT_EQ(p->caption->color.a, alpha);
            EXPECT_EQ(p->captionBackground->color.a, alpha);
        }
    }
}

TEST_F(StoryScene, EveryCaptionHasItsEnglishAndPolishText) {
    Open();
    for (StoryImageController* p : panels) {
        Text* caption = p->caption.Get();
        ASSERT_NE(caption, nullptr) << p->GetGameObject()->Name();
        const std::string& key = caption->PhraseKey();
        std::string english = Localisation::Translate(key, "English"), polish = Localisation::Translate(key, "Polish");
        EXPECT_GT(english.size(), 40u) << key;
        EXPECT_GT(polish.size(), 40u) << key;
        EXPECT_NE(english, polish) << key << " is not translated";
        EXPECT_EQ(caption->GetText(), english);
    }
}

}  // namespace
}  // namespace gn::game
