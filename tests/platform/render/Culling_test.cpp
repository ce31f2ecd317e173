// Culling through the grid of settled renderers keeps exactly what the plain test of every
// renderer's freshly computed box keeps (frustum, layer mask, the distance rule), over a
// camera path through a field of boxes that move, settle, switch on and off, change mesh,
// scale and layer, and are created and destroyed; and the distance rule drops only boxes
// that are both small and far.
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RendererGrid.h"
#include "support/HeadlessWorld.h"

namespace gn {
namespace {

std::set<Renderer*> PlainVisible(const Camera& camera, bool withSizeRule) {
    std::set<Renderer*> out;
    Frustum frustum = camera.GetFrustum();
    ScreenSizeRule rule = ScreenSizeRule::For(camera);
    for (Renderer* r : Renderer::All()) {
        Bounds b = r->GetBounds();  // computed afresh, no cache
        if (!camera.cullingMask.Contains(r->GetGameObject()->Layer()) || !frustum.Intersects(b)) continue;
        if (withSizeRule && rule.TooSmall(b)) continue;
        out.insert(r);
    }
    return out;
}

std::set<Renderer*> GridVisible(const Camera& camera) {
    std::vector<Renderer*> out;
    RenderSystem::CollectVisible(camera, out);
    return {out.begin(), out.end()};
}

TEST(GridCulling, KeepsWhatThePlainTestKeepsOverAChangingFieldAndCameraPath) {
    test::HeadlessWorld w;
    Camera* camera = w.Create("Camera")->AddComponent<Camera>();
    camera->farClipPlane = 150.0f;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-150.0f, 150.0f), unit(0.0f, 1.0f);
    const char* meshes[] = {"Cube", "Sphere", "Cylinder"};
    std::vector<MeshRenderer*> field;
    auto spawn = [&](int i) {
        GameObject* g = w.Create("Box" + std::to_string(i));
        g->GetTransform()->SetPosition({across(rng), unit(rng) * 4.0f, across(rng)});
        // Specks, props, houses and a few things wider than a cell.
        float size = i % 17 == 0 ? 40.0f : i % 5 == 0 ? 8.0f : i % 3 == 0 ? 0.05f : 0.6f;
        g->GetTransform()->SetLocalScale(Vector3(size));
        auto* r = g->AddComponent<MeshRenderer>();
        r->mesh = meshes[i % 3];
        return r;
    };
    for (int i = 0; i < 600; ++i) field.push_back(spawn(i));
    const int uiLayer = Layers::NameToLayer("UI");

