/*
 * Drives the camera's tilt, its field of view and its pull toward the player, the clamping of
 * stored preferences, and the plane that turns finger movement into rotation. For the tilt, a
 * scripted touch goes into Input, the rotation plane reads it as a direction, and the input
 * controller links that plane to the camera. Settings, Input and the camera controller's instance
 * are reached through static calls, so a test with several cases clears or overwrites what the
 * previous case left there.
 */
#include <gtest/gtest.h>

#include "game/frame/GlobalVariables.h"
#include "game/player/MainCameraController.h"
#include "game/player/PlayerInputController.h"
#include "game/player/PlayerPrefs.h"
#include "game/player/PlayerRotation.h"
#include "platform/Settings.h"
#include "platform/input/Input.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

struct CameraRig {
    PlayerRotation* plane;
    MainCameraController* cam;
    explicit CameraRig(HeadlessWorld& w) {
        GameObject* hud = w.Create("HUD");
        // The HUD stays inactive until the input controller has its plane and its flag, so both
        // are in place when it is switched on.
        hud->SetActive(false);
        auto* input = hud->AddComponent<PlayerInputController>();
        plane = w.Create("Plane", hud)->AddComponent<PlayerRotation>();
        input->characterRotationPlane = Ref<PlayerRotation>(plane);
        input->useRotationPlane = true;
        hud->SetActive(true);
        GameObject* c = w.Create("Camera");
        c->AddComponent<Camera>();
        cam = c->AddComponent<MainCameraController>();
    }
    // A finger on the plane moving by dy pixels every frame.
    void Drag(HeadlessWorld& w, float dy, int frames) {
        Input::TouchDown(3, {400, 300});
        w.Step();
        // The touch needs a frame in Input before the plane is told to follow it; the id must be
        // the same 3 throughout.
        plane->PointerDown(3);
        Vector2 at{400, 300};
        for (int i = 0; i < frames; ++i) {
            // The position accumulates: 40 pixels over 200 frames takes y from 300 to 8300, far
            // more than enough to run into a tilt bound.
            at.y += dy;
            Input::TouchMove(3, at);
            w.Step();
        }
        Input::TouchUp(3, at);
        plane->PointerUp(3);
        w.Step();
    }
};

// The bounds apply to the quaternion's x, not to an angle. For a turn about x alone, x is the sine
// of half the angle, so -0.1 is about 11.5 degrees one way and 0.45 about 53.5 degrees the other.
TEST(MainCameraController, TiltStopsAtTheQuaternionBoundsAndStaysAUnitRotation) {
    HeadlessWorld w;
    CameraRig rig(w);
    rig.Drag(w, 40, 200);  // finger up: view up, toward the lower bound
    Quaternion q = rig.cam->GetTransform()->LocalRotation();
    ASSERT_TRUE(rig.cam->targetRotation.has_value());
    EXPECT_NEAR(rig.cam->targetRotation->x, -0.1f, 1e-5);
    // The target must sit on the bound to 1e-5, while the transform that follows it is allowed a
    // gap of 2e-3.
    EXPECT_NEAR(q.x, -0.1f, 2e-3);
    // Changing x alone would change the quaternion's length, so the other components have to make
    // up for a clamped x.
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5);
    rig.Drag(w, -40, 200);  // finger down
    q = rig.cam->GetTransform()->LocalRotation();
    EXPECT_NEAR(rig.cam->targetRotation->x, 0.45f, 1e-5);
    EXPECT_NEAR(q.x, 0.45f, 2e-3);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5);
    // Not dragged: the tilt stays.
    w.Step(20);
    EXPECT_NEAR(rig.cam->GetTransform()->LocalRotation().x, q.x, 1e-6);
}

TEST(MainCameraController, FieldOfViewComesFromTheSettingsEvenForASecondController) {
    HeadlessWorld w;
    struct Case {
        const char* stored;  // null: absent
        float fov;
    };
    // Absent and non-numeric values give the default of 40, 55 passes through, and 500 and -3 stop
    // at the limits of 80 and 30.
    const Case cases[] = {{nullptr, 40}, {"55", 55}, {"500", 80}, {"-3", 30}, {"\"wide\"", 40}};
    for (const Case& c : cases) {
        // Without this the value of the previous case would still be stored when the absent case
        // is tried.
        Settings::DeleteAll();
        if (c.stored) {
            std::string v = c.stored;
            // Quotes inside the text mark a value to be stored as a string: of the six characters
            // of "wide" with its quotes, substr(1, 4) keeps the word.
            if (v[0] == '"')
                Settings::SetString(GlobalVariables::CameraFov, v.substr(1, v.size() - 2));
            else
                Settings::SetInt(GlobalVariables::CameraFov, std::stoi(v));
        }
        GameObject* g = w.Create("Camera");
        auto* camera = g->AddComponent<Camera>();
        g->AddComponent<MainCameraController>();
        w.Step();
        EXPECT_FLOAT_EQ(camera->fieldOfView, c.fov) << (c.stored ? c.stored : "absent");
        // A controller that did not become the instance must be gone by now, yet its camera was
        // still expected to have the right field of view above, so it has to apply the setting
        // before it removes itself.
        bool first = MainCameraController::Instance() == g->GetComponent<MainCameraController>();
        if (!first) {
            EXPECT_EQ(g->GetComponent<MainCameraController>(), nullptr) << "the second removes itself";
        }
        Destroy(g);
        w.Step();
    }
}

