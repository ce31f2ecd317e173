/*
 * Starts the boss entry's camera shake with the setting on and then off, and checks whether the
 * camera has turned 0.3 seconds later.
 */
#include <gtest/gtest.h>

#include "game/frame/CameraShake.h"
#include "game/zombies/BossPuppetScript.h"
#include "platform/Settings.h"
#include "platform/render/Camera.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

// The boss entry's shake follows the player's switch, read when the shake would start.
TEST(CameraShake, TheBossEntryShakesOnlyWhileShakingIsOn) {
    for (bool on : {true, false}) {
        test::HeadlessWorld w(0.02f);
        CameraShake::SetEnabled(on);
        GameObject* camObject = w.Create("BossCamera");
        auto* camera = camObject->AddComponent<Camera>();
        GameObject* puppetObject = w.Create("Puppet");
        auto* puppet = puppetObject->AddComponent<BossPuppetScript>();
        puppet->bossCamera = Ref<Camera>(camera);
        w.Step();
        puppet->CallMethod("StartCameraShakeRoutine");
        w.StepSeconds(0.3f);
        // Comparing with `on` covers both passes: the camera must be turned in one and untouched
        // in the other.
        EXPECT_EQ(camera->GetTransform()->Rotation() != Quat::identity, on) << (on ? "on" : "off");
        // Clears the stored choice, so the check after the loop sees the default and not the last
        // pass's false.
        Settings::DeleteAll();
    }
    EXPECT_TRUE(CameraShake::Enabled()) << "on unless the player turned it off";
}

}  // namespace
}  // namespace gn::game