    size_t mostFiled = 0, droppedBySize = 0, compared = 0;
    for (int frame = 0; frame < 240; ++frame) {
        // A recorded path: circling the field, looking down and around.
        float t = frame * 0.03f;
        camera->GetTransform()->SetPosition({std::cos(t) * 60.0f, 18.0f + 10.0f * std::sin(t * 0.7f), std::sin(t) * 60.0f});
        camera->GetTransform()->SetEulerAngles({35.0f + 20.0f * std::sin(t), frame * 2.0f, 0.0f});
        camera->fieldOfView = frame < 120 ? 60.0f : 30.0f;

        for (size_t i = 0; i < field.size(); ++i) {
            MeshRenderer* r = field[i];
            if (!r) continue;
            Transform* tr = r->GetTransform();
            if (i % 7 == 0) tr->SetPosition(tr->Position() + Vector3(0.8f, 0.0f, -0.5f));  // always moving
            if (i % 11 == 0 && frame == 60 + static_cast<int>(i % 50)) tr->SetPosition({across(rng), 0.0f, across(rng)});
            if (i % 13 == 0 && frame % 40 == static_cast<int>(i % 40)) r->SetEnabled(!r->Enabled());
            if (i % 19 == 0 && frame % 50 == static_cast<int>(i % 50)) r->GetGameObject()->SetActive(!r->GetGameObject()->ActiveSelf());
            if (i % 23 == 0 && frame == 100) r->SetMesh("Sphere");
            if (i % 29 == 0 && frame == 110) tr->SetLocalScale(tr->LocalScale() * 3.0f);
            if (i % 31 == 0 && frame == 120) r->meshOffset = Vector3(0.0f, 30.0f, 0.0f);
            if (i % 37 == 0 && frame % 60 == 30) r->GetGameObject()->SetLayer(r->GetGameObject()->Layer() == uiLayer ? 0 : uiLayer);
            if (i % 41 == 0 && frame == 150) {
                Destroy(r->GetGameObject());
                field[i] = nullptr;
            }
        }
        if (frame % 20 == 10)
            for (int k = 0; k < 10; ++k) field.push_back(spawn(static_cast<int>(field.size())));
        w.Step();

        std::set<Renderer*> plain = PlainVisible(*camera, true);
        std::set<Renderer*> grid = GridVisible(*camera);
        ASSERT_EQ(grid, plain) << "frame " << frame;
        // What only the size rule dropped is small and far, never large or close.
        for (Renderer* r : PlainVisible(*camera, false)) {
            if (plain.count(r)) continue;
            ++droppedBySize;
            Bounds b = r->GetBounds();
            float distance = glm::length(b.center - camera->GetTransform()->Position());
            EXPECT_LT(glm::length(b.extents), 0.5f) << r->GetGameObject()->Name();
            EXPECT_GT(distance, 5.0f) << r->GetGameObject()->Name();
        }
        mostFiled = std::max(mostFiled, RendererGrid::Get().FiledCount());
        compared += plain.size();
    }
    // The grid was used, and the field held specks to drop.
    EXPECT_GT(mostFiled, 200u);
    EXPECT_GT(droppedBySize, 0u);
    EXPECT_GT(compared, 1000u);
}

TEST(GridCulling, ForgetsDestroyedAndSwitchedOffRenderers) {
    test::HeadlessWorld w;
    Camera* camera = w.Create("Camera")->AddComponent<Camera>();
    GameObject* g = w.Create("Crate");
    g->GetTransform()->SetPosition({0, 0, 10});
    auto* r = g->AddComponent<MeshRenderer>();
    for (int i = 0; i <= RendererGrid::kFramesStill; ++i) RendererGrid::Get().Refresh();
    ASSERT_EQ(GridVisible(*camera).count(r), 1u);
    const size_t filed = RendererGrid::Get().FiledCount();
    EXPECT_GE(filed, 1u);
    r->SetEnabled(false);
    EXPECT_EQ(GridVisible(*camera).count(r), 0u);
    EXPECT_EQ(RendererGrid::Get().FiledCount(), filed - 1);
    r->SetEnabled(true);
    EXPECT_EQ(GridVisible(*camera).count(r), 1u);
    DestroyImmediate(g);
    EXPECT_TRUE(GridVisible(*camera).empty());
}

// A settled renderer is told of every change that moves its box, however it reaches it:
// each row settles a renderer three levels down a hierarchy, filed in a cell, changes it,
// and checks that the grid hands out the fresh box (or no box, once it is not drawn) and
// culls like the plain test.
struct NoticeCase {
    const char* what;
    void (*change)(MeshRenderer& r, Transform& parent, Transform& grandparent, Transform& elsewhere);
    bool drawn = true;  // still drawn after the change
};

void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.what; }

class GridNotices : public testing::TestWithParam<NoticeCase> {};

