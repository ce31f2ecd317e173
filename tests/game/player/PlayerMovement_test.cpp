/*
 * These tests feed keys, stick axes and widget calls into a PlayerRig, step the headless world and
 * read back velocity, facing, shots and bombs. Input takes effect during a step, so most tests set
 * it first, step, and then check; a few check with no step in between to show that an event
 * handler did the work. Player, TPPlayer, Joystick and PlayerInputController are covered together
 * because the players take their directions from the sticks and buttons the input controller
 * holds. HUD objects are kept inactive while their widgets are wired up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "PlayerFixture.h"
#include "game/player/AimTargets.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerInputController.h"
#include "game/player/PressedButton.h"
#include "game/player/TPPlayer.h"
#include "platform/core/AssetError.h"
#include "platform/core/Time.h"
#include "platform/Settings.h"
#include "platform/ui/Button.h"
#include "game/frame/GlobalVariables.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::PlayerRig;

// Height is left out, so only movement along the ground counts.
float Horizontal(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

TEST(PlayerMovement, DiagonalKeysWalkAtRootTwoTimesTheSpeed) {
    HeadlessWorld w;
    PlayerRig<> rig(w);
    rig.player->movementSpeed = 4;
    Input::PressKey("w");
    Input::PressKey("d");
    w.Step(3);
    // Each key adds the full speed on its own axis and the sum is not normalised: sqrt(4² + 4²) is
    // about 5.66.
    EXPECT_NEAR(Horizontal(rig.body->Velocity()), 4 * std::sqrt(2.0f), 1e-3);
    // Facing follows the walk when not aiming.
    Vector3 f = rig.object->GetTransform()->Forward();
    EXPECT_NEAR(f.x, std::sqrt(0.5f), 1e-3);
    EXPECT_NEAR(f.z, std::sqrt(0.5f), 1e-3);
}

TEST(PlayerMovement, TheReleaseFrameOfSStopsForwardWalkingForOneFrame) {
    HeadlessWorld w;
    PlayerRig<> rig(w);
    Input::PressKey("w");
    Input::PressKey("s");
    w.Step();
    EXPECT_EQ(rig.player->MovementVector(), Vec3::forward) << "W wins over S";
    Input::ReleaseKey("s");
    w.Step();
    // W is still held here, yet the frame that sees S go up yields no movement; the next frame
    // walks forward again.
    EXPECT_EQ(rig.player->MovementVector(), Vec3::zero);
    w.Step();
    EXPECT_EQ(rig.player->MovementVector(), Vec3::forward);
    Input::ReleaseKey("w");
    w.Step(2);
    EXPECT_NEAR(Horizontal(rig.body->Velocity()), 0.0f, 1e-5) << "standing still";
}

TEST(PlayerMovement, AimingFacesTheAimAndFiresAtMostOncePerShootingRate) {
    HeadlessWorld w;
    PlayerRig<> rig(w);
    rig.gun->shootingRate = 0.5f;
    std::vector<double> shots;
    // Each change of the bullet count is taken as one shot and stamped with the game time.
    auto c = Connect(GunController::OnBulletsCountChanged, [&](int) { shots.push_back(Time::time); });
    Input::PressKey("right");
    w.StepSeconds(2.0f);
    EXPECT_NEAR(rig.object->GetTransform()->Forward().x, 1.0f, 1e-3);
    // With gaps just over 0.5 s the shots fall near 0, 0.5, 1.0 and 1.5 s; a fifth would come
    // after the 2 s are over.
    ASSERT_EQ(shots.size(), 4u);
    for (size_t i = 1; i < shots.size(); ++i) {
        // The gap is strictly longer than the rate, and the next check allows at most one frame of
        // delay, so a shot can neither come early nor skip a frame.
        EXPECT_GT(shots[i] - shots[i - 1], 0.5);
        EXPECT_LT(shots[i] - shots[i - 1], 0.5 + w.FrameDelta() + 1e-6) << "on the first frame after the rate";
    }
}

TEST(PlayerMovement, StickDirectionIsNormalisedForWalkingAndKeptForAiming) {
    HeadlessWorld w;
    PlayerRig<> rig(w);
    GameObject* hud = w.Create("HUD");
    hud->SetActive(false);
    auto* input = hud->AddComponent<PlayerInputController>();
    auto* move = w.Create("Move", hud)->AddComponent<Joystick>();
    auto* aim = w.Create("Aim", hud)->AddComponent<Joystick>();
    move->maxJoystickOffset = aim->maxJoystickOffset = 2;
    input->movementJoystick = Ref<Joystick>(move);
    input->shootingJoystick = Ref<Joystick>(aim);
    hud->SetActive(true);
    rig.player->movementSpeed = 3;
    // This has length 0.5, so normalising gives (0.6, 0.8), and the player walks at its full speed
    // of 3 instead of 1.5.
    move->SetInputDirection({0.3f, 0.4f});
    aim->SetInputDirection({0.0f, -0.2f});
    w.Step();
    EXPECT_NEAR(rig.player->MovementVector().x, 0.6f, 1e-5);
    EXPECT_NEAR(rig.player->MovementVector().z, 0.8f, 1e-5);
    // The stick's y becomes z in the world, and the length of 0.2 survives, unlike for walking.
    EXPECT_NEAR(rig.player->ShootingVector().z, -0.2f, 1e-6);
    EXPECT_NEAR(Horizontal(rig.body->Velocity()), 3.0f, 1e-3);
}

TEST(PlayerMovement, BombsArePlantedOnlyWhileSomeAreLeft) {
    HeadlessWorld w;
    PlayerRig<> rig(w);
    // The template carries the same tag as its copies but lives in the template scene. The case
    // that expects a count of 0 relies on the tag search not finding it there.
    GameObject* bomb = GameObject::Create("Bomb", w.GetWorld().TemplateScene());
    bomb->SetTag("Respawn");
    rig.stats->bombObject = Ref<GameObject>(bomb);
    struct Case {
        int bombs;
        int left;
        size_t planted;
    };
    // With none left nothing is planted and the count stays at 0 instead of going negative; with
    // one left it is used up and one copy appears.
    for (Case c : {Case{0, 0, 0}, Case{1, 0, 1}}) {
        // Bombs from the case before are removed, and the step after lets that happen before
        // anything is counted.
        for (GameObject* g : GameObject::FindGameObjectsWithTag("Respawn")) Destroy(g);
        w.Step();
        rig.stats->bombs = c.bombs;
        Input::PressKey("e");
        w.Step();
        // The key has to go up between cases, or the next press would not be a new one.
        Input::ReleaseKey("e");
        w.Step();
        size_t count = GameObject::FindGameObjectsWithTag("Respawn").size();
        EXPECT_EQ(rig.stats->Bombs(), c.left) << "from " << c.bombs;
        EXPECT_EQ(count, c.planted) << "from " << c.bombs;
    }
}

TEST(PlayerMovement, ASecondPlayerRemovesItself) {
    HeadlessWorld w;
    PlayerRig<> first(w);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> second(w.Create("Player 2"));
    second->AddComponent<Player>();
    w.Step();
    EXPECT_EQ(Player::Instance(), first.player);
    EXPECT_FALSE(second);
}

TEST(Joystick, ReportsAtMostLengthOneAndZeroOnRelease) {
    HeadlessWorld w;
    auto* stick = w.Create("Stick")->AddComponent<Joystick>();
    stick->maxJoystickOffset = 2;
    struct Case {
        Vector2 size, local, expected;
    };
    // The direction is the local point divided by the background size, axis by axis, then cut to
    // length 1: 30/100 and 40/100 give (0.3, 0.4), while 300/100 = 3 becomes 1. The row without a
    // size guards the division by zero.
    const Case cases[] = {
        {{100, 100}, {30, 40}, {0.3f, 0.4f}},
        {{100, 100}, {300, 0}, {1, 0}},
        {{100, 50}, {-60, 80}, {-0.6f, 0.8f}},  // (-0.6, 1.6) is longer than 1: same direction, length 1
        {{0, 0}, {10, 10}, {0, 0}},             // no size, no direction
    };
    for (const Case& c : cases) {
        stick->SetBackgroundSize(c.size);
        stick->ApplyLocalPoint(c.local);
        Vector2 d = stick->InputDirection();
        // This point is checked by length and slope: (-0.6, 1.6) is about 1.71 long and shrinks to
        // roughly (-0.35, 0.94), which keeps the ratio of y to x.
        if (c.local == Vector2(-60, 80)) {
            EXPECT_NEAR(Vec2::Magnitude(d), 1.0f, 1e-5);
            EXPECT_NEAR(d.y / d.x, 1.6f / -0.6f, 1e-4);
        } else {
            EXPECT_NEAR(d.x, c.expected.x, 1e-5);
            EXPECT_NEAR(d.y, c.expected.y, 1e-5);
        }
    }
    stick->SetBackgroundSize({100, 100});
    stick->ApplyLocalPoint({50, 0});
    // Half deflection on a background of 100 with an offset of 2 puts the knob at 25.
    EXPECT_NEAR(stick->KnobPosition().x, 0.5f * 100 / 2, 1e-4) << "knob at direction x size / offset";
    int released = 0;
    auto c = Connect(stick->OnJoystickRelease, [&] { ++released; });
    stick->Release();
    EXPECT_EQ(stick->InputDirection(), Vec2::zero);
    EXPECT_EQ(stick->KnobPosition(), Vec2::zero);
    EXPECT_EQ(released, 1);
}

TEST(Joystick, AnAuthoredOffsetOfZeroIsRejected) {
    HeadlessWorld w;
    auto* stick = w.Create("Stick")->AddComponent<Joystick>();
    // The offset divides the knob position, so zero has no usable result.
    stick->maxJoystickOffset = 0;
    EXPECT_THROW(stick->OnValidate(), std::exception);
    stick->maxJoystickOffset = 2.5f;
    EXPECT_NO_THROW(stick->OnValidate());
}

TEST(Joystick, ASceneWithAZeroOffsetDoesNotLoad) {
    HeadlessWorld w;
    std::string path = w.DataDir() + "/ZeroStick.json";
    // Validation also runs while a scene loads. The error must then name the field and the path of
    // the component, so that an author can find it.
    std::ofstream(path) << R"({"objects": [{"name": "Stick", "components": [{"type": "Joystick", "maxJoystickOffset": 0}]}]})";
    try {
        w.LoadScene(path);
        ADD_FAILURE() << "loaded";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("maxJoystickOffset"), std::string::npos) << e.what();
        EXPECT_EQ(e.ObjectPath(), "Stick#Joystick") << e.what();
    }
}

TEST(Joystick, AControllerStickDrivesItAndLettingGoReleases) {
    HeadlessWorld w;
    auto* stick = w.Create("Stick")->AddComponent<Joystick>();
    stick->maxJoystickOffset = 2;
    stick->controllerStick = "Left";
    int released = 0;
    auto c = Connect(stick->OnJoystickRelease, [&] { ++released; });
    // Both axes at full tilt make a vector of length 1.41, which the stick must cut to 1.
    Input::SetAxis("LeftStickX", 1.0f);
    Input::SetAxis("LeftStickY", 1.0f);
    w.Step(2);
    EXPECT_NEAR(Vec2::Magnitude(stick->InputDirection()), 1.0f, 1e-4);
    Input::SetAxis("LeftStickX", 0.0f);
    Input::SetAxis("LeftStickY", 0.0f);
    w.Step(2);
    EXPECT_EQ(stick->InputDirection(), Vec2::zero);
    // The axes rest for two frames, but the release is raised only on the change from tilted to
    // resting.
    EXPECT_EQ(released, 1);
}

class FixedTarget : public IAimTargets {
public:
    // Null stands for having nothing to aim at.
    GameObject* target = nullptr;
    GameObject* CurrentTarget() override { return target; }
};

TEST(TPPlayer, ArrowKeysTurnEvenAfterATargetRotationIsSet) {
    HeadlessWorld w;
    PlayerRig<TPPlayer> rig(w, false);
    GameObject* ahead = w.Create("Ahead");
    ahead->GetTransform()->SetPosition({0, 0, 10});
    // The object ahead lies at yaw 0, so a target rotation still being followed would drag the
    // later turn back toward 0.
    rig.player->SmoothLook(ahead);
    ASSERT_TRUE(rig.player->TargetRotation().has_value());
    Input::PressKey("right");
    w.Step(9);
    Input::ReleaseKey("right");
    // These frames without a key give any leftover pull time to show in the yaw.
    w.Step(30);
    float yaw = Quat::EulerAngles(rig.object->GetTransform()->Rotation()).y;
    EXPECT_NEAR(yaw, 45.0f, 0.5f) << "nine steps of 5 degrees, not pulled back";
}

TEST(TPPlayer, FiringTurnsTowardTheAimTargetOnlyWhenThereIsOne) {
    HeadlessWorld w;
    PlayerRig<TPPlayer> rig(w, false);
    FixedTarget targets;
    // The registry is given a pointer to a local, so the test unregisters it before it goes out of
    // scope.
    AimTargets::Register(&targets);
    rig.player->HandleFiring(true);
    EXPECT_FALSE(rig.player->IsAiming());
    // Without a target the player still shoots; it just neither aims nor turns.
    EXPECT_FALSE(IsZero(rig.player->ShootingVector()));
    w.Step(30);
    EXPECT_NEAR(rig.object->GetTransform()->Forward().z, 1.0f, 1e-4) << "no target: no turn";
    rig.player->HandleFiring(false);

    GameObject* zombie = w.Create("Zombie");
    zombie->GetTransform()->SetPosition({10, 3, 0});
    targets.target = zombie;
    rig.player->HandleFiring(true);
    EXPECT_TRUE(rig.player->IsAiming());
    // The turn is spread over many frames, so the test waits long enough for it to finish.
    w.Step(120);
    Vector3 f = rig.object->GetTransform()->Forward();
    // The zombie stands 3 above the ground. Dividing by the horizontal length compares heading
    // alone, whatever the pitch.
    EXPECT_GT(f.x / Horizontal(f), 0.999f) << "turned toward the zombie";
    // Repeated blending must leave a unit quaternion, otherwise the rotation would also scale.
    EXPECT_NEAR(glm::length(rig.object->GetTransform()->Rotation()), 1.0f, 1e-4);
    rig.player->HandleFiring(false);
    EXPECT_TRUE(IsZero(rig.player->ShootingVector()));
    AimTargets::Unregister(&targets);
}

TEST(TPPlayer, SpaceHoldsTheTriggerUntilReleased) {
    HeadlessWorld w;
    PlayerRig<TPPlayer> rig(w, false);
    Input::PressKey("space");
    w.Step();
    EXPECT_FALSE(IsZero(rig.player->ShootingVector()));
    Input::ReleaseKey("space");
    w.Step();
    EXPECT_TRUE(IsZero(rig.player->ShootingVector()));
}

}  // namespace
}  // namespace gn::game

namespace gn::game {
namespace {

TEST(PlayerInputController, ShowsWidgetsByTheirFlagsAndTheBombButtonPlants) {
    gn::test::HeadlessWorld w;
    test::PlayerRig<> rig(w);
    rig.stats->bombs = 1;
    rig.stats->bombObject = Ref<GameObject>(GameObject::Create("Bomb", w.GetWorld().TemplateScene()));
    GameObject* hud = w.Create("HUD");
    hud->SetActive(false);
    auto* input = hud->AddComponent<PlayerInputController>();
    auto* move = w.Create("Move", hud)->AddComponent<Joystick>();
    auto* aim = w.Create("Aim", hud)->AddComponent<Joystick>();
    auto* bomb = w.Create("Bomb", hud)->AddComponent<Button>();
    auto* interact = w.Create("Interact", hud)->AddComponent<Button>();
    move->maxJoystickOffset = aim->maxJoystickOffset = 2;
    input->movementJoystick = Ref<Joystick>(move);
    input->shootingJoystick = Ref<Joystick>(aim);
    input->bombButton = Ref<Button>(bomb);
    input->interactionButton = Ref<Button>(interact);
    input->useLeftJoystick = true;
    input->useRightJoystick = false;
    input->useBombButton = true;
    // Stored before the HUD is activated, so the controller finds it when it starts; the one
    // number serves as both x and y of the stick's position.
    Settings::SetInt(GlobalVariables::MovementKnobOffset, 260);
    hud->SetActive(true);
    EXPECT_TRUE(move->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(aim->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(interact->GetGameObject()->ActiveSelf()) << "hidden until something offers an action";
    EXPECT_EQ(input->MovementStickPosition(), Vector2(260, 260));
    bomb->Press();
    EXPECT_EQ(rig.stats->Bombs(), 0);
    hud->SetActive(false);
    rig.stats->bombs = 1;
    bomb->Press();
    // Disabling the HUD has to drop the button's connection: the press still happens, but no bomb
    // is used.
    EXPECT_EQ(rig.stats->Bombs(), 1) << "disconnected while disabled";
}

TEST(TPPlayer, ReleasingTheStickStopsTheCharacterAtOnce) {
    gn::test::HeadlessWorld w;
    GameObject* hud = w.Create("HUD");
    hud->SetActive(false);
    auto* input = hud->AddComponent<PlayerInputController>();
    auto* move = w.Create("Move", hud)->AddComponent<Joystick>();
    move->maxJoystickOffset = 2;
    input->movementJoystick = Ref<Joystick>(move);
    hud->SetActive(true);
    // The player is built after the HUD is active, so the movement stick already exists when the
    // player starts listening.
    test::PlayerRig<TPPlayer> rig(w);
    w.Step();
    // The velocity is set by hand and no step follows, so only the release handler can bring it to
    // zero.
    rig.body->SetVelocity({3, 0, 0});
    move->SetBackgroundSize({100, 100});
    move->ApplyLocalPoint({0, 50});
    move->Release();
    EXPECT_EQ(rig.body->Velocity(), Vec3::zero);
}

}  // namespace
}  // namespace gn::game

namespace gn::game {
namespace {

TEST(TPPlayer, OutlivesTheWidgetsItListensTo) {
    gn::test::HeadlessWorld w;
    GameObject* hud = w.Create("HUD");
    hud->SetActive(false);
    auto* input = hud->AddComponent<PlayerInputController>();
    auto* fire = w.Create("Fire", hud)->AddComponent<PressedButton>();
    auto* move = w.Create("Move", hud)->AddComponent<Joystick>();
    move->maxJoystickOffset = 2;
    input->fireButton = Ref<PressedButton>(fire);
    input->movementJoystick = Ref<Joystick>(move);
    hud->SetActive(true);
    test::PlayerRig<TPPlayer> rig(w, false);
    w.Step();
    fire->Press();
    EXPECT_FALSE(IsZero(rig.player->ShootingVector()));
    fire->Release();
    // The step after this lets the destruction take place, so the player is left with connections
    // to widgets that no longer exist.
    Destroy(hud);  // the HUD goes first, as a scene teardown may have it
    w.Step();
    rig.object->SetActive(false);  // disconnecting from widgets that are gone
    rig.object->SetActive(true);
    w.Step();
    // There is no value to compare; getting here without a crash is the result.
    SUCCEED();
}

}  // namespace
}  // namespace gn::game
