/*
 * Checks three things that build on one another: how a camera maps points between world, viewport
 * and screen, when renderers count as visible, and which box a line gives to that test. Visibility
 * is worked out in a pass during the world step, so the tests change the scene, step, and then
 * read a probe's counters or the journal; switching an object off is the exception and takes
 * effect at once. The journal is static and shared by the probes, so creating a VisibilityScene
 * clears it and reading it through the scene empties it.
 */
#include <gtest/gtest.h>

#include "platform/Screen.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Registration.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/VisibilitySystem.h"
#include "support/HeadlessWorld.h"

namespace gn {

// Counts the visibility hooks its object receives, and notes them in a shared journal.
class VisibilityProbe : public Behaviour {
    GN_COMPONENT(VisibilityProbe, Behaviour)
public:
    // Shared by the probes so that the order of hooks across objects and against OnDestroy can be
    // checked; the two counters belong to one probe.
    static inline std::vector<std::string> journal;
    int visible = 0;
    int invisible = 0;
    void OnBecameVisible() override {
        ++visible;
        journal.push_back(GetGameObject()->Name() + ".visible");
    }
    void OnBecameInvisible() override {
        ++invisible;
        journal.push_back(GetGameObject()->Name() + ".invisible");
    }
    void OnDestroy() override { journal.push_back(GetGameObject()->Name() + ".OnDestroy"); }
};
GN_REGISTER(VisibilityProbe)

namespace {

using test::HeadlessWorld;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

Camera* MakeCamera(HeadlessWorld& w, const Vector3& position, const Vector3& euler, const char* name = "Camera") {
    GameObject* g = w.Create(name);
    g->GetTransform()->SetPosition(position);
    g->GetTransform()->SetEulerAngles(euler);
    return g->AddComponent<Camera>();
}

TEST(Camera, KnownScreenPoints) {
    HeadlessWorld w;
    Camera* cam = MakeCamera(w, {0, 0, 0}, {0, 0, 0});
    // Straight ahead is the screen centre; +X (right) and +Y (up) go right and up on screen.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {Screen::width / 2.0f, Screen::height / 2.0f, 10}, 1e-3f, "ahead");
    Vector3 right = cam->WorldToScreenPoint({1, 0, 10});
    Vector3 up = cam->WorldToScreenPoint({0, 1, 10});
    EXPECT_GT(right.x, Screen::width / 2.0f);
    EXPECT_GT(up.y, Screen::height / 2.0f);
    // The top edge of the view at distance d is d * tan(fov / 2) up.
    float top = 10.0f * std::tan(glm::radians(cam->fieldOfView * 0.5f));
    EXPECT_NEAR(cam->WorldToScreenPoint({0, top, 10}).y, static_cast<float>(Screen::height), 1e-2f);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0.0f) << "behind the camera";
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.5f, 5}), {0, 0, 5}, 1e-4f, "viewport centre");
    Ray r = cam->ScreenPointToRay({Screen::width / 2.0f, Screen::height / 2.0f, 0});
    ExpectNear(r.direction, {0, 0, 1}, 1e-5f, "centre ray");
    EXPECT_NEAR(r.origin.z, cam->nearClipPlane, 1e-4f) << "rays start on the near plane";
}

struct RoundTripCase {
    Vector3 position, euler;
    float fieldOfView;
    bool orthographic;
    Rect rect;
    Vector3 world;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << "camera at " << c.position.x << "," << c.position.y << "," << c.position.z << (c.orthographic ? " ortho" : "");
}

class CameraRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(CameraRoundTrip, WorldToScreenAndBack) {
    HeadlessWorld w;
    const RoundTripCase& c = GetParam();
    Camera* cam = MakeCamera(w, c.position, c.euler);
    cam->fieldOfView = c.fieldOfView;
    cam->orthographic = c.orthographic;
    cam->rect = c.rect;
    Vector3 screen = cam->WorldToScreenPoint(c.world);
    // Screen z is the distance along the camera's forward axis, not the straight distance: for the
    // point (3, -2, 7) seen from the origin it is 7, while the point is about 7.87 away.
    float depth = Vec3::Dot(c.world - c.position, cam->GetTransform()->Forward());
    EXPECT_NEAR(screen.z, depth, 1e-3f);
    ExpectNear(cam->ScreenToWorldPoint(screen), c.world, 2e-3f, "screen round trip");
    ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(c.world)), c.world, 2e-3f, "viewport round trip");
    // The ray through the point's pixel passes through the point.
    Ray ray = cam->ScreenPointToRay(screen);
    // Measured from the ray's origin and not from the camera, because rays start on the near plane
    // and an orthographic camera's rays are parallel, each with its own origin.
    Vector3 toPoint = c.world - ray.origin;
    float along = Vec3::Dot(toPoint, ray.direction);
    // Without this a ray pointing away from the point would pass, as the closest point on the
    // whole line is the same either way.
    EXPECT_GT(along, 0.0f);
    EXPECT_NEAR(Vec3::Distance(ray.GetPoint(along), c.world), 0.0f, 2e-3f);
}

