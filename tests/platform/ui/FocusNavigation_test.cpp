#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace gn {
namespace {

using test::UiWorld;

// A window as the game's windows are made: a full-screen backdrop and a panel holding two
// rows of buttons, a slider and a close button.
struct Window {
    GameObject* root;
    Button *play, *shop, *left, *right, *close;
    Slider* volume;
};

Button* MakeButton(UiWorld& w, const std::string& name, GameObject* parent, Vector2 at, std::string* journal) {
    GameObject* g = w.MakeImage(name, parent, at, {120, 40});
    auto* b = g->AddComponent<Button>();
    if (journal) b->onClick.Subscribe([journal, name] { *journal += name + ";"; });
    return b;
}

Window MakeWindow(UiWorld& w, GameObject* canvas, std::string* journal) {
    Window win;
    win.root = w.MakeImage("Window", canvas, {0, 0}, {0, 0});
    auto* r = win.root->GetComponent<RectTransform>();
    r->StretchToParent();
    win.root->GetComponent<Image>()->color = Color(0, 0, 0, 0);
    GameObject* panel = w.MakeImage("Panel", win.root, {0, 0}, {500, 400});
    win.play = MakeButton(w, "Play", panel, {0, 120}, journal);
    win.left = MakeButton(w, "Left", panel, {-150, 40}, journal);
    win.right = MakeButton(w, "Right", panel, {150, 40}, journal);
    win.shop = MakeButton(w, "Shop", panel, {0, -40}, journal);
    GameObject* s = w.MakeImage("Volume", panel, {0, -100}, {200, 20});
    win.volume = s->AddComponent<Slider>();
    win.volume->minValue = 0;
    win.volume->maxValue = 1;
    win.volume->SetValueWithoutNotify(0.5f);
    win.close = MakeButton(w, "CloseButton", panel, {0, -160}, journal);
    return win;
}

std::string FocusName() {
    Selectable* s = FocusNavigator::Current().Focused();
    return s ? s->GetGameObject()->Name() : "(none)";
}

TEST(FocusNavigation, KeysMoveTheFocusToTheNearestControlAndEnterPressesIt) {
    UiWorld w;
    std::string journal;
    Window win = MakeWindow(w, w.MakeCanvas("Canvas"), &journal);
    w.Step();
    // The first key gives the window's first control the focus.
    w.TapKey("down");
    EXPECT_EQ(FocusName(), "Play");
    EXPECT_TRUE(win.play->IsFocused());
    // The path through the window: straight ahead wins over nearer but off to the side.
    struct Step {
        const char* key;
        const char* focused;
    } path[] = {{"down", "Shop"},   {"up", "Play"},          {"down", "Shop"},        {"left", "Left"},
                {"right", "Right"}, {"down", "Shop"},        {"down", "Volume"},      {"down", "CloseButton"},
                {"down", "CloseButton"}, {"up", "Volume"},  {"up", "Shop"},          {"left", "Left"}};
    for (const Step& s : path) {
        w.TapKey(s.key);
        EXPECT_EQ(FocusName(), s.focused) << "after " << s.key;
    }
    EXPECT_FALSE(win.play->IsFocused());
    w.TapKey("return");
    EXPECT_EQ(journal, "Left;");
    // The focused control shows an outline object and the highlighted state.
    EXPECT_NE(win.left->GetTransform()->Find("FocusOutline"), nullptr);
    EXPECT_EQ(win.left->CurrentSelectionState(), SelectionState::Highlighted);
    EXPECT_EQ(win.play->GetTransform()->Find("FocusOutline"), nullptr);
}

TEST(FocusNavigation, TabWalksInReadingOrderAndWraps) {
    UiWorld w;
    MakeWindow(w, w.MakeCanvas("Canvas"), nullptr);
    w.Step();
    std::string seen;
    for (int i = 0; i < 7; ++i) {
        w.TapKey("tab");
        seen += FocusName() + " ";
    }
    EXPECT_EQ(seen, "Play Left Right Shop Volume CloseButton Play ");
    Input::PressKey("left shift");
    w.TapKey("tab");
    Input::ReleaseKey("left shift");
    w.Step();
    EXPECT_EQ(FocusName(), "CloseButton");
}

TEST(FocusNavigation, LeftAndRightMoveAFocusedSlider) {
    UiWorld w;
    Window win = MakeWindow(w, w.MakeCanvas("Canvas"), nullptr);
    w.Step();
    FocusNavigator::Current().SetFocus(win.volume);
    Input::PressKey("tab");  // any key marks the keyboard as in use
    Input::ReleaseKey("tab");
    w.Step();
    FocusNavigator::Current().SetFocus(win.volume);
    w.TapKey("right");
    EXPECT_NEAR(win.volume->Value(), 0.55f, 1e-4f);
    w.TapKey("left");
    w.TapKey("left");
    EXPECT_NEAR(win.volume->Value(), 0.45f, 1e-4f);
    EXPECT_EQ(FocusName(), "Volume");
}

TEST(FocusNavigation, TheControllerMovesWithTheDPadPressesWithAAndGoesBackWithB) {
    UiWorld w;
    std::string journal;
    Window win = MakeWindow(w, w.MakeCanvas("Canvas"), &journal);
    w.Step();
    w.TapButton("DPadDown");
    EXPECT_EQ(FocusName(), "Play");
    w.TapButton("A");
    EXPECT_EQ(journal, "Play;");
    // B presses the window's close button, wherever the focus is.
    w.TapButton("B");
    EXPECT_EQ(journal, "Play;CloseButton;");
    EXPECT_TRUE(win.play->IsFocused());
}

TEST(FocusNavigation, EscapeGoesBackAndTellsTheFrameItDid) {
    UiWorld w;
    std::string journal;
    MakeWindow(w, w.MakeCanvas("Canvas"), &journal);
    w.Step();
    Input::PressKey("escape");
    w.Step();
    EXPECT_EQ(journal, "CloseButton;");
    EXPECT_TRUE(FocusNavigator::WentBackThisFrame());
    Input::ReleaseKey("escape");
    w.Step();
    EXPECT_FALSE(FocusNavigator::WentBackThisFrame());
}

TEST(FocusNavigation, ControlsCoveredByAnotherWindowOrNotInteractableAreSkipped) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    std::string journal;
    Window below = MakeWindow(w, canvas, &journal);
    w.Step();
    w.TapKey("down");
    EXPECT_EQ(FocusName(), "Play");
    // A second window opens on top: its first control takes the focus at once, and only
    // its controls can be reached.
    GameObject* top = w.MakeImage("Dialog", canvas, {0, 0}, {0, 0});
    top->GetComponent<RectTransform>()->StretchToParent();
    GameObject* box = w.MakeImage("Box", top, {0, 0}, {300, 200});
    Button* yes = MakeButton(w, "Yes", box, {-70, 0}, &journal);
    Button* no = MakeButton(w, "No", box, {70, 0}, &journal);
    no->SetInteractable(false);
    w.Step();
    w.Step();
    EXPECT_EQ(FocusName(), "Yes");
    for (const char* key : {"down", "right", "left", "tab"}) {
        w.TapKey(key);
        EXPECT_EQ(FocusName(), "Yes") << key;
    }
    // Escape looks for a back button in the window on top only ("No" cannot be pressed).
    w.TapKey("escape");
    EXPECT_EQ(journal, "");
    no->SetInteractable(true);
    w.TapKey("escape");
    EXPECT_EQ(journal, "No;");
    // Closed, the window below takes the focus again.
    top->SetActive(false);
    w.Step();
    EXPECT_EQ(FocusName(), "Play");
    EXPECT_FALSE(yes->IsFocused());
    (void)below;
}

