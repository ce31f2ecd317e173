// The on-screen sticks follow the device last used: drawn for touch and mouse play, faded
// out while keys or a controller are in use, and still live either way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/frame/PlayerData.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerInputController.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// One input event, then a frame for it to land.
struct Act {
    // Goes into the trail that a failed check prints.
    const char* what;
    // Runs only when the test plays the act, so these constants can exist before any world does.
    std::function<void()> feed;
};

const Act kKey{"key W", [] { Input::PressKey("w"); }};
const Act kKeyUp{"key W released", [] { Input::ReleaseKey("w"); }};
// The finger number must match in the down and up events, or the touch would never end.
const Act kTouch{"finger down", [] { Input::TouchDown(3, {640, 360}); }};
const Act kTouchUp{"finger up", [] { Input::TouchUp(3, {640, 360}); }};
const Act kClick{"mouse button", [] { Input::MouseButton(0, true); }};
const Act kMouseMove{"mouse moves", [] { Input::MouseMove({300, 300}); }};
const Act kPadButton{"controller A", [] { Input::ControllerButton("A", true); }};
const Act kPadStick{"controller stick tilted", [] { Input::SetAxis("LeftStickX", 0.9f); }};
// A resting stick reports small values on its own; they must not count as using the controller.
const Act kPadRest{"controller stick inside the dead zone", [] { Input::SetAxis("LeftStickX", 0.1f); }};

// The acts are played in order, and the flag says whether the sticks should be drawn after the
// last one.
struct Sequence {
    const char* name;
    std::vector<Act> acts;
    bool shown;
};

// GoogleTest finds this by its name and prints the sequence's name instead of its raw bytes.
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

class StickVisibility : public ::testing::TestWithParam<Sequence> {};

TEST_P(StickVisibility, FollowsTheLastDeviceUsed) {
    const Sequence& s = GetParam();
    // Fresh player data, so nothing from an earlier test carries over into the scene.
    PlayerData::SetInstance(std::make_unique<PlayerData>());
    HeadlessWorld w;
    // A fixed seed makes each run of the scene the same.
    Random::InitState(1);
    w.LoadScene("Main");
    w.Step(2);
    PlayerInputController* input = PlayerInputController::Instance();
    ASSERT_NE(input, nullptr);
    std::string trail;
    for (const Act& a : s.acts) {
        a.feed();
        // Each act gets its frames before the next, so the order of devices is kept and not merged
        // into one frame.
        w.Step(2);
        trail += std::string(" > ") + a.what;
    }
    EXPECT_EQ(input->SticksShown(), s.shown) << trail;
    for (Joystick* j : {input->MovementJoystick(), input->ShootingJoystick()}) {
        ASSERT_NE(j, nullptr);
        // Hiding works through the group's alpha alone; deactivating the object would stop the
        // stick from reading its input.
        EXPECT_TRUE(j->GetGameObject()->ActiveInHierarchy()) << "a faded stick still reads the controller" << trail;
        auto* group = j->GetComponent<CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_FLOAT_EQ(group->alpha, s.shown ? 1.0f : 0.0f) << trail;
    }
}

// The pairs that switch devices both ways show that the latest one wins. Touch and mouse clicks
// bring the sticks back, while mouse movement alone does not. The names become part of the test
// names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Devices, StickVisibility,
    ::testing::Values(Sequence{"NothingPressedYet", {}, true},
                      Sequence{"Keyboard", {kKey}, false},
                      Sequence{"KeyReleasedStaysKeyboard", {kKey, kKeyUp}, false},
                      Sequence{"KeyboardThenTouch", {kKey, kTouch}, true},
                      Sequence{"TouchThenKeyboard", {kTouch, kTouchUp, kKey}, false},
                      Sequence{"KeyboardThenMouseClick", {kKey, kClick}, true},
                      Sequence{"KeyboardThenMouseOnlyMoves", {kKey, kMouseMove}, false},
                      Sequence{"ControllerButton", {kPadButton}, false},
                      Sequence{"ControllerStick", {kTouch, kTouchUp, kPadStick}, false},
                      Sequence{"ControllerStickAtRestChangesNothing", {kTouch, kTouchUp, kPadRest}, true},
                      Sequence{"ControllerThenTouch", {kPadButton, kTouch}, true}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

TEST(InputDevice, ANewWorldStartsWithNoDevice) {
    {
        // The inner scope ends this world before the next one is built; the device is read through
        // static calls, so it would carry over if a new world did not reset it.
        HeadlessWorld w;
        Input::PressKey("w");
        w.Step(1);
        EXPECT_EQ(Input::LastUsedDevice(), InputDevice::Keyboard);
    }
    HeadlessWorld w;
    w.Step(1);
    EXPECT_EQ(Input::LastUsedDevice(), InputDevice::None);
}

}  // namespace
}  // namespace gn::game