// Row five turns the camera by 200 degrees, so its forward is about (-0.34, -0.17, -0.93); the
// point is (-5, -1, -5) from it, which gives a depth of about 6.5 and keeps it in front.
INSTANTIATE_TEST_SUITE_P(
    Camera, CameraRoundTrip,
    testing::Values(RoundTripCase{{0, 0, 0}, {0, 0, 0}, 60, false, {}, {0, 0, 10}},
                    RoundTripCase{{0, 0, 0}, {0, 0, 0}, 60, false, {}, {3, -2, 7}},
                    RoundTripCase{{5, 10, -8}, {45, 30, 0}, 60, false, {}, {6, 2, 1}},
                    RoundTripCase{{0, 20, 0}, {90, 0, 0}, 40, false, {}, {4, 0, 3}},  // top-down
                    RoundTripCase{{1, 2, 3}, {10, 200, 5}, 90, false, {}, {-4, 1, -2}},
                    RoundTripCase{{0, 0, 0}, {0, 0, 0}, 60, false, {0.5f, 0, 0.5f, 1}, {1, 1, 6}},  // split screen
                    RoundTripCase{{0, 5, -5}, {30, 0, 0}, 60, true, {}, {2, 1, 4}}));

// A camera looking along +Z from the origin and a unit box with a probe.
struct VisibilityScene {
    HeadlessWorld w;
    Camera* camera;
    GameObject* box;
    VisibilityProbe* probe;
    explicit VisibilityScene(const Vector3& boxAt = {0, 0, 10}) {
        camera = MakeCamera(w, {0, 0, 0}, {0, 0, 0});
        box = w.Create("Box");
        box->GetTransform()->SetPosition(boxAt);
        box->AddComponent<Renderer>();
        probe = box->AddComponent<VisibilityProbe>();
        VisibilityProbe::journal.clear();
    }
    // Leaves the box with nobody listening for its visibility.
    void DropProbe() {
        // Destroying the probe runs its OnDestroy, which writes a line, so the journal is cleared
        // after this and not before.
        DestroyImmediate(probe);
        probe = nullptr;
        VisibilityProbe::journal.clear();
    }
    // Joins the lines with spaces and empties the journal, so a call whose result is ignored
    // serves to drop what came before.
    std::string Journal() {
        std::string s;
        for (auto& j : VisibilityProbe::journal) s += (s.empty() ? "" : " ") + j;
        VisibilityProbe::journal.clear();
        return s;
    }
};

TEST(Visibility, MovingOutAndBackInRaisesEachHookOnce) {
    VisibilityScene s;
    s.w.Step();
    EXPECT_EQ(s.probe->visible, 1);
    EXPECT_TRUE(s.box->GetComponent<Renderer>()->IsVisible());
    s.w.Step(3);
    EXPECT_EQ(s.probe->visible, 1);
    // Slide right until well past the edge of the view.
    for (int i = 0; i < 40; ++i) {
        // At the box's far face (z = 10.5) the view reaches about 10.8 to the right. At x = 11 the
        // box still reaches in with its left side at 10.5; at 12 that side is at 11.5 and it is
        // out. Going on to 40 shows that the hook is not repeated.
        s.box->GetTransform()->Translate({1, 0, 0}, Space::World);
        s.w.Step();
    }
    EXPECT_EQ(s.probe->invisible, 1);
    EXPECT_FALSE(s.box->GetComponent<Renderer>()->IsVisible());
    for (int i = 0; i < 40; ++i) {
        s.box->GetTransform()->Translate({-1, 0, 0}, Space::World);
        s.w.Step();
    }
    EXPECT_EQ(s.probe->visible, 2);
    EXPECT_EQ(s.probe->invisible, 1);
    EXPECT_EQ(s.Journal(), "Box.visible Box.invisible Box.visible");
}

