// Obstacles cut out of the walkable mesh: a path goes round one while it stands, and
// straight again once it is gone or moved away; the scene's own bake is left as it was.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "support/HeadlessWorld.h"

namespace gn {
namespace {

using test::HeadlessWorld;

// Adds up the segments in the XZ plane, leaving height out. Starting at 1 pairs each corner with
// the one before it, and a path with no corners or one gives 0.
float PathLength(const NavMeshPath& p) {
    float n = 0.0f;
    for (size_t i = 1; i < p.corners.size(); ++i) n += std::hypot(p.corners[i].x - p.corners[i - 1].x,
                                                                  p.corners[i].z - p.corners[i - 1].z);
    return n;
}

// A 30 x 30 m ground whose top lies at y = 0 (centre -0.5, thickness 1), with a surface to bake
// it. It keeps a reference to the world, so the world must outlive it.
struct Yard {
    HeadlessWorld& w;
    NavMeshSurface* surface = nullptr;
    explicit Yard(HeadlessWorld& world) : w(world) {
        GameObject* ground = w.Create("Ground");
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({30, 1, 30});
        surface = ground->AddComponent<NavMeshSurface>();
        // The surface needs this step to bake, so that a path can be asked for as soon as the yard
        // exists.
        w.Step();
    }
    NavigationSystem& Navigation() { return w.GetWorld().GetSystem<NavigationSystem>(); }
    // A wall 12 m long across the straight line from west to east.
    GameObject* Wall() {
        GameObject* g = w.Create("Crate");
        g->AddComponent<BoxCollider>()->SetSize({1, 2, 12});
        // Centre 1 and height 2 stand it on the ground, and its length covers z -6 to 6.
        g->GetTransform()->SetPosition({0, 1, 0});
        g->AddComponent<NavMeshObstacle>();
        return g;
    }
    NavMeshPath Path() {
        NavMeshPath p;
        EXPECT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, p));
        return p;
    }
    // Steps until no carve is under way, with a limit of 1800; false means the limit was reached,
    // so callers assert it before asking for a path.
    bool Settle() {
        return w.StepUntil([&] { return !Navigation().IsCarving(); }, 60 * 30);
    }
};

TEST(NavMeshObstacle, APathGoesRoundAnObstacleWhileItStands) {
    for (bool background : {false, true}) {
        SCOPED_TRACE(background ? "baked in the background" : "baked at once");
        NavigationSystem::carveInBackground = background;
        HeadlessWorld w;
        Yard yard(w);
        NavMeshGeometry before;
        // Taken before the wall exists, to compare by hash with the geometry collected while it is
        // carved out.
        yard.surface->CollectGeometry(before);
        EXPECT_NEAR(PathLength(yard.Path()), 20.0f, 0.1f) << "straight across the empty yard";

        GameObject* wall = yard.Wall();
        ASSERT_TRUE(yard.Settle());
        NavMeshPath round = yard.Path();
        EXPECT_EQ(round.status, NavMeshPathStatus::PathComplete);
        // The direct line is 20 m. Round an end at z = 6 it is at least 2 * hypot(10, 6), about
        // 23.3 m, so 22 tells the two apart.
        EXPECT_GT(PathLength(round), 22.0f);
        bool pastAnEnd = false;
        for (const Vector3& c : round.corners) pastAnEnd |= std::fabs(c.z) > 6.0f;
        EXPECT_TRUE(pastAnEnd) << "it turns past one end of the piece";
        NavMeshGeometry after;
        yard.surface->CollectGeometry(after);
        EXPECT_EQ(NavMeshBuilder::Hash(after, {}), NavMeshBuilder::Hash(before, {}))
            << "the scene's own geometry, and so its shipped mesh, is unchanged";

        // Moved out of the way: straight again.
        wall->GetTransform()->SetPosition({0, 1, 14.5f});
        // Centred on z = 14.5 the wall covers 8.5 to 20.5, well clear of the line along z = 0.
        ASSERT_TRUE(yard.Settle());
        EXPECT_NEAR(PathLength(yard.Path()), 20.0f, 0.1f);
        // Back, then taken away with its collider (a piece picked up): straight as well.
        wall->GetTransform()->SetPosition({0, 1, 0});
        ASSERT_TRUE(yard.Settle());
        EXPECT_GT(PathLength(yard.Path()), 22.0f);
        wall->GetComponent<NavMeshObstacle>()->SetEnabled(false);
        wall->GetComponent<BoxCollider>()->SetEnabled(false);
        ASSERT_TRUE(yard.Settle());
        EXPECT_NEAR(PathLength(yard.Path()), 20.0f, 0.1f);
    }
    // The flag is static and outlives the world, so it is set to true again for whatever runs
    // next.
    NavigationSystem::carveInBackground = true;
}

TEST(NavMeshObstacle, ManyObstaclesAddedInOneFrameAreCarvedByOneBake) {
    NavigationSystem::carveInBackground = false;
    HeadlessWorld w;
    Yard yard(w);
    // The check uses the difference from this count, so a carve made while the yard was set up
    // would not matter.
    int before = yard.Navigation().CarveCount();
    for (int i = 0; i < 20; ++i) {
        GameObject* g = w.Create("Box");
        g->AddComponent<BoxCollider>();
        // The boxes stand at x = -9 to 10 with no step between them, so the system first sees all
        // twenty together.
        g->GetTransform()->SetPosition({-9.0f + i, 0.5f, 8});
        g->AddComponent<NavMeshObstacle>();
    }
    ASSERT_TRUE(yard.Settle());
    EXPECT_EQ(yard.Navigation().CarveCount(), before + 1);
    NavigationSystem::carveInBackground = true;
}

}  // namespace
}  // namespace gn