TEST_P(GridNotices, RefileTheRendererWithItsNewBox) {
    test::HeadlessWorld w;
    Camera* camera = w.Create("Camera")->AddComponent<Camera>();
    camera->farClipPlane = 200.0f;
    GameObject* grandparent = w.Create("Grandparent");
    grandparent->GetTransform()->SetPosition({2, 0, 20});
    GameObject* parent = w.Create("Parent", grandparent);
    parent->GetTransform()->SetLocalPosition({0, 1, 0});
    GameObject* elsewhere = w.Create("Elsewhere");
    elsewhere->GetTransform()->SetPosition({-40, 0, 90});
    elsewhere->GetTransform()->SetLocalScale(Vector3(3.0f));
    GameObject* part = w.Create("Part", parent);
    part->GetTransform()->SetLocalPosition({0.5f, 0, 0});
    auto* r = part->AddComponent<MeshRenderer>();
    // Neighbours in the same cell, which must stay filed and correct.
    for (int i = 0; i < 4; ++i) {
        GameObject* g = w.Create("Neighbour" + std::to_string(i));
        g->GetTransform()->SetPosition({3.0f + static_cast<float>(i), 0, 21});
        g->AddComponent<MeshRenderer>();
    }
    RendererGrid& grid = RendererGrid::Get();
    for (int i = 0; i <= RendererGrid::kFramesStill; ++i) grid.Refresh();
    ASSERT_EQ(grid.FiledCount(), 5u) << "everything settled";
    ASSERT_EQ(GridVisible(*camera).count(r), 1u);

    GetParam().change(*r, *parent->GetTransform(), *grandparent->GetTransform(), *elsewhere->GetTransform());

    // Every box the grid hands out, through a view that takes in everything, is fresh.
    grid.Refresh();
    const Frustum everything = Frustum::FromMatrix(glm::ortho(-1e4f, 1e4f, -1e4f, 1e4f, -1e4f, 1e4f));
    std::set<Renderer*> handed;
    grid.ForEachCandidate(everything, ScreenSizeRule{}, [&](Renderer* each, const Bounds& b) {
        handed.insert(each);
        const Bounds fresh = each->GetBounds();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.center[i], fresh.center[i], 1e-4f) << each->GetGameObject()->Name();
            EXPECT_NEAR(b.extents[i], fresh.extents[i], 1e-4f) << each->GetGameObject()->Name();
        }
    });
    EXPECT_EQ(handed.count(r), GetParam().drawn ? 1u : 0u);
    EXPECT_EQ(handed.size(), GetParam().drawn ? 5u : 4u);
    EXPECT_EQ(GridVisible(*camera), PlainVisible(*camera, true));
    // Left alone again, it settles back into a cell.
    for (int i = 0; i <= RendererGrid::kFramesStill; ++i) grid.Refresh();
    EXPECT_EQ(grid.FiledCount(), GetParam().drawn ? 5u : 4u);
}

INSTANTIATE_TEST_SUITE_P(
    GridCulling, GridNotices,
    testing::Values(
        NoticeCase{"moved", [](MeshRenderer& r, Transform&, Transform&, Transform&) { r.GetTransform()->Translate({0, 0, 50}, Space::World); }},
        NoticeCase{"turned", [](MeshRenderer& r, Transform&, Transform&, Transform&) { r.GetTransform()->SetEulerAngles({0, 45, 30}); }},
        NoticeCase{"grandparent moved", [](MeshRenderer&, Transform&, Transform& g, Transform&) { g.SetPosition({0, 0, -30}); }},
        NoticeCase{"grandparent scaled", [](MeshRenderer&, Transform&, Transform& g, Transform&) { g.SetLocalScale({5, 5, 5}); }},
        NoticeCase{"parent turned", [](MeshRenderer&, Transform& p, Transform&, Transform&) { p.SetEulerAngles({0, 180, 0}); }},
        NoticeCase{"re-parented under a parent moved before",
                   [](MeshRenderer& r, Transform&, Transform&, Transform& e) {
                       e.Translate({10, 0, 0}, Space::World);
                       r.GetTransform()->SetParent(&e, false);
                   }},
        NoticeCase{"re-parented, then the new parent moved",
                   [](MeshRenderer& r, Transform&, Transform&, Transform& e) {
                       r.GetTransform()->SetParent(&e, true);
                       e.SetPosition({60, 0, 10});
                   }},
        NoticeCase{"parent re-parented keeping its local pose",
                   [](MeshRenderer&, Transform& p, Transform&, Transform& e) { p.SetParent(&e, false); }},
        NoticeCase{"unparented keeping its local pose",
                   [](MeshRenderer& r, Transform&, Transform&, Transform&) { r.GetTransform()->SetParent(nullptr, false); }},
        NoticeCase{"mesh swapped", [](MeshRenderer& r, Transform&, Transform&, Transform&) { ASSERT_TRUE(r.SetMesh("Plane")); }},
        NoticeCase{"mesh field written", [](MeshRenderer& r, Transform&, Transform&, Transform&) { r.mesh = "Capsule"; }},
        NoticeCase{"mesh offset written", [](MeshRenderer& r, Transform&, Transform&, Transform&) { r.meshOffset = Vector3(0, 0, 80); }},
        NoticeCase{"mesh scale written", [](MeshRenderer& r, Transform&, Transform&, Transform&) { r.meshScale = Vector3(1, 9, 1); }},
        NoticeCase{"mesh turned",
                   [](MeshRenderer& r, Transform&, Transform&, Transform&) {
                       r.meshScale = Vector3(1, 1, 12);
                       for (int i = 0; i <= RendererGrid::kFramesStill; ++i) RendererGrid::Get().Refresh();
                       r.meshRotation = Quat::Euler(0, 90, 0);
                   }},
        NoticeCase{"switched off", [](MeshRenderer& r, Transform&, Transform&, Transform&) { r.SetEnabled(false); }, false},
        NoticeCase{"switched off, moved, switched on",
                   [](MeshRenderer& r, Transform&, Transform&, Transform&) {
                       r.SetEnabled(false);
                       r.GetTransform()->Translate({0, 0, 30}, Space::World);
                       r.SetEnabled(true);
                   }},
        NoticeCase{"grandparent deactivated", [](MeshRenderer&, Transform&, Transform& g, Transform&) { g.GetGameObject()->SetActive(false); }, false},
        NoticeCase{"grandparent deactivated, moved, activated",
                   [](MeshRenderer&, Transform&, Transform& g, Transform&) {
                       g.GetGameObject()->SetActive(false);
                       g.Translate({-25, 0, 0}, Space::World);
                       g.GetGameObject()->SetActive(true);
                   }},
        NoticeCase{"parent destroyed", [](MeshRenderer&, Transform& p, Transform&, Transform&) { DestroyImmediate(p.GetGameObject()); }, false}));