struct FrustumCase {
    const char* what;
    Vector3 boxAt;
    bool visible;
};

void PrintTo(const FrustumCase& c, std::ostream* os) { *os << c.what; }

class FrustumEdges : public testing::TestWithParam<FrustumCase> {};

TEST_P(FrustumEdges, BoxAgainstTheView) {
    VisibilityScene s(GetParam().boxAt);
    s.w.Step();
    EXPECT_EQ(s.box->GetComponent<Renderer>()->IsVisible(), GetParam().visible) << GetParam().what;
}

// View at distance 10: half height tan(30) * 10 = 5.77, half width 5.77 * 16 / 9 = 10.26.
// A renderer nobody listens to is not followed, but isVisible() still answers the same.
TEST_P(FrustumEdges, BoxNobodyListensTo) {
    VisibilityScene s(GetParam().boxAt);
    s.DropProbe();
    s.w.Step();
    EXPECT_EQ(s.box->GetComponent<Renderer>()->IsVisible(), GetParam().visible) << GetParam().what;
}

// The box is one unit wide, so its far face is at z = 10.5, where the view reaches 10.78 sideways
// and 6.06 up. At x = 11.5 its left side is at 11.0 and at y = 7 its underside is at 6.5, both
// outside. At z = 0.5 it spans 0 to 1 and crosses the near plane; at 1001 its front is at 1000.5.
INSTANTIATE_TEST_SUITE_P(Visibility, FrustumEdges,
                         testing::Values(FrustumCase{"ahead", {0, 0, 10}, true},
                                         FrustumCase{"straddling the right edge", {10.5f, 0, 10}, true},
                                         FrustumCase{"just past the right edge", {11.5f, 0, 10}, false},
                                         FrustumCase{"just past the top edge", {0, 7.0f, 10}, false},
                                         FrustumCase{"behind", {0, 0, -3}, false},
                                         FrustumCase{"closer than the near plane", {0, 0, -0.3f}, false},
                                         FrustumCase{"touching the near plane", {0, 0, 0.5f}, true},
                                         FrustumCase{"past the far plane", {0, 0, 1001}, false}));

TEST(Visibility, DeactivatingAVisibleObjectRaisesInvisibleOnce) {
    VisibilityScene s;
    s.w.Step();
    s.Journal();
    s.box->SetActive(false);
    EXPECT_EQ(s.Journal(), "Box.invisible");  // at once, not a frame later
    s.w.Step(3);
    EXPECT_EQ(s.Journal(), "");
    s.box->SetActive(true);
    s.w.Step();
    EXPECT_EQ(s.Journal(), "Box.visible");
}

TEST(Visibility, DestroyingAVisibleObjectRaisesInvisibleBeforeOnDestroy) {
    VisibilityScene s;
    s.w.Step();
    s.Journal();
    // Destroy is carried out during the step, so both lines appear after it. The invisible hook
    // must come first, while the object it names still exists.
    Destroy(s.box);
    s.w.Step();
    EXPECT_EQ(s.Journal(), "Box.invisible Box.OnDestroy");
    s.w.Step();
    EXPECT_EQ(s.Journal(), "");
}

TEST(Visibility, DestroyingTheRendererAloneMakesTheObjectInvisible) {
    VisibilityScene s;
    s.w.Step();
    // The probe outlives the renderer here and has to be told through the object; the second step
    // shows that it is told once.
    Destroy(s.box->GetComponent<Renderer>());
    s.w.Step(2);
    EXPECT_EQ(s.probe->invisible, 1);
    EXPECT_EQ(s.probe->visible, 1);
}

// An invisible-hook that destroys and deactivates things must not reach destroyed objects.
class DestroyWhenUnseen : public Behaviour {
    GN_COMPONENT(DestroyWhenUnseen, Behaviour)
public:
    Ref<GameObject> other;
    void OnBecameInvisible() override {
        // Removes another object's renderer while a hook from the same pass may still be due for
        // it, so whoever calls the hooks must not hold on to a stale pointer.
        if (other) DestroyImmediate(other.Get());
        // Deactivating a visible object raises the invisible hook by itself, as an earlier test
        // shows; here the object has already been told, so it must not hear it a second time.
        GetGameObject()->SetActive(false);
    }
};
GN_REGISTER(DestroyWhenUnseen)

