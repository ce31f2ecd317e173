/*
 * Plays a window-opening clip on real UI objects while the game time stands still, and checks the
 * values halfway and after the end. The controller is written as a JSON asset and loaded by name;
 * its curves then drive the window's group, its rectangle and the image of a child found by its
 * path.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/TestAssets.h"

namespace gn {
namespace {

using test::UiWorld;

// A window that fades in, grows from 80 % and slides up from below, in unscaled time.
const char* kWindowController = R"({
  "defaultState": "Open",
  "states": [{"name": "Open", "clip": "Open"}],
  "clips": [{"name": "Open", "length": 0.5, "loop": false, "curves": [
    {"path": "", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 0], [0.5, 1]]},
    {"path": "", "component": "RectTransform", "property": "localScale", "keys": [[0, 0.8, 0.8, 1], [0.5, 1, 1, 1]]},
    {"path": "", "component": "RectTransform", "property": "anchoredPosition", "keys": [[0, 0, -200], [0.5, 0, 0]]},
    {"path": "Bar", "component": "Image", "property": "fillAmount", "keys": [[0, 0], [0.5, 1]]}
  ]}]})";

TEST(UiAnimation, WindowFadesScalesAndSlidesWhileTheGameIsPaused) {
    test::TestAssets assets;
    // Written before the Load below, which looks the controller up by its bare name.
    assets.Write("anims/UiWindowTest.json", kWindowController);
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    GameObject* window = w.MakeImage("Window", canvas, {0, 0}, {200, 100});
    auto* group = window->AddComponent<CanvasGroup>();
    auto* bar = w.MakeImage("Bar", window, {0, 0}, {100, 10})->GetComponent<Image>();
    bar->imageType = ImageType::Filled;
    auto* animator = window->AddComponent<Animator>();
    // Without this the animator would follow the scaled time, which is set to zero below, and the
    // window would never open.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    animator->SetRuntimeAnimatorController(AnimatorController::Load("UiWindowTest"));
    Time::timeScale = 0.0f;
    // Halfway through the clip of 0.5 seconds each value is midway between its keys: alpha 0.5,
    // scale 0.9 and y -100.
    w.Step(15);  // a quarter of a second
    auto* rt = window->GetComponent<RectTransform>();
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    EXPECT_NEAR(rt->localScale.x, 0.9f, 0.01f);
    EXPECT_NEAR(rt->anchoredPosition.y, -100.0f, 10.0f);
    EXPECT_NEAR(bar->FillAmount(), 0.5f, 0.05f);
    // The layout uses the animated values in the same frame: 90 % of 200 pixels wide.
    EXPECT_NEAR(rt->ScreenRect().width, 200.0f * rt->localScale.x, 1e-3f);
    // Now 45 steps, or 0.75 seconds, have passed. The clip does not loop, so it must hold its last
    // keys exactly.
    w.Step(30);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(rt->localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 0.0f);
    // The time scale is global and would stay at zero for later tests in this process.
    Time::timeScale = 1.0f;
}

}  // namespace
}  // namespace gn