TEST(FocusNavigation, UsingTheMouseDropsTheFocus) {
    UiWorld w;
    Window win = MakeWindow(w, w.MakeCanvas("Canvas"), nullptr);
    w.Step();
    w.TapKey("down");
    ASSERT_TRUE(win.play->IsFocused());
    Input::MouseButton(0, true);
    w.Step();
    Input::MouseButton(0, false);
    w.Step();
    EXPECT_EQ(FocusName(), "(none)");
    EXPECT_FALSE(win.play->IsFocused());
    EXPECT_EQ(win.play->GetTransform()->Find("FocusOutline"), nullptr);
}

TEST(FocusNavigation, WhileThePlayerPlaysTheArrowsStayWithTheGameButTabStillWorks) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    // A HUD button, not in a window.
    std::string journal;
    MakeButton(w, "StartWave", canvas, {0, -250}, &journal);
    auto previous = FocusNavigator::playerIsPlaying;
    FocusNavigator::playerIsPlaying = [] { return true; };
    w.Step();
    w.TapKey("down");
    EXPECT_EQ(FocusName(), "(none)");
    w.TapKey("tab");
    EXPECT_EQ(FocusName(), "StartWave");
    w.TapKey("return");
    EXPECT_EQ(journal, "StartWave;");
    FocusNavigator::playerIsPlaying = previous;
}