TEST(Visibility, HooksMayDestroyOtherRenderersAndDeactivateTheirOwn) {
    VisibilityScene s;
    GameObject* second = s.w.Create("Second");
    second->GetTransform()->SetPosition({0, 0, 12});
    second->AddComponent<Renderer>();
    auto* secondProbe = second->AddComponent<VisibilityProbe>();
    s.box->AddComponent<DestroyWhenUnseen>()->other = second;
    s.w.Step();
    EXPECT_EQ(secondProbe->visible, 1);
    s.camera->GetTransform()->SetEulerAngles({0, 180, 0});  // both leave the view in one frame
    s.w.Step(2);
    // secondProbe is not read from here on, because the hook has destroyed its object.
    EXPECT_FALSE(s.box->ActiveSelf());
    EXPECT_EQ(s.probe->invisible, 1);
    EXPECT_EQ(s.probe->visible, 1);
}

TEST(Visibility, WhichCamerasCount) {
    VisibilityScene s;
    s.camera->countsForVisibility = false;
    s.w.Step();
    EXPECT_EQ(s.probe->visible, 0) << "an overlay camera does not count";
    s.camera->countsForVisibility = true;
    s.camera->cullingMask = LayerMask{~(1 << 9)};
    s.box->SetLayer(9);
    s.w.Step();
    EXPECT_EQ(s.probe->visible, 0) << "a camera that does not render the layer does not see it";
    s.box->SetLayer(0);
    s.w.Step();
    EXPECT_EQ(s.probe->visible, 1);
    s.camera->SetEnabled(false);
    s.w.Step();
    EXPECT_EQ(s.probe->invisible, 1) << "no enabled camera left";
}

TEST(Visibility, PassingFromOneCameraToAnotherStaysVisible) {
    VisibilityScene s;
    MakeCamera(s.w, {0, 0, 0}, {0, 90, 0}, "Side");  // looks along +X
    s.w.Step();
    // Swing the box round from ahead to the right side, always seen by one of the two.
    for (int a = 0; a <= 90; a += 5) {
        // Each view reaches about 45.7 degrees to either side, so the two, 90 degrees apart, just
        // overlap. At 45 degrees the box is at (7.07, 0, 7.07) and in both, which is what keeps it
        // from dropping out between them.
        float r = glm::radians(static_cast<float>(a));
        s.box->GetTransform()->SetPosition({10 * std::sin(r), 0, 10 * std::cos(r)});
        s.w.Step();
    }
    EXPECT_EQ(s.probe->visible, 1);
    EXPECT_EQ(s.probe->invisible, 0);
}

TEST(Visibility, NoCameraMeansNothingIsVisible) {
    HeadlessWorld w;
    GameObject* g = w.Create("Box");
    g->GetTransform()->SetPosition({0, 0, 10});
    g->AddComponent<Renderer>();
    auto* probe = g->AddComponent<VisibilityProbe>();
    w.GetWorld().GetSystem<VisibilitySystem>();
    w.Step(2);
    EXPECT_EQ(probe->visible, 0);
}

TEST(Visibility, UnfollowedRenderersAnswerForTheLastPass) {
    VisibilityScene s;
    s.DropProbe();
    Renderer* r = s.box->GetComponent<Renderer>();
    EXPECT_FALSE(r->IsVisible()) << "no pass yet";
    s.w.Step();
    EXPECT_TRUE(r->IsVisible());
    s.camera->GetTransform()->SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(r->IsVisible()) << "the camera turned after the pass";
    s.w.Step();
    EXPECT_FALSE(r->IsVisible());
    s.camera->GetTransform()->SetEulerAngles({0, 0, 0});
    s.w.Step();
    s.box->SetActive(false);
    EXPECT_FALSE(r->IsVisible()) << "not drawn";
    // Having been seen in the last pass does not survive being switched off and on; it takes a new
    // pass to be visible again.
    s.box->SetActive(true);
    EXPECT_FALSE(r->IsVisible()) << "switched on after the last pass";
    s.w.Step();
    EXPECT_TRUE(r->IsVisible());
}