// The wall is 0.2 thick around z = -3, so its near face lies 2.9 behind the player, which is the
// most the pulled-in camera may have. Untouched, the camera stays at its authored 5.6.
TEST(MainCameraController, UnderARoofAWallBehindThePlayerPullsTheCameraInFrontOfIt) {
    struct Case {
        const char* what;
        bool roof, wall, keep;
        float minBehind, maxBehind;  // how far behind the player the camera ends up
    };
    const Case cases[] = {
        {"out in the open", false, true, true, 5.59f, 5.61f},
        {"indoors, the way clear", true, false, true, 5.59f, 5.61f},
        {"indoors, a wall 3 m behind", true, true, true, 2.0f, 2.9f},
        {"a camera that does not keep the player in sight", true, true, false, 5.59f, 5.61f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessWorld w;
        int obstacle = Layers::NameToLayer("Obstacle");
        auto solid = [&](const char* name, Vector3 at, Vector3 size) {
            GameObject* g = w.Create(name);
            g->SetLayer(obstacle);
            g->GetTransform()->SetPosition(at);
            g->AddComponent<BoxCollider>()->SetSize(size);
        };
        if (c.roof) solid("Roof", {0, 3.5f, 0}, {20, 0.2f, 20});
        if (c.wall) solid("Wall", {0, 1.5f, -3.0f}, {20, 3.0f, 0.2f});
        GameObject* player = w.Create("Player");
        GameObject* camera = w.Create("Camera", player);
        camera->GetTransform()->SetLocalPosition({0, 3.0f, -5.6f});
        auto* controller = camera->AddComponent<MainCameraController>();
        controller->keepPlayerInSight = c.keep;
        w.Step(3);
        // The player stands at the origin, so the negated z is the distance behind it.
        float behind = -camera->GetTransform()->Position().z;
        EXPECT_GE(behind, c.minBehind);
        EXPECT_LE(behind, c.maxBehind);
        // The roof is 0.2 thick around y = 3.5, which puts its underside at 3.4.
        EXPECT_LT(camera->GetTransform()->Position().y, 3.4f) << "under the roof";
        // A controller that finds another one registered removes itself, so the next case, with
        // its own world, must start with no instance.
        MainCameraController::SetInstance(nullptr);
    }
}

TEST(PlayerPrefs, EditedValuesAreClampedToWhatTheOptionsOffer) {
    HeadlessWorld w;
    struct Case {
        const char* key;
        int stored;
        int expected;
    };
    const Case cases[] = {
        {GlobalVariables::CameraSensitivity, 0, PlayerPrefs::MinCameraSensitivity},
        {GlobalVariables::CameraSensitivity, 7, 7},
        {GlobalVariables::CameraSensitivity, 99999, PlayerPrefs::MaxCameraSensitivity},
        {GlobalVariables::MovementKnobOffset, -50, PlayerPrefs::MinMovementKnobOffset},
        {GlobalVariables::MovementKnobOffset, 250, 250},
        {GlobalVariables::MovementKnobOffset, 5000, PlayerPrefs::MaxMovementKnobOffset},
    };
    // The 4 is the caller's fallback for the sensitivity; the knob offset takes none and has its
    // own default, seen below as 200.
    auto read = [](const std::string& key) {
        return key == GlobalVariables::CameraSensitivity ? PlayerPrefs::CameraSensitivity(4) : PlayerPrefs::MovementKnobOffset();
    };
    for (const Case& c : cases) {
        Settings::SetInt(c.key, c.stored);
        EXPECT_EQ(read(c.key), c.expected) << c.key << " " << c.stored;
    }
    // Text where a number belongs counts as no value, so the caller's fallback comes back.
    Settings::SetString(GlobalVariables::CameraSensitivity, "fast");
    EXPECT_EQ(PlayerPrefs::CameraSensitivity(4), 4);
    Settings::DeleteKey(GlobalVariables::MovementKnobOffset);
    EXPECT_EQ(PlayerPrefs::MovementKnobOffset(), 200);

    // The rotation plane takes the sensitivity when enabled.
    Settings::SetInt(GlobalVariables::CameraSensitivity, 6);
    // The plane is created after the setting is stored, because it would not pick up a later
    // change by this route.
    auto* plane = w.Create("Plane")->AddComponent<PlayerRotation>();
    EXPECT_FLOAT_EQ(plane->RotationSpeed(), 6);
}

TEST(PlayerRotation, TracksOneFingerAndForgetsItWhenItEnds) {
    HeadlessWorld w;
    auto* plane = w.Create("Plane")->AddComponent<PlayerRotation>();
    Input::TouchDown(1, {100, 100});
    Input::TouchDown(2, {500, 100});
    w.Step();
    plane->PointerDown(1);
    plane->PointerDown(2);  // a second finger is not tracked
    EXPECT_EQ(plane->TouchId(), 1);
    Input::TouchMove(1, {110, 95});
    Input::TouchMove(2, {600, 100});
    w.Step();
    // The direction is the tracked finger's movement since the last frame: (110 - 100, 95 - 100).
    // The second finger's 100 pixels do not enter into it.
    EXPECT_EQ(plane->Direction(), Vector2(10, -5));
    w.Step();
    EXPECT_EQ(plane->Direction(), Vec2::zero) << "stationary";
    // PointerUp is not called here, unlike in Drag: the plane has to notice from Input that its
    // finger has gone, and goes back to -1, its id for no finger.
    Input::TouchUp(1, {110, 95});
    w.Step();
    EXPECT_EQ(plane->TouchId(), -1);
    EXPECT_EQ(plane->Direction(), Vec2::zero);
}

}  // namespace
}  // namespace gn::game