TEST(FocusNavigation, ALostFocusComesBackWhereAPersonExpectsIt) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    std::string journal;
    Window win = MakeWindow(w, canvas, &journal);
    w.Step();
    w.TapKey("down");
    w.TapKey("down");
    ASSERT_EQ(FocusName(), "Shop");

    // A dialog over the focused button: its own control takes the focus; closed, the
    // button that opened it has the focus again without a key.
    GameObject* dialog = w.MakeImage("Dialog", canvas, {0, 0}, {0, 0});
    dialog->GetComponent<RectTransform>()->StretchToParent();
    GameObject* box = w.MakeImage("Box", dialog, {0, 0}, {300, 200});
    Button* ok = MakeButton(w, "Ok", box, {0, 0}, &journal);
    w.Step(2);
    EXPECT_EQ(FocusName(), "Ok");
    dialog->SetActive(false);
    w.Step();
    EXPECT_EQ(FocusName(), "Shop");

    // A button that gives way while its window stays hands the focus to the nearest
    // control there (an unlock button making room for a select button).
    win.shop->GetGameObject()->SetActive(false);
    w.Step();
    EXPECT_EQ(FocusName(), "Volume");
    w.TapKey("up");
    EXPECT_EQ(FocusName(), "Play");

    // A button that closes its own window is not wanted back: the window opens afresh
    // on its first control.
    dialog->SetActive(true);
    w.Step(2);
    ASSERT_EQ(FocusName(), "Ok");
    ok->onClick.Subscribe([dialog] { dialog->SetActive(false); });
    w.TapKey("return");
    w.Step();
    EXPECT_EQ(FocusName(), "Play") << "the window's opener";
    dialog->SetActive(true);
    w.Step(2);
    EXPECT_EQ(FocusName(), "Ok");
}

TEST(FocusNavigation, WhileThePlayerPlaysAVanishedHudButtonPassesTheFocusToNoOtherOne) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    std::string journal;
    Button* start = MakeButton(w, "StartWave", canvas, {0, -250}, &journal);
    MakeButton(w, "Pause", canvas, {300, -250}, &journal);
    auto previous = FocusNavigator::playerIsPlaying;
    FocusNavigator::playerIsPlaying = [] { return true; };
    w.Step();
    w.TapKey("tab");
    ASSERT_EQ(FocusName(), "StartWave");
    w.TapKey("return");
    start->GetGameObject()->SetActive(false);
    w.Step(2);
    EXPECT_EQ(FocusName(), "(none)") << "A and Enter must not pause the game by themselves";
    FocusNavigator::playerIsPlaying = previous;
}

TEST(FocusNavigation, AControlInTheSameRowBeatsANearerOneARowBelow) {
    // As in the options window: the language button top right, the page tabs left of it
    // in nearly the same row, and a volume slider a row lower and nearer.
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    GameObject* window = w.MakeImage("Window", canvas, {0, 0}, {0, 0});
    window->GetComponent<RectTransform>()->StretchToParent();
    MakeButton(w, "Language", window, {300, 200}, nullptr);
    MakeButton(w, "ControlsTab", window, {62, 161}, nullptr);
    GameObject* s = w.MakeImage("Volume", window, {209, 91}, {150, 20});
    s->AddComponent<Slider>();
    w.Step();
    w.TapKey("down");
    ASSERT_EQ(FocusName(), "Language");
    w.TapKey("left");
    EXPECT_EQ(FocusName(), "ControlsTab");
}

}  // namespace
}  // namespace gn