struct SizeCase {
    const char* what;
    float radius;    // half the box's size, each axis
    float distance;  // from the eye to the box's centre, straight ahead
    float fov;
    float fraction;
    bool dropped;
};

TEST(DistanceRule, DropsOnlyWhatIsBothSmallAndFar) {
    // With a 60 degree view and 0.0025 of the half height (under 2 pixels across at 720
    // lines), a box of radius r goes beyond about r / 0.00144 m: a 10 cm speck past 35 m,
    // a crate of radius 0.3 m past 210 m.
    const SizeCase cases[] = {
        {"speck close by", 0.05f, 10.0f, 60.0f, 0.0025f, false},
        {"speck far away", 0.05f, 120.0f, 60.0f, 0.0025f, true},
        {"crate across the map", 0.3f, 100.0f, 60.0f, 0.0025f, false},
        {"crate at the far plane", 0.3f, 900.0f, 60.0f, 0.0025f, true},
        {"house far away", 8.0f, 900.0f, 60.0f, 0.0025f, false},
        {"eye inside the box", 0.05f, 0.0f, 60.0f, 0.0025f, false},
        {"speck through a narrow lens", 0.05f, 120.0f, 10.0f, 0.0025f, false},
        {"rule switched off", 0.001f, 900.0f, 60.0f, 0.0f, false},
    };
    for (const SizeCase& c : cases) {
        ScreenSizeRule rule = ScreenSizeRule::For(Vector3(0.0f), c.fov, c.fraction);
        Bounds box(Vector3(0, 0, c.distance), Vector3(c.radius * 2.0f));
        // Radius of the box is the length of its half size: the case gives it per axis.
        box.extents = Vector3(c.radius / std::sqrt(3.0f));
        EXPECT_EQ(rule.TooSmall(box), c.dropped) << c.what;
    }
}

TEST(DistanceRule, AnOrthographicCameraKeepsEverySize) {
    test::HeadlessWorld w;
    Camera* camera = w.Create("Camera")->AddComponent<Camera>();
    camera->orthographic = true;
    EXPECT_FALSE(ScreenSizeRule::For(*camera).TooSmall(Bounds(Vector3(0, 0, 900), Vector3(0.01f))));
    camera->orthographic = false;
    EXPECT_TRUE(ScreenSizeRule::For(*camera).TooSmall(Bounds(Vector3(0, 0, 900), Vector3(0.01f))));
}

}  // namespace
}  // namespace gn
