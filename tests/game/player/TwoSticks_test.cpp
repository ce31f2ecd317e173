// Both on-screen sticks held at once, as on a phone: each follows its own finger.
#include <gtest/gtest.h>

#include "game/player/Joystick.h"
#include "game/player/PlayerInputController.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

// Gives the middle of the stick's background in screen coordinates, half the width and height in
// from the rect's x and y. Touches are placed relative to it, so the test holds wherever the scene
// puts the sticks.
Vector2 CentreOf(Joystick* stick) {
    auto* rect = stick->backgroundImage->GetComponent<RectTransform>();
    Rect r = rect->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

TEST(TwoSticks, ASecondFingerDrivesTheOtherStickWhileTheFirstIsHeld) {
    test::HeadlessWorld w;
    w.LoadScene("Main");
    w.Step(5);
    auto* input = PlayerInputController::Instance();
    ASSERT_NE(input, nullptr);
    Joystick* move = input->MovementJoystick();
    Joystick* shoot = input->ShootingJoystick();
    ASSERT_TRUE(move && shoot);
    Vector2 a = CentreOf(move), b = CentreOf(shoot);
    // The first argument tells the fingers apart: finger 1 stays down until the end of the test,
    // while finger 2 comes and goes.
    Input::TouchDown(1, a + Vector2(30, 0));
    w.Step(3);
    EXPECT_GT(move->InputDirection().x, 0.1f);
    Input::TouchDown(2, b + Vector2(0, 30));
    w.Step(3);
    EXPECT_GT(shoot->InputDirection().y, 0.1f) << "the second finger reaches the shooting stick";
    EXPECT_GT(move->InputDirection().x, 0.1f) << "the first stick keeps its finger";
    Input::TouchMove(1, a + Vector2(-30, 0));
    w.Step(2);
    EXPECT_LT(move->InputDirection().x, -0.1f);
    // Lifting finger 2 must zero only the shooting stick; the movement stick still points left
    // from the earlier move.
    Input::TouchUp(2, b);
    w.Step(2);
    EXPECT_EQ(shoot->InputDirection(), Vec2::zero);
    EXPECT_LT(move->InputDirection().x, -0.1f);
}

}  // namespace
}  // namespace gn::game