// A listener added later hears only changes from then on, as if it had been followed.
TEST(Visibility, ListenerAddedLaterHearsOnlyLaterChanges) {
    VisibilityScene s;
    s.DropProbe();
    s.w.Step(2);
    // Two passes have already seen the box, so the probe starts from a visible state and gets no
    // visible hook until the box has left and come back.
    auto* late = s.box->AddComponent<VisibilityProbe>();
    s.w.Step(2);
    EXPECT_EQ(late->visible, 0) << "it was in view already";
    s.box->GetTransform()->SetPosition({0, 0, -20});
    s.w.Step();
    EXPECT_EQ(late->invisible, 1);
    s.box->GetTransform()->SetPosition({0, 0, 10});
    s.w.Step();
    EXPECT_EQ(late->visible, 1);
    EXPECT_EQ(s.Journal(), "Box.invisible Box.visible");
}

TEST(Visibility, ListenerAddedSinceTheLastPassHearsItsObjectSwitchedOff) {
    VisibilityScene s;
    s.DropProbe();
    s.w.Step();
    s.box->AddComponent<VisibilityProbe>();
    // No pass runs between adding the probe and this call, so the fact that the box was in view
    // has to come from the pass before the probe existed.
    s.box->SetActive(false);
    EXPECT_EQ(s.Journal(), "Box.invisible");
}

TEST(Visibility, ListenersOnOtherObjectsLeaveUnfollowedOnesAlone) {
    VisibilityScene s;
    GameObject* quiet = s.w.Create("Quiet");
    quiet->GetTransform()->SetPosition({0, 0, 12});
    Renderer* r = quiet->AddComponent<Renderer>();
    s.w.Step();
    EXPECT_TRUE(r->IsVisible());
    quiet->SetActive(false);
    s.w.Step();
    EXPECT_EQ(s.Journal(), "Box.visible") << "only the listening object hears anything";
}

TEST(LineRenderer, BoundsCoverThePointsAndTheWidth) {
    HeadlessWorld w;
    GameObject* g = w.Create("Laser");
    g->GetTransform()->SetPosition({10, 0, 0});
    auto* line = g->AddComponent<LineRenderer>();
    EXPECT_EQ(line->PositionCount(), 2);
    line->SetPositionCount(3);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {2, 0, 0});
    line->SetPosition(2, {2, 4, 0});
    line->SetWidth(0.2f, 1.0f);
    // Half the larger width, 0.5, is added on each axis around the points: (0, 0, 0) to (2, 4, 0)
    // becomes (-0.5, -0.5, -0.5) to (2.5, 4.5, 0.5). The object's own x = 10 plays no part while
    // the points are in world space.
    Bounds b = line->GetBounds();
    ExpectNear(b.Min(), {-0.5f, -0.5f, -0.5f}, 1e-5f, "world-space min");
    ExpectNear(b.Max(), {2.5f, 4.5f, 0.5f}, 1e-5f, "world-space max");
    line->useWorldSpace = false;
    b = line->GetBounds();
    ExpectNear(b.Min(), {9.5f, -0.5f, -0.5f}, 1e-5f, "local points follow the transform");
    ExpectNear(line->WorldPosition(2), {12, 4, 0}, 1e-5f, "local point in the world");
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.6f);
    line->SetColors(Color::Red(), Color::Green());
    EXPECT_EQ(line->ColorAt(1.0f), Color::Green());
    // The valid indices are 0 to 2; a write past them is logged and does not lengthen the line.
    line->SetPosition(3, {1, 1, 1});
    EXPECT_EQ(line->PositionCount(), 3);
    EXPECT_TRUE(w.GetLog().ContainsSubstring("SetPosition index 3 out of bounds"));
}

TEST(LineRenderer, SeenThroughItsBounds) {
    HeadlessWorld w;
    MakeCamera(w, {0, 0, 0}, {0, 0, 0});
    GameObject* g = w.Create("Laser");
    auto* line = g->AddComponent<LineRenderer>();
    auto* probe = g->AddComponent<VisibilityProbe>();
    line->SetPositions({{-50, 0, 10}, {-40, 0, 10}});  // off to the left
    w.Step();
    EXPECT_EQ(probe->visible, 0);
    // Only a point changes here, not the transform, so the pass must take the line's box from its
    // present points. It now spans x = -50 to 0, and the view reaches to about -10.3 at z = 10.
    line->SetPosition(1, {0, 0, 10});  // now reaching into the view
    w.Step();
    EXPECT_EQ(probe->visible, 1);
}

}  // namespace
}  // namespace gn
