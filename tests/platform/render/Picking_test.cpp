// Taps and clicks reaching objects through the main camera and the physics ray cast.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/Registration.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Picking.h"
#include "platform/render/PickingSystem.h"
#include "support/HeadlessWorld.h"

namespace gn {

// Notes every OnMouseDown its object hears.
class PressProbe : public Behaviour {
    GN_COMPONENT(PressProbe, Behaviour)
public:
    // Shared by every probe and outliving each world, so a test has to start by clearing it. Names
    // stand in the order in which the presses arrived.
    static inline std::vector<std::string> journal;
    bool destroyOnPress = false;
    void OnMouseDown() override {
        // The name is noted first and nothing is touched after the destruction, because this probe
        // belongs to the object being destroyed.
        journal.push_back(GetGameObject()->Name());
        if (destroyOnPress) DestroyImmediate(GetGameObject());
    }
};
GN_REGISTER(PressProbe)

namespace {

using test::HeadlessWorld;

// Joins the noted names with spaces and empties the journal, so each call tells only of the
// presses since the last one: Left then Right gives "Left Right", no press gives "".
std::string Presses() {
    std::string s;
    for (auto& j : PressProbe::journal) s += (s.empty() ? "" : " ") + j;
    PressProbe::journal.clear();
    return s;
}

// A camera at the origin looking along +Z, and boxes on its axis.
struct PickScene {
    HeadlessWorld w{0.02f};
    Camera* camera;
    explicit PickScene() {
        GameObject* c = w.Create("Main Camera");
        c->SetTag("MainCamera");
        camera = c->AddComponent<Camera>();
        // The journal is static, so names left by an earlier test would otherwise show up in this
        // one.
        PressProbe::journal.clear();
    }
    ~PickScene() {
        // Both are static and would carry over into the next test. A hook may also hold references
        // to a test's local variables.
        Picking::isPointerOverUi = nullptr;
        Input::simulateTouchWithMouse = true;
    }
    GameObject* Box(const char* name, const Vector3& at, int layer = 0) {
        GameObject* g = w.Create(name);
        g->GetTransform()->SetPosition(at);
        g->SetLayer(layer);
        g->AddComponent<BoxCollider>();
        // The probe sits on the same object as the collider, so its journal entry names the box
        // that was hit.
        g->AddComponent<PressProbe>();
        return g;
    }
    // Tests aim by world position, which keeps them free of the screen's size; the conversion
    // drops the depth.
    Vector2 ScreenOf(const Vector3& p) const { return Vector2(camera->WorldToScreenPoint(p)); }
    // Down and up are both sent before a step runs, so a tap that begins and ends between two
    // frames must still pick. A press repeated in the second step would show as a doubled name.
    void Tap(const Vector2& at) {
        Input::TouchDown(1, at);
        Input::TouchUp(1, at);
        w.Step(2);
    }
};

TEST(Picking, TapReachesTheNearestColliderOnly) {
    PickScene s;
    s.Box("Far", {0, 0, 12});
    s.Box("Near", {0, 0, 6});
    s.Box("Aside", {8, 0, 6});
    // Far and Near lie on the same ray and Far was created first, so only sorting by distance
    // gives Near.
    s.Tap(s.ScreenOf({0, 0, 6}));
    EXPECT_EQ(Presses(), "Near");
    s.Tap(s.ScreenOf({8, 0, 6}));
    EXPECT_EQ(Presses(), "Aside");
    s.Tap({5, 5});  // a corner of the screen with nothing behind it
    EXPECT_EQ(Presses(), "");
}

TEST(Picking, LayersTheCameraDoesNotRenderAndIgnoreRaycastAreSkipped) {
    PickScene s;
    int zombie = Layers::NameToLayer("Zombie");
    s.Box("Hidden", {0, 0, 4}, 2);  // Ignore Raycast
    s.Box("Culled", {0, 0, 6}, zombie);
    s.Box("Seen", {0, 0, 9});
    // Every bit is set except the zombie layer's. Layer 2 stays in the mask, so Hidden has to be
    // skipped by the ray cast's own rule and not by the camera's.
    s.camera->cullingMask = LayerMask{~(1 << zombie)};
    s.Tap(s.ScreenOf({0, 0, 9}));
    EXPECT_EQ(Presses(), "Seen");
}

TEST(Picking, PressesOverBlockingUiStayWithTheUi) {
    PickScene s;
    s.Box("Box", {0, 0, 6});
    Vector2 at = s.ScreenOf({0, 0, 6});
    // Starts off the screen, so the later comparison with the tap's position fails if the hook was
    // never asked.
    Vector2 asked(-1.0f);
    Picking::isPointerOverUi = [&](Vector2 p) {
        asked = p;
        return true;
    };
    s.Tap(at);
    EXPECT_EQ(Presses(), "");
    EXPECT_EQ(asked, at);
    // The same tap now goes through, which shows that the hook's answer alone held back the first
    // one.
    Picking::isPointerOverUi = [](Vector2) { return false; };
    s.Tap(at);
    EXPECT_EQ(Presses(), "Box");
}

TEST(Picking, AMouseClickPicksOnceWithOrWithoutTouchSimulation) {
    for (bool simulate : {true, false}) {
        PickScene s;
        s.Box("Box", {0, 0, 6});
        Input::simulateTouchWithMouse = simulate;
        Input::MouseMove(s.ScreenOf({0, 0, 6}));
        Input::MouseButton(0, true);
        s.w.Step();
        Input::MouseButton(0, false);
        s.w.Step(2);
        // A click handled both as a touch and as a mouse press would read "Box Box".
        EXPECT_EQ(Presses(), "Box") << (simulate ? "as a touch" : "as a mouse");
    }
}

TEST(Picking, EveryFingerThatBeginsPicks) {
    PickScene s;
    s.Box("Left", {-3, 0, 8});
    s.Box("Right", {3, 0, 8});
    // Both fingers go down before the first step, so they begin in the same frame and neither may
    // hide the other.
    Input::TouchDown(0, s.ScreenOf({-3, 0, 8}));
    Input::TouchDown(1, s.ScreenOf({3, 0, 8}));
    s.w.Step(3);  // held fingers press only once
    EXPECT_EQ(Presses(), "Left Right");
}

TEST(Picking, TheMainCameraDecidesAndBoxesFollowTheirTransforms) {
    PickScene s;
    GameObject* other = s.w.Create("Other Camera");
    // Turned away from the box, so a pick through this camera finds nothing.
    other->GetTransform()->SetEulerAngles({0, 180, 0});
    other->AddComponent<Camera>()->depth = -5;  // first by depth, but not the main one
    GameObject* box = s.Box("Box", {0, 0, 6});
    s.w.Step();
    box->GetTransform()->SetPosition({0, 3, 6});  // moved since the last physics step
    s.Tap(s.ScreenOf({0, 3, 6}));
    EXPECT_EQ(Presses(), "Box");
    EXPECT_EQ(Picking::ColliderAt(s.ScreenOf({0, 3, 6})), box->GetComponent<BoxCollider>());
    EXPECT_EQ(Picking::ColliderAt(s.ScreenOf({0, 3, 6}), other->GetComponent<Camera>()), nullptr);
}

TEST(Picking, AHookMayDestroyTheObjectItWasPressedOn) {
    PickScene s;
    GameObject* g = s.Box("Box", {0, 0, 6});
    g->GetComponent<PressProbe>()->destroyOnPress = true;
    g->AddComponent<PressProbe>();  // a second listener, after the destroyer
    EXPECT_EQ(Picking::Press(s.ScreenOf({0, 0, 6})), nullptr);  // gone by the end of the press
    // One name only: the second probe goes with its object before it can hear the press.
    EXPECT_EQ(Presses(), "Box");
}

TEST(Picking, NoCameraNoPicking) {
    HeadlessWorld w;
    EXPECT_EQ(Picking::Press({10, 10}), nullptr);
}

TEST(Picking, SampleSceneTapOnACrate) {
    HeadlessWorld w(0.02f);
    // There is no PickScene here to clear the journal.
    PressProbe::journal.clear();
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/PickingSample.json");
    w.Step();
    ASSERT_NE(Camera::Main(), nullptr);
    // The test never adds this system itself, yet the tap below depends on it.
    EXPECT_NE(w.GetWorld().FindSystem<PickingSystem>(), nullptr);
    auto* line = GameObject::Find("Laser")->GetComponent<LineRenderer>();
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->endColor.a, 0.0f);
    Vector2 farCrate = Vector2(Camera::Main()->WorldToScreenPoint({2, 0.5f, 6}));
    Input::TouchDown(0, farCrate);
    Input::TouchUp(0, farCrate);
    w.Step(2);
    EXPECT_EQ(Presses(), "Far Crate");
    EXPECT_TRUE(GameObject::Find("Crate")->GetComponent<Renderer>()->IsVisible());
}

}  // namespace
}  // namespace gn
