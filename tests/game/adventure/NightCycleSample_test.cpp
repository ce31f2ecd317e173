// The night cycle as a scene file sets it up: the base's volume around the respawn
// point follows the player walking out, and the night's end brings the player home.
#include <gtest/gtest.h>

#include "game/adventure/PlayerBaseController.h"
#include "game/adventure/RPGameController.h"
#include "game/frame/RPGPlayerDataSerializer.h"
#include "game/player/Player.h"
#include "platform/Files.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

TEST(NightCycleSample, WalkingOutOfTheBaseIsNoticedAndTheNightsEndBringsThePlayerHome) {
    HeadlessWorld w;
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/NightCycleSample.json");
    w.Step(3);
    RPGameController* night = RPGameController::Instance();
    ASSERT_NE(night, nullptr);
    ASSERT_NE(Player::Instance(), nullptr);
    EXPECT_TRUE(Files::FileExists(RPGPlayerDataSerializer::SaveFile())) << "a new adventure is saved at once";
    EXPECT_TRUE(night->IsPlayerInBase());

    Input::PressKey("w");
    bool left = w.StepUntil([&] { return !night->IsPlayerInBase(); }, 600);
    Input::ReleaseKey("w");
    ASSERT_TRUE(left) << "walking north leaves the base's volume";
    EXPECT_GT(Player::Instance()->GetTransform()->Position().z, 175.0f);

    night->EndNightNow();
    ASSERT_TRUE(w.StepUntil([&] { return night->IsBetweenNights() && Time::timeScale == 0.0f; }, 300));
    w.Step(3);
    Vector3 at = Player::Instance()->GetTransform()->Position();
    EXPECT_NEAR(at.x, -38.0f, 0.1f);
    EXPECT_NEAR(at.z, 170.0f, 0.1f);
    EXPECT_TRUE(night->IsPlayerInBase());
    EXPECT_TRUE(w.GetLog().Contains("A NIGHT HAS ENDED"));
    EXPECT_EQ(night->NightsPassed(), 1);

    // The next night: the volume, stepping again, has seen the player come home, and
    // notices the next walk out as well.
    night->StartNewNight();
    w.Step(5);
    EXPECT_TRUE(PlayerBaseController::Instance()->IsPlayerInside());
    Input::PressKey("s");
    left = w.StepUntil([&] { return !night->IsPlayerInBase(); }, 600);
    Input::ReleaseKey("s");
    EXPECT_TRUE(left);
    Input::ResetAll();
}

}  // namespace
}  // namespace gn::game
