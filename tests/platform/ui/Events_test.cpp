/*
 * Feeds made-up touches, mouse moves, wheel steps and button presses to the UI and checks which
 * objects receive the resulting events, in what order, and what state the widgets end in. Each
 * test builds its own UiWorld, lays out images in canvas units from the screen centre, and steps
 * once before the first input. After that, input calls only take effect at the next Step, so a
 * press and its release need a step between them to be seen as two frames. PointerRecorder
 * components write to one shared journal as "Object.Event#pointer"; Take returns the text and
 * empties it, so an expectation covers just what happened since the last Take. Touches carry their
 * finger number as the pointer, the mouse carries -1.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Registration.h"
#include "platform/input/Input.h"
#include "platform/render/Picking.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace gn {

// Destroys an object at once from inside a pointer event, to show routing survives it.
class Destroyer : public Behaviour, public IPointerEnterHandler, public IPointerDownHandler, public IPointerUpHandler {
    GN_COMPONENT(Destroyer, Behaviour)
public:
    // Each event has its own target, and an unset one makes that callback do nothing, so a test
    // can pick the exact moment of destruction.
    Ref<GameObject> onEnter, onDown, onUp;
    void OnPointerEnter(PointerEventData&) override { Kill(onEnter); }
    void OnPointerDown(PointerEventData&) override { Kill(onDown); }
    void OnPointerUp(PointerEventData&) override { Kill(onUp); }

private:
    // The target may be the very object that owns this component, or a parent of it. For that
    // reason nothing here may read g or a member once DestroyImmediate has returned.
    static void Kill(Ref<GameObject>& g) {
        if (g) DestroyImmediate(g.Get());
    }
};
GN_REGISTER(Destroyer)

namespace {

using test::PointerRecorder;
using test::UiWorld;

// Screen point of a canvas point given from the screen centre (canvas scale 1).
Vector2 At(float x, float y) { return UiWorld::Centre() + Vector2(x, y); }

// Press and release get a step each. The finger does not move in between, so a tap cannot turn
// into a drag.
void Tap(UiWorld& w, int finger, Vector2 p) {
    Input::TouchDown(finger, p);
    w.Step();
    Input::TouchUp(finger, p);
    w.Step();
}

// Back covers x from -100 to 100 and Front from -50 to 150, so a tap at 0 lies inside both and the
// drawing order has to decide.
TEST(EventRouting, TopmostOverlappingTargetTakesTheClick) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    GameObject* back = w.MakeImage("Back", canvas, {0, 0}, {200, 200});
    GameObject* front = w.MakeImage("Front", canvas, {50, 0}, {200, 200});  // later sibling draws on top
    back->AddComponent<PointerRecorder>();
    front->AddComponent<PointerRecorder>();
    w.Step();
    Tap(w, 0, At(0, 0));
    // Exit comes last because a lifted finger no longer hovers over anything. Nothing of Back may
    // appear, since the hit is not shared with what lies underneath.
    EXPECT_EQ(PointerRecorder::Take(), "Front.Enter#0 Front.Down#0 Front.Up#0 Front.Click#0 Front.Exit#0");
    // Not a raycast target: pointers fall through to what is below.
    front->GetComponent<Image>()->raycastTarget = false;
    Tap(w, 0, At(0, 0));
    EXPECT_EQ(PointerRecorder::Take(), "Back.Enter#0 Back.Down#0 Back.Up#0 Back.Click#0 Back.Exit#0");
    // Outside both images, so the journal stays empty instead of falling back to the last object
    // hit.
    Tap(w, 0, At(300, 250));  // nothing there
    EXPECT_EQ(PointerRecorder::Take(), "");
}

TEST(EventRouting, HigherSortingOrderCanvasIsOnTopWhateverItsCreationOrder) {
    UiWorld w;
    // The popup is created first on purpose: by creation order alone the Hud would lie on top, but
    // sorting order 10 beats 0.
    GameObject* popup = w.MakeCanvas("Popup", 10);
    GameObject* hud = w.MakeCanvas("Hud", 0);
    w.MakeImage("PopupPanel", popup, {0, 0}, {100, 100})->AddComponent<PointerRecorder>();
    w.MakeImage("HudButton", hud, {0, 0}, {100, 100})->AddComponent<PointerRecorder>();
    w.Step();
    Tap(w, 0, At(0, 0));
    EXPECT_EQ(PointerRecorder::Take(), "PopupPanel.Enter#0 PopupPanel.Down#0 PopupPanel.Up#0 PopupPanel.Click#0 PopupPanel.Exit#0");
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUi(At(0, 0)));
    // Both panels end 50 units from the centre, so 200 is clear of the UI even though the canvases
    // themselves are still there.
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUi(At(200, 0)));
}

// The icon covers the middle 40 by 40 and is what the tap hits. The journal still names Button,
// because the event goes up the parents until it finds a handler.
TEST(EventRouting, EventsBubbleToTheNearestHandlerAbove) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    GameObject* button = w.MakeImage("Button", canvas, {0, 0}, {200, 100});
    button->AddComponent<PointerRecorder>();
    w.MakeImage("Icon", button, {0, 0}, {40, 40});  // a raycast target without handlers
    w.Step();
    Tap(w, 0, At(0, 0));
    EXPECT_EQ(PointerRecorder::Take(), "Button.Enter#0 Button.Down#0 Button.Up#0 Button.Click#0 Button.Exit#0");
}

TEST(EventRouting, DisabledButtonDoesNotClickAndStillBlocksWhatIsBelow) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    // Lies under the button and reaches past it on all sides, so it would record the tap if a
    // disabled button let pointers through.
    GameObject* below = w.MakeImage("Below", canvas, {0, 0}, {300, 300});
    below->AddComponent<PointerRecorder>();
    GameObject* go = w.MakeImage("Button", canvas, {0, 0}, {100, 100});
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    w.Step();
    Tap(w, 0, At(0, 0));
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Tap(w, 0, At(0, 0));
    EXPECT_EQ(clicks, 1);
    // Covers both taps so far: the button kept them from Below while it was enabled and also while
    // it was disabled.
    EXPECT_EQ(PointerRecorder::Take(), "");
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Disabled);
    // The disabled look is applied to the image's tint, so the state and the visible colour are
    // checked separately.
    EXPECT_EQ(go->GetComponent<Image>()->Tint(), button->disabledColor);
    // A canvas group that is not interactable disables it the same way.
    button->SetInteractable(true);
    // The group sits on the canvas, above both images, so its settings reach the button and Below
    // alike.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(w, 0, At(0, 0));
    EXPECT_EQ(clicks, 1);
    // A group that does not block raycasts lets the pointer through to nothing.
    group->interactable = true;
    group->blocksRaycasts = false;
    Tap(w, 0, At(0, 0));
    EXPECT_EQ(clicks, 1);
    // Both images still lie under this point, so false here shows that the group removes its whole
    // subtree from hit testing, not just from clicking.
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUi(At(0, 0)));
}

TEST(EventRouting, DragThatLeavesTheButtonDoesNotClick) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    GameObject* go = w.MakeImage("Button", canvas, {0, 0}, {100, 100});
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    w.Step();
    Input::TouchDown(0, At(0, 0));
    w.Step();
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Pressed);
    // The button ends 50 units from the centre, so 200 is well outside while the finger is still
    // down.
    Input::TouchMove(0, At(200, 0));
    w.Step();
    EXPECT_NE(button->CurrentSelectionState(), SelectionState::Pressed);  // pressed but outside
    Input::TouchUp(0, At(200, 0));
    w.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Normal);
    // Leaving and coming back before the release still clicks (nothing else took the drag).
    Input::TouchDown(0, At(0, 0));
    w.Step();
    Input::TouchMove(0, At(200, 0));
    w.Step();
    // Back inside the button before the release. What counts is where the finger lifts, not the
    // path it took, so the total goes from 0 to 1.
    Input::TouchMove(0, At(10, 0));
    w.Step();
    Input::TouchUp(0, At(10, 0));
    w.Step();
    EXPECT_EQ(clicks, 1);
}

TEST(EventRouting, DraggingAListScrollsItAndCancelsTheButtonPress) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    GameObject* view = w.MakeImage("View", canvas, {0, 0}, {200, 200});
    view->AddComponent<Mask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Without inertia the content stops where the finger leaves it, which lets the positions below
    // be compared exactly.
    scroll->inertia = false;
    GameObject* content = w.MakeRect("Content", view, {0, 0}, {200, 600});
    auto* crt = content->GetComponent<RectTransform>();
    // Anchor and pivot at the top centre hang the content from the view's top edge. With 600 units
    // of content in a 200 unit view, 400 units are left to scroll.
    crt->anchorMin = crt->anchorMax = {0.5f, 1.0f};
    crt->pivot = {0.5f, 1.0f};
    scroll->content = crt;
    GameObject* item = w.MakeImage("Item", content, {0, -50}, {180, 80});
    item->GetComponent<RectTransform>()->anchorMin = item->GetComponent<RectTransform>()->anchorMax = {0.5f, 1.0f};
    auto* button = item->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    GameObject* hidden = w.MakeImage("Hidden", content, {0, -350}, {180, 80});  // below the viewport
    hidden->GetComponent<RectTransform>()->anchorMin = hidden->GetComponent<RectTransform>()->anchorMax = {0.5f, 1.0f};
    hidden->AddComponent<PointerRecorder>();
    w.Step();
    Vector2 itemAt = item->GetComponent<RectTransform>()->ScreenPosition();
    // The view's top edge is at screen height 400 and the item's centre hangs 50 below it, which
    // gives 350.
    EXPECT_NEAR(itemAt.y, 350, 1e-3f);
    // The mask clips pointers too: the hidden item is not hit where it lies outside.
    Tap(w, 1, At(0, -250));
    // The tap lands exactly on the hidden item's centre: 350 below the top edge at 400 is height
    // 50, which is 250 below the screen centre at 300. Only the mask keeps it from being hit.
    EXPECT_EQ(PointerRecorder::Take(), "");

    Input::TouchDown(0, itemAt);
    w.Step();
    // Five moves of 20 pixels, one per step, make up the 100 pixels that the list must follow.
    for (int i = 1; i <= 5; ++i) {
        Input::TouchMove(0, itemAt + Vector2(0, 20.0f * i));
        w.Step();
    }
    Input::TouchUp(0, itemAt + Vector2(0, 100));
    w.Step();
    // The list's drag takes the press away from the button, so the release gives no click and the
    // button does not stay pressed.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Normal);
    // The first move past the threshold starts the drag and moves too: all 100 pixels count.
    float moved = item->GetComponent<RectTransform>()->ScreenPosition().y - itemAt.y;
    EXPECT_NEAR(moved, 100, 1e-3f);
    // Clamped: dragging far up stops with the content's bottom at the viewport's bottom.
    Input::TouchDown(0, At(0, 0));
    w.Step();
    // Asks for 1000 pixels, although only 300 of the 400 units are left after the first drag.
    for (int i = 1; i <= 10; ++i) {
        Input::TouchMove(0, At(0, 100.0f * i));
        w.Step();
    }
    Input::TouchUp(0, At(0, 1000));
    w.Step();
    // The view's bottom edge is at screen height 200, so the content's lower edge rests there and
    // the normalized position is 0, with 1 being the top.
    EXPECT_NEAR(crt->ScreenRect().y, 200, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(1.0f);
    w.Step();
    // Back at the top, the content's upper edge meets the view's top edge at 400 again.
    EXPECT_NEAR(crt->ScreenRect().y + crt->ScreenRect().height, 400, 1e-3f);
}

TEST(EventRouting, MouseWheelScrollsTheListUnderThePointer) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    GameObject* view = w.MakeImage("View", canvas, {0, 0}, {200, 200});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Units moved per wheel step: three steps of 20 move the content 60 units.
    scroll->scrollSensitivity = 20.0f;
    GameObject* content = w.MakeRect("Content", view, {0, 0}, {200, 600});
    auto* crt = content->GetComponent<RectTransform>();
    crt->anchorMin = crt->anchorMax = crt->pivot = {0.5f, 1.0f};
    scroll->content = crt;
    w.Step();
    Input::MouseMove(At(0, 0));
    Input::MouseScroll({0, -3});  // three steps down: the content moves up
    w.Step();
    // The upper edge goes from 400 to 460.
    EXPECT_NEAR(crt->ScreenRect().y + crt->ScreenRect().height, 460, 1e-3f);
    Input::MouseScroll({0, 10});  // back up past the top: held at the top
    w.Step();
    // Ten steps back would be 200 units, but only 60 had been scrolled, so the rest is dropped.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
    Input::MouseMove(At(300, 0));  // away from the list
    Input::MouseScroll({0, -3});
    w.Step();
    // The pointer is now outside the view. Had the wheel still counted, the 60 units out of 400
    // would have left 0.85 here.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST(EventRouting, TwoTouchesDriveTwoWidgetsAtOnce) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    GameObject* left = w.MakeImage("MoveStick", canvas, {-250, -150}, {200, 200});
    GameObject* right = w.MakeImage("AimStick", canvas, {250, -150}, {200, 200});
    // Leaves the entry for each drag move out of the journal. BeginDrag and EndDrag are still
    // written, and the last delta is still kept.
    left->AddComponent<PointerRecorder>()->recordDrag = false;
    auto* aim = right->AddComponent<PointerRecorder>();
    aim->recordDrag = false;
    w.Step();
    Input::TouchDown(3, At(-250, -150));
    Input::TouchDown(7, At(250, -150));
    w.Step();
    // Both fingers go down in the same step, yet their events are not mixed: finger 3 is finished
    // before finger 7 starts.
    EXPECT_EQ(PointerRecorder::Take(),
              "MoveStick.Enter#3 MoveStick.Down#3 AimStick.Enter#7 AimStick.Down#7");
    Input::TouchMove(3, At(-220, -150));
    Input::TouchMove(7, At(250, -100));
    w.Step();
    EXPECT_EQ(PointerRecorder::Take(), "MoveStick.BeginDrag#3 AimStick.BeginDrag#7");
    // The movement since the previous step, from -150 to -100 in height, while the press position
    // stays where the finger first went down.
    EXPECT_EQ(aim->lastDelta, Vector2(0, 50));
    EXPECT_EQ(aim->lastPressPosition, At(250, -150));
    // One finger lifts; the other keeps dragging its own widget.
    Input::TouchUp(3, At(-220, -150));
    Input::TouchMove(7, At(260, -90));
    w.Step();
    // A click still follows the drag here, unlike in the list test, because the same object takes
    // both the press and the drag and the finger lifts over it. EndDrag comes after the click.
    EXPECT_EQ(PointerRecorder::Take(), "MoveStick.Up#3 MoveStick.Click#3 MoveStick.EndDrag#3 MoveStick.Exit#3");
    // Measured from the previous step's position (250, -100), not from the press, which would give
    // (10, 60).
    EXPECT_EQ(aim->lastDelta, Vector2(10, 10));
    EXPECT_TRUE(EventSystem::Current().GetPointer(7));
    // A touch's pointer is gone once its release has been handled, while finger 7, still down,
    // keeps its own.
    EXPECT_FALSE(EventSystem::Current().GetPointer(3));
    Input::TouchUp(7, At(260, -90));
    w.Step();
    EXPECT_EQ(PointerRecorder::Take(), "AimStick.Up#7 AimStick.Click#7 AimStick.EndDrag#7 AimStick.Exit#7");
}

TEST(EventRouting, MouseHoverHighlightsAndEntersParentsOnce) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    GameObject* panel = w.MakeImage("Panel", canvas, {0, 0}, {400, 400});
    panel->AddComponent<PointerRecorder>();
    GameObject* go = w.MakeImage("Button", panel, {0, 0}, {100, 100});
    go->AddComponent<PointerRecorder>();
    auto* button = go->AddComponent<Button>();
    w.Step();
    // Inside the panel, which reaches to 200, but outside the button, which ends at 50.
    Input::MouseMove(At(150, 0));
    w.Step();
    EXPECT_EQ(PointerRecorder::Take(), "Panel.Enter#-1");
    Input::MouseMove(At(0, 0));
    w.Step();
    // Moving onto a child does not leave the parent: there is no Panel.Exit, and the panel is not
    // entered a second time.
    EXPECT_EQ(PointerRecorder::Take(), "Button.Enter#-1");
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Highlighted);
    Input::MouseMove(At(300, 0));
    w.Step();
    // Leaving both at once reports the child before its parent.
    EXPECT_EQ(PointerRecorder::Take(), "Button.Exit#-1 Panel.Exit#-1");
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Normal);
}

TEST(EventRouting, MouseStandingInForATouchHoversOnlyWhileUp) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    GameObject* go = w.MakeImage("Button", canvas, {0, 0}, {100, 100});
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    w.Step();
    Input::MouseMove(At(0, 0));
    w.Step();
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Highlighted);
    Input::MouseButton(0, true);
    w.Step();
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Pressed);
    Input::MouseMove(At(200, 0));  // dragged off while held: no longer pressed-looking
    w.Step();
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Normal);
    // The button is still held, so coming back over it makes the release count as a click.
    Input::MouseMove(At(0, 0));
    w.Step();
    Input::MouseButton(0, false);
    w.Step();
    EXPECT_EQ(clicks, 1);
    // Unlike a lifted finger, the mouse is still over the button after the release, so the button
    // goes back to Highlighted and not to Normal.
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Highlighted);
}

TEST(EventRouting, SliderFollowsThePointerAndToggleFlips) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    GameObject* sliderGo = w.MakeImage("Slider", canvas, {0, 100}, {200, 20});
    auto* slider = sliderGo->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // Made with no size of its own: the slider sets its extent from the value.
    GameObject* fill = w.MakeImage("Fill", sliderGo, {0, 0}, {0, 0});
    slider->fillRect = fill->GetComponent<RectTransform>();
    std::vector<float> values;
    slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    GameObject* toggleGo = w.MakeImage("Toggle", canvas, {0, -100}, {40, 40});
    auto* toggle = toggleGo->AddComponent<Toggle>();
    GameObject* check = w.MakeImage("Checkmark", toggleGo, {0, 0}, {30, 30});
    toggle->graphic = check->GetComponent<Image>();
    std::vector<bool> flips;
    toggle->onValueChanged.Subscribe([&](bool on) { flips.push_back(on); });
    w.Step();

    // The slider starts at -100 and is 200 wide, so 61 units along is 0.305 of the range, or 3.05,
    // which whole numbers round to 3. The press alone sets the value.
    Input::TouchDown(0, At(-100 + 61, 100));  // 30.5% along
    w.Step();
    EXPECT_EQ(slider->Value(), 3.0f);
    // 139 of 200 units is 6.95, which rounds to 7.
    Input::TouchMove(0, At(-100 + 139, 100));  // drags without a threshold
    w.Step();
    EXPECT_EQ(slider->Value(), 7.0f);
    Input::TouchMove(0, At(500, 100));  // beyond the end
    w.Step();
    Input::TouchUp(0, At(500, 100));
    w.Step();
    EXPECT_EQ(slider->Value(), 10.0f);
    // One entry for each change of value. The release at the far end adds none, as the value was
    // already 10.
    EXPECT_EQ(values, (std::vector<float>{3, 7, 10}));
    // At the maximum the fill spans the slider's full 200 units.
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->ScreenRect().width, 200, 1e-3f);

    Tap(w, 0, At(0, -100));
    // The toggle starts switched on, so the first tap turns it off and hides the checkmark with
    // it.
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check->GetComponent<Image>()->Enabled());
    Tap(w, 0, At(0, -100));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(flips, (std::vector<bool>{false, true}));
}

TEST(EventRouting, CanceledTouchReleasesWithoutAClick) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    auto* button = w.MakeImage("Button", canvas, {0, 0}, {100, 100})->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    w.Step();
    Input::TouchDown(0, At(0, 0));
    w.Step();
    // The finger is still over the button, where an ordinary release would click, so the missing
    // click comes from the cancel and not from the position.
    Input::ReleaseAll();  // focus lost mid-press
    w.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Normal);
    EXPECT_FALSE(EventSystem::Current().GetPointer(0));
}

TEST(EventRouting, WorldPickingAsksTheUiFirst) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    GameObject* panel = w.MakeImage("Panel", canvas, {0, 0}, {100, 100});
    w.Step();
    // Picking reaches the UI through this hook. The test stops here if it is not set, since the
    // next lines call it.
    ASSERT_TRUE(Picking::isPointerOverUi);
    EXPECT_TRUE(Picking::isPointerOverUi(At(0, 0)));
    EXPECT_FALSE(Picking::isPointerOverUi(At(200, 0)));
    // A panel that is switched off must stop blocking the world behind it, even though it still
    // exists.
    panel->SetActive(false);
    w.Step();
    EXPECT_FALSE(Picking::isPointerOverUi(At(0, 0)));
}

TEST(EventRouting, HandlersMayDestroyWhatThePointerIsOver) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    // Each round nests Icon in Item in Panel. The pointer hits the icon, which has no handlers, so
    // the events go up to the Destroyer on Item.
    for (int round = 0; round < 3; ++round) {
        GameObject* panel = w.MakeImage("Panel", canvas, {0, 0}, {300, 300});
        // A Ref rather than the plain pointer, because round 2 destroys the panel and the clean-up
        // below has to notice that.
        Ref<GameObject> panelLeft(panel);
        GameObject* item = w.MakeImage("Item", panel, {0, 0}, {100, 100});
        GameObject* icon = w.MakeImage("Icon", item, {0, 0}, {50, 50});
        auto* d = item->AddComponent<Destroyer>();
        if (round == 0) d->onEnter = icon;   // the hit itself, before the press
        if (round == 1) d->onDown = item;    // the pressed object, before drag handlers are looked up
        if (round == 2) d->onUp = panel;     // everything, before the click handler is looked up
        w.Step();
        Input::TouchDown(0, At(0, 0));
        w.Step();
        // Far enough to start a drag, so that the search for drag handlers also runs after the
        // objects are gone. The point is still over the item but already off the icon.
        Input::TouchMove(0, At(30, 0));
        w.Step();
        Input::TouchUp(0, At(30, 0));
        w.Step();
        // In rounds 0 and 1 the panel survives. It has to go before the next round, and before the
        // final check that nothing is left under the pointer.
        if (panelLeft) DestroyImmediate(panelLeft.Get());
    }
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUi(At(0, 0)));
}

TEST(EventRouting, HandlerThatDestroysItsObjectEndsThePressQuietly) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    GameObject* go = w.MakeImage("Closer", canvas, {0, 0}, {100, 100});
    auto* button = go->AddComponent<Button>();
    // The object goes away while its own click is still being delivered, so routing must not touch
    // it after the callback returns.
    button->onClick.Subscribe([go] { DestroyImmediate(go); });
    w.Step();
    Tap(w, 0, At(0, 0));
    // Must find nothing to press: the callback keeps a plain pointer to the destroyed object and
    // may not run a second time.
    Tap(w, 0, At(0, 0));
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUi(At(0, 0)));
}

}  // namespace
}  // namespace gn
