/*
 * Runs navigation end to end in a headless world: most tests load the sample scene, give an agent
 * a destination or query the mesh directly, then step the world and compare positions, path status
 * and build results. Agents and queries share the mesh that the scene's surface supplies, so a
 * scene has to be loaded, and in places stepped, before it is used. Other tests follow that mesh
 * through its cache file, a copy shipped with the assets, a rebuild under walking agents and a
 * scene change. The last ones build small worlds in code to see which colliders shape the mesh and
 * how bad input is reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "platform/core/AssetError.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/HeadlessWorld.h"
#include "support/TestAssets.h"

namespace gn {
namespace {

using test::HeadlessWorld;

const std::string SamplePath = std::string(GN_TEST_SCENES_DIR) + "/NavigationSample.json";

// Distance on the ground plane; height is left out because an agent may stand slightly above or
// below the point it was sent to.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Looks the agent up by name without a null check, so the scene holding that object must already
// be loaded.
NavMeshAgent* AgentOf(const std::string& name) { return GameObject::Find(name)->GetComponent<NavMeshAgent>(); }
Vector3 PositionOf(const std::string& name) { return GameObject::Find(name)->GetTransform()->Position(); }

// Agents in the sample, or made in code on its ground.
NavMeshAgent* MakeAgent(HeadlessWorld& w, const Vector3& at, float radius = 0.5f) {
    GameObject* g = w.Create("Agent");
    // The position is set before the component is added, so that the agent joins the mesh at this
    // place; callers check IsOnNavMesh without a step in between.
    g->GetTransform()->SetPosition(at);
    auto* agent = g->AddComponent<NavMeshAgent>();
    agent->radius = radius;
    return agent;
}

TEST(Navigation, AgentWalksAroundTheWallToItsTarget) {
    HeadlessWorld w;
    w.LoadScene(SamplePath);
    NavMeshAgent* agent = AgentOf("Agent A");
    Vector3 target = PositionOf("Target");
    ASSERT_TRUE(agent->SetDestination(target));
    bool crossedWall = false;
    // The condition doubles as a probe: whenever it is evaluated it also notes whether the agent
    // is inside the wall, so a shortcut through it is caught even if the agent arrives. The limit
    // is 1200 steps.
    bool reached = w.StepUntil(
        [&] {
            Vector3 p = agent->GetTransform()->Position();
            // The wall spans x -5..5 at z -0.5..0.5; the agent's body may not enter it.
            if (std::fabs(p.x) < 5.0f && std::fabs(p.z) < 0.5f) crossedWall = true;
            return Flat(p, target) < 0.2f;
        },
        60 * 20);
    EXPECT_TRUE(reached) << "ended at " << agent->GetTransform()->Position().x << ", "
                         << agent->GetTransform()->Position().z;
    EXPECT_FALSE(crossedWall);
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_LT(agent->RemainingDistance(), 0.2f);
    EXPECT_NEAR(agent->GetTransform()->Position().y, 0.0f, 0.15f);
}

TEST(Navigation, PathAroundTheWallTurnsAtItsEnds) {
    HeadlessWorld w;
    w.LoadScene(SamplePath);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-3, 0, -6}, {0, 0, 6}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The direct line meets z = 0 at x = -1.5, inside the wall, so at least one turning point must
    // lie between start and end.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(Flat(path.corners.front(), {-3, 0, -6}), 0.05f);
    EXPECT_LT(Flat(path.corners.back(), {0, 0, 6}), 0.05f);
    // Turning points clear the wall's end by about the agent radius.
    bool turnsAtAnEnd = false;
    // A corner counts when |x| is between 4 and 6 and |z| is below 1; (-5.5, 0, -0.9) passes at
    // the left end and (5.5, 0, 0.9) at the right one.
    for (auto& c : path.corners)
        if (std::fabs(std::fabs(c.x) - 5.0f) < 1.0f && std::fabs(c.z) < 1.0f) turnsAtAnEnd = true;
    EXPECT_TRUE(turnsAtAnEnd);
}

TEST(Navigation, TargetInsideAClosedRoomGivesAPartialPathAndTheAgentGetsAsCloseAsItCan) {
    HeadlessWorld w;
    w.LoadScene(SamplePath);
    Vector3 room = PositionOf("Room Target");
    NavMeshPath path;
    // An unreachable target still returns true; the status is what tells a partial path from a
    // complete one.
    ASSERT_TRUE(NavMesh::CalculatePath({-3, 0, -6}, room, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // The path ends outside the walls (outer faces 2.4 m from the centre).
    EXPECT_GT(std::max(std::fabs(path.corners.back().x - room.x), std::fabs(path.corners.back().z - room.z)), 2.4f);

    NavMeshAgent* agent = AgentOf("Agent A");
    ASSERT_TRUE(agent->SetDestination(room));
    // A fixed time is used rather than a wait for arrival, because the agent can never come to the
    // target itself.
    w.StepSeconds(12.0f);
    EXPECT_FALSE(agent->PathPending());
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathPartial);
    Vector3 p = agent->GetTransform()->Position();
    // The larger of the two axis distances fits a square room: at offset (2.9, 1.0) it gives 2.9,
    // which is outside the 2.4 m faces, whichever side the agent stopped at.
    float outside = std::max(std::fabs(p.x - room.x), std::fabs(p.z - room.z));
    EXPECT_GT(outside, 2.4f);
    // Wall face 2.4, plus a radius of 0.5, plus 0.3 of slack: the agent has to stop within 3.2 m
    // of the centre.
    EXPECT_LT(outside, 2.4f + 0.5f + 0.3f) << "stopped short of the wall";
}

TEST(Navigation, TargetOffTheMeshStillMovesTheAgentToTheNearestEdge) {
    HeadlessWorld w;
    w.LoadScene(SamplePath);
    NavMeshAgent* agent = AgentOf("Agent A");
    Vector3 beyond(-3, 0, -25);  // the ground ends at z = -20
    // A destination off the mesh is accepted, not refused; the partial status below shows that the
    // agent was led to a substitute point.
    ASSERT_TRUE(agent->SetDestination(beyond));
    w.StepSeconds(8.0f);
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathPartial);
    // The agent starts on the ground and has to come within a metre of the edge at z = -20.
    EXPECT_LT(agent->GetTransform()->Position().z, -19.0f);
}

TEST(Navigation, TwoAgentsHeadingForTheSamePointDoNotOverlap) {
    HeadlessWorld w;
    w.LoadScene(SamplePath);
    NavMeshAgent* a = AgentOf("Agent A");
    NavMeshAgent* b = AgentOf("Agent B");
    Vector3 meet(0, 0, -10);
    ASSERT_TRUE(a->SetDestination(meet));
    ASSERT_TRUE(b->SetDestination(meet));
    // Starts at infinity so that the first measured distance replaces it.
    float closest = INFINITY;
    for (int i = 0; i < 60 * 6; ++i) {
        w.Step();
        // The gap is measured after each step, because an overlap in passing would not show in the
        // final positions.
        closest = std::min(closest, Flat(a->GetTransform()->Position(), b->GetTransform()->Position()));
    }
    // A tenth of the combined radii is allowed as overlap: two agents of radius 0.5 may come as
    // near as 0.9 m.
    EXPECT_GT(closest, 0.9f * (a->radius + b->radius));
    // Both cannot stand on the meeting point at once, so each only has to end up within 1.5 m of
    // it.
    EXPECT_LT(Flat(a->GetTransform()->Position(), meet), 1.5f);
    EXPECT_LT(Flat(b->GetTransform()->Position(), meet), 1.5f);
}

TEST(Navigation, SamplePositionFindsTheMeshOnlyWithinReach) {
    HeadlessWorld w;
    w.LoadScene(SamplePath);
    // Pairs of cases bracket the reach. A point 1.5 m up is found with a reach of 2.0 but not 1.0.
    // From the middle of the wall the mesh begins about 1.0 m away (half its thickness plus the
    // agent radius), so 0.5 fails and 1.5 succeeds.
    struct Case {
        const char* what;
        Vector3 point;
        float maxDistance;
        bool found;
    } cases[] = {
        {"on the ground", {2, 0, -8}, 0.5f, true},
        {"above the ground", {2, 1.5f, -8}, 2.0f, true},
        {"above, out of reach", {2, 1.5f, -8}, 1.0f, false},
        {"inside the wall, small reach", {0, 0, 0}, 0.5f, false},
        {"inside the wall, enough reach", {0, 0, 0}, 1.5f, true},
        {"beyond the ground", {0, 0, 30}, 3.0f, false},
        {"inside the closed room", {12, 0, 12}, 0.5f, true},
        {"under the loose crate (a rigid body)", {8, 0, -8}, 0.3f, true},
        {"in the alarm zone (a trigger)", {-8, 0, -8}, 0.3f, true},
        {"inside a block taller than an agent", {-12, 0, 10}, 1.0f, false},
        {"on top of that block", {-12, 3, 10}, 0.5f, true},
    };
    for (auto& c : cases) {
        NavMeshHit hit;
        bool found = NavMesh::SamplePosition(c.point, hit, c.maxDistance, NavMesh::AllAreas);
        EXPECT_EQ(found, c.found) << c.what;
        // The flag in the result must agree with the return value, on a miss as well.
        EXPECT_EQ(hit.hit, c.found) << c.what;
        if (found) {
            EXPECT_LE(hit.distance, c.maxDistance) << c.what;
            // Only the probe at y = 3 is meant to land on top of the block; the others found, such
            // as the one at 1.5, must come down to the ground at 0.
            EXPECT_NEAR(hit.position.y, c.point.y > 2.5f ? 3.0f : 0.0f, 0.15f) << c.what;
        }
    }
    NavMeshHit hit;
    // The same point and reach succeed in the first case, so the empty mask alone causes the miss.
    EXPECT_FALSE(NavMesh::SamplePosition({2, 0, -8}, hit, 0.5f, 0)) << "no area in the mask";
}

TEST(Navigation, RaycastStopsAtTheWallAndPassesInTheOpen) {
    HeadlessWorld w;
    w.LoadScene(SamplePath);
    NavMeshHit hit;
    // True means the ray was blocked before its end, so the clear ray below has to return false.
    EXPECT_TRUE(NavMesh::Raycast({0, 0, -6}, {0, 0, 6}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.z, -1.0f, 0.25f);  // wall face minus the agent radius
    // At x = -8 the ray passes to the left of the wall, which ends at x = -5.
    EXPECT_FALSE(NavMesh::Raycast({-8, 0, -6}, {-8, 0, 6}, hit, NavMesh::AllAreas));
}

TEST(Navigation, SecondLoadReadsTheCacheAndChangedInputsBakeAgain) {
    HeadlessWorld w;
    // Looked up anew at each use, because loading the scene again replaces its objects and a kept
    // pointer would refer to the old surface.
    auto surface = [] { return FindObjectOfType<NavMeshSurface>(); };
    w.LoadScene(SamplePath);
    w.Step();
    EXPECT_EQ(surface()->LastBuildResult(), NavMeshSurface::BuildResult::Baked);
    std::string file = surface()->CacheFile();
    // A search from the back limited to position 0 is a test for a prefix: the file must lie in
    // the navcache folder of the persistent data.
    EXPECT_EQ(file.rfind(Files::Join(Files::PersistentDataPath(), "navcache/"), 0), 0u) << file;
    EXPECT_TRUE(Files::FileExists(file));

    w.LoadScene(SamplePath);
    w.Step();
    EXPECT_EQ(surface()->LastBuildResult(), NavMeshSurface::BuildResult::FromCache);
    EXPECT_EQ(surface()->CacheFile(), file);
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({-3, 0, -6}, {0, 0, 6}, NavMesh::AllAreas, path)) << "cached mesh works";

    // Each case starts from a freshly loaded scene, applies one change and builds again. The
    // unchanged one is the control: it shows that an explicit build does read the cache, so a bake
    // in the others comes from their change.
    struct Case {
        const char* what;
        std::function<void()> change;
        NavMeshSurface::BuildResult expected;
    } cases[] = {
        {"unchanged", [] {}, NavMeshSurface::BuildResult::FromCache},
        {"agent radius", [&] { surface()->agentRadius = 0.6f; }, NavMeshSurface::BuildResult::Baked},
        {"obstacle moved", [] { GameObject::Find("Wall")->GetTransform()->SetPosition({1, 1, 0}); },
         NavMeshSurface::BuildResult::Baked},
        {"damaged cache file",
         [&] {
             // Opening for both input and output keeps the existing contents, so one byte is
             // overwritten and the length stays the same. The stream closes at the end of the
             // lambda, which puts the byte in the file before the build reads it.
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(200);
             f.put('\x5a');
         },
         NavMeshSurface::BuildResult::Baked},
    };
    for (auto& c : cases) {
        w.LoadScene(SamplePath);
        c.change();
        ASSERT_TRUE(surface()->BuildNavMesh()) << c.what;
        EXPECT_EQ(surface()->LastBuildResult(), c.expected) << c.what;
    }
    // A damaged file is replaced by a good one.
    w.LoadScene(SamplePath);
    // The bake forced by the last case must have written the file again, or this load could not
    // come from the cache.
    w.Step();
    EXPECT_EQ(surface()->LastBuildResult(), NavMeshSurface::BuildResult::FromCache);
}

// A mesh shipped with the assets spares the first start its bake; a damaged one, or one
// the scene no longer matches, is passed over and the scene bakes as before.
TEST(Navigation, AShippedMeshIsUsedOnAFreshStartAndADamagedOneIsPassedOver) {
    // Declared before the world, so it is destroyed after it and the assets folder is there for as
    // long as the world runs.
    test::TestAssets assets;
    HeadlessWorld w;
    auto surface = [] { return FindObjectOfType<NavMeshSurface>(); };
    w.LoadScene(SamplePath);
    w.Step();
    ASSERT_EQ(surface()->LastBuildResult(), NavMeshSurface::BuildResult::Baked);
    std::string baked = surface()->CacheFile();
    // The shipped copy keeps the file name of the cached one; only the folder differs.
    std::string name = std::filesystem::path(baked).filename().string();
    std::string shipped = Files::Join(assets.Root(), "navmesh/" + name);
    std::filesystem::create_directories(std::filesystem::path(shipped).parent_path());
    std::filesystem::copy_file(baked, shipped);

    struct Case {
        const char* what;
        std::function<void()> change;
        NavMeshSurface::BuildResult expected;
    } cases[] = {
        {"shipped", [] {}, NavMeshSurface::BuildResult::Shipped},
        {"damaged",
         [&] {
             std::fstream f(shipped, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(200);
             f.put('\x5a');
         },
         NavMeshSurface::BuildResult::Baked},
    };
    for (auto& c : cases) {
        // Without this the mesh could come from the cache and the shipped file would never be
        // consulted. Removing a file that is already gone is no error, so it does not matter
        // whether the previous case left one.
        std::filesystem::remove(baked);
        // Here the change comes before the load, since it concerns the file that the new scene's
        // surface will look for.
        c.change();
        w.LoadScene(SamplePath);
        w.Step();
        EXPECT_EQ(surface()->LastBuildResult(), c.expected) << c.what;
        NavMeshPath path;
        // Whichever way the mesh was obtained, it has to answer a path query.
        EXPECT_TRUE(NavMesh::CalculatePath({-3, 0, -6}, {0, 0, 6}, NavMesh::AllAreas, path)) << c.what;
    }
}

TEST(Navigation, DestroyingOrDisablingAgentsFreesTheirCrowdSlots) {
    HeadlessWorld w;
    w.LoadScene(SamplePath);
    w.Step();
    auto& nav = w.GetWorld().GetSystem<NavigationSystem>();
    // Counted after the first step, so the scene's own agents are part of the baseline.
    int before = nav.AgentsOnMesh();
    int capacity = nav.CrowdCapacity();
    // One slot lost per cycle would leave hundreds taken at the end, which shows in the agent
    // count or as a larger capacity.
    for (int cycle = 0; cycle < 300; ++cycle) {
        NavMeshAgent* a = MakeAgent(w, {float(cycle % 10) - 5.0f, 0, -12});
        ASSERT_TRUE(a->IsOnNavMesh()) << "cycle " << cycle;
        ASSERT_TRUE(a->SetDestination({0, 0, 6}));
        w.Step();
        // Odd cycles destroy the object outright; even ones disable the agent first, so both ways
        // of leaving the crowd are exercised.
        if (cycle % 2)
            Destroy(a->GetGameObject());
        else
            a->SetEnabled(false);
        w.Step();
        // The agent may be read on even cycles only, where it was merely disabled; on odd ones its
        // object has been destroyed by now.
        if (cycle % 2 == 0) {
            EXPECT_FALSE(a->IsOnNavMesh());
            Destroy(a->GetGameObject());
        }
    }
    w.Step();
    EXPECT_EQ(nav.AgentsOnMesh(), before);
    EXPECT_EQ(nav.CrowdCapacity(), capacity) << "the crowd never had to grow";
}

TEST(Navigation, CrowdGrowsForManyAgentsAndKeepsTheirDestinations) {
    HeadlessWorld w;
    w.LoadScene(SamplePath);
    w.Step();
    auto& nav = w.GetWorld().GetSystem<NavigationSystem>();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        // Lays out rows of 20, one metre apart: i = 47 is column 7 and row 2, so x = -3 and z =
        // -12. The integer division picks the row. A radius of 0.3 keeps neighbours from touching.
        agents.push_back(MakeAgent(w, {float(i % 20) - 10.0f, 0, -10.0f - float(i / 20)}, 0.3f));
        // Destinations are given while agents are still being added, so those set early have to
        // survive the crowd growing later.
        ASSERT_TRUE(agents.back()->SetDestination({float(i % 20) - 10.0f, 0, 10}));
    }
    EXPECT_GE(nav.CrowdCapacity(), 100);
    // The hundred made here and the two that the sample scene brings.
    EXPECT_EQ(nav.AgentsOnMesh(), 102);
    w.StepSeconds(1.0f);
    for (auto* a : agents) {
        EXPECT_TRUE(a->HasPath() || a->PathPending());
        // The targets lie straight ahead at z = 10, so movement towards +Z shows that a
        // destination is still being followed, not just stored.
        EXPECT_GT(a->Velocity().z, 0.1f);
    }
}

TEST(Navigation, StoppingWarpingAndMovingAnAgent) {
    HeadlessWorld w;
    w.LoadScene(SamplePath);
    NavMeshAgent* agent = AgentOf("Agent A");
    ASSERT_TRUE(agent->SetDestination({-12, 0, -6}));
    w.StepSeconds(1.0f);
    // The target lies to the west, so the speed is negative along x; the two bounds together
    // require a walk between 1 and 4 m/s.
    EXPECT_GT(agent->Velocity().x, -4.0f);
    EXPECT_LT(agent->Velocity().x, -1.0f);

    agent->SetIsStopped(true);
    w.StepSeconds(1.5f);
    // Measured after 1.5 s, which leaves time to brake; over the next half second the agent must
    // stay within a centimetre.
    Vector3 held = agent->GetTransform()->Position();
    w.StepSeconds(0.5f);
    EXPECT_LT(Flat(held, agent->GetTransform()->Position()), 0.01f);
    EXPECT_TRUE(agent->HasPath()) << "stopping keeps the path";
    // No new destination is given: the agent has to go on along the path it kept.
    agent->SetIsStopped(false);
    EXPECT_TRUE(w.StepUntil([&] { return Flat(agent->GetTransform()->Position(), {-12, 0, -6}) < 0.2f; }, 60 * 6));

    // Move slides along the mesh: pushing into the wall leaves the agent outside it.
    ASSERT_TRUE(agent->Warp({0, 0, -2}));
    // Unlike stopping, a warp drops the path, and the new position can be read at once without a
    // step.
    EXPECT_FALSE(agent->HasPath());
    EXPECT_LT(Flat(agent->GetTransform()->Position(), {0, 0, -2}), 0.05f);
    agent->Move({0, 0, 3});
    // The push alone would end at z = 1, beyond the wall. The mesh stops at about -1.0, the wall
    // face at -0.5 less the radius, and 0.1 is left for tolerance.
    EXPECT_LT(agent->GetTransform()->Position().z, -0.9f);

    EXPECT_FALSE(agent->Warp({0, 0, 40})) << "nowhere near the mesh";
    // A refused warp must leave the agent where it was, still on the mesh.
    EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST(Navigation, RebakingUnderWalkingAgentsKeepsTheirDestinations) {
    HeadlessWorld w;
    w.LoadScene(SamplePath);
    NavMeshAgent* agent = AgentOf("Agent A");
    ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
    w.StepSeconds(0.5f);
    // The wall grows to close the left way round; the agent has to take the right one.
    GameObject* wall = GameObject::Find("Wall");
    wall->GetTransform()->SetPosition({-6, 1, 0});
    // Centred on x = -6 with a length of 28, an unscaled wall reaches from x = -20 to 8, leaving
    // the way round on the right.
    wall->GetComponent<BoxCollider>()->SetSize({28, 2, 1});
    // Replaces the mesh in mid-walk. The destination is not set again, so reaching it below proves
    // that it was carried over to the new mesh.
    ASSERT_TRUE(FindObjectOfType<NavMeshSurface>()->BuildNavMesh());
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(w.StepUntil([&] { return Flat(agent->GetTransform()->Position(), {0, 0, 6}) < 0.2f; }, 60 * 15));
}

TEST(Navigation, AgentsHoldStillWhileGameTimeIsStopped) {
    HeadlessWorld w;
    w.LoadScene(SamplePath);
    NavMeshAgent* agent = AgentOf("Agent A");
    ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
    w.StepSeconds(0.5f);
    Vector3 held = agent->GetTransform()->Position();
    // A static value that outlives the world, so it has to go back to 1 before the test ends.
    Time::timeScale = 0.0f;
    w.StepSeconds(1.0f);
    // Compared exactly, with no tolerance: frames still run at time scale 0, but they may not move
    // the agent at all.
    EXPECT_EQ(agent->GetTransform()->Position(), held);
    Time::timeScale = 1.0f;
    w.StepSeconds(0.5f);
    EXPECT_GT(Flat(agent->GetTransform()->Position(), held), 0.5f);
}

TEST(Navigation, MovingTheTransformRepositionsTheAgent) {
    HeadlessWorld w;
    w.LoadScene(SamplePath);
    NavMeshAgent* agent = AgentOf("Agent A");
    ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
    w.Step(10);
    // Written straight to the transform, not through Warp; the agent has to notice it during the
    // next step and, unlike after a warp, keep its destination.
    agent->GetTransform()->SetPosition({10, 0, -12});
    w.Step();
    EXPECT_LT(Flat(agent->NextPosition(), {10, 0, -12}), 0.05f);
    EXPECT_TRUE(w.StepUntil([&] { return Flat(agent->GetTransform()->Position(), {0, 0, 6}) < 0.2f; }, 60 * 8));
}

TEST(Navigation, SceneChangeDiscardsTheMeshAndAgentsWithoutOne) {
    HeadlessWorld w;
    w.LoadScene(SamplePath);
    w.Step();
    ASSERT_TRUE(NavMesh::HasData());
    Scene* empty = w.GetWorld().CreatePendingScene("Empty");
    // The new scene has no surface, so the mesh of the old one must go with it.
    w.GetWorld().RunScene(empty);
    w.Step();
    EXPECT_FALSE(NavMesh::HasData());
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
    // With no mesh the status is invalid, not partial, and the query itself returns false.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    NavMeshAgent* stray = MakeAgent(w, {0, 0, 0});
    EXPECT_FALSE(stray->IsOnNavMesh());
    EXPECT_FALSE(stray->SetDestination({1, 0, 1}));
    // Runs a frame with an agent that has no mesh under it, to see that the update copes with
    // that.
    w.Step();
}

TEST(Navigation, StaticCollidersShapeTheMeshAndBodiesTriggersAndDisabledOnesDoNot) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> make;  // the object starts at (0, 1.5, 0)
        Vector3 probe;
        bool walkable;
    } cases[] = {
        {"box", [](GameObject* g) { g->AddComponent<BoxCollider>()->SetSize({3, 3, 3}); }, {0, 0, 0}, false},
        {"trigger box",
         [](GameObject* g) {
             auto* b = g->AddComponent<BoxCollider>();
             b->SetSize({3, 3, 3});
             b->SetIsTrigger(true);
         },
         {0, 0, 0}, true},
        {"box on a rigid body",
         [](GameObject* g) {
             g->AddComponent<BoxCollider>()->SetSize({3, 3, 3});
             // A kinematic body does not move by itself, yet its collider is still left out of the
             // mesh.
             g->AddComponent<Rigidbody>()->SetIsKinematic(true);
         },
         {0, 0, 0}, true},
        {"disabled box",
         [](GameObject* g) { g->AddComponent<BoxCollider>()->SetSize({3, 3, 3}); g->GetComponent<BoxCollider>()->SetEnabled(false); },
         {0, 0, 0}, true},
        {"scaled sphere",
         [](GameObject* g) {
             // Scale 3 times radius 0.5 gives 1.5 m, so the sphere just reaches the ground at the
             // probe; ignoring the scale would leave it a metre up.
             g->GetTransform()->SetLocalScale({3, 3, 3});
             g->AddComponent<SphereCollider>()->SetRadius(0.5f);
         },
         {0, 0, 0}, false},
        {"lying capsule",
         [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->SetRadius(1.5f);
             c->SetHeight(8.0f);
             // Lying along x it covers -4 to 4, so the probe at x = 3 is beneath it; standing
             // upright it would reach only to 1.5.
             c->SetDirection(0);
         },
         {3, 0, 0}, false},
        {"mesh platform, wound downwards",
         [](GameObject* g) {
             // Corners 0, 1, 2 give a normal along -Y, yet the top must be walkable. The probe is
             // at the platform's own height, and its reach of 0.3 cannot find the ground 1.5 m
             // below.
             g->AddComponent<MeshCollider>()->SetMesh({{-3, 0, -3}, {3, 0, -3}, {3, 0, 3}, {-3, 0, 3}}, {0, 1, 2, 0, 2, 3});
         },
         {0, 1.5f, 0}, true},
    };
    for (auto& c : cases) {
        HeadlessWorld w;
        GameObject* ground = w.Create("Ground");
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        GameObject* thing = w.Create("Thing");
        thing->GetTransform()->SetPosition({0, 1.5f, 0});
        // The object is finished before the surface is made, so the bake in the following step
        // sees its final state.
        c.make(thing);
        auto* surface = w.Create("NavMesh")->AddComponent<NavMeshSurface>();
        w.Step();
        ASSERT_EQ(surface->LastBuildResult(), NavMeshSurface::BuildResult::Baked) << c.what;
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.probe, hit, 0.3f, NavMesh::AllAreas), c.walkable) << c.what;
        // The control: the open ground is walkable in all cases, so a miss at the probe is due to
        // the object and not to a failed bake.
        EXPECT_TRUE(NavMesh::SamplePosition({8, 0, 8}, hit, 0.3f, NavMesh::AllAreas)) << c.what << ": ground";
    }
}

TEST(Navigation, BadSurfaceSettingsAreAnAssetError) {
    HeadlessWorld w;
    std::string dir = w.DataDir();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is loaded.
    std::ofstream(dir + "/Bad.json") << R"({"objects": [{"name": "NavMesh", "components": [
        {"type": "NavMeshSurface", "cellSize": 0}]}]})";
    try {
        w.LoadScene(dir + "/Bad.json");
        FAIL() << "loaded";
    } catch (const AssetError& e) {
        // The error has to name the object it came from, and its text the offending field, so that
        // the author of a scene can find the mistake.
        EXPECT_EQ(e.ObjectPath().rfind("NavMesh", 0), 0u) << e.ObjectPath();
        EXPECT_NE(std::string(e.what()).find("cellSize"), std::string::npos) << e.what();
    }
}

TEST(Navigation, NothingWalkableFailsTheBuildWithoutCrashing) {
    HeadlessWorld w;
    GameObject* pillar = w.Create("Pillar");
    pillar->GetTransform()->SetLocalScale({0.5f, 3, 0.5f});
    // The thin pillar is the only geometry in this world; there is no ground to fall back on.
    pillar->AddComponent<NavMeshSource>();
    auto* surface = w.Create("NavMesh")->AddComponent<NavMeshSurface>();
    w.Step();
    EXPECT_EQ(surface->LastBuildResult(), NavMeshSurface::BuildResult::Failed);
    EXPECT_FALSE(NavMesh::HasData());
    // An agent made after a failed build has to exist without a mesh and get through the next
    // frame.
    NavMeshAgent* a = MakeAgent(w, {0, 0, 0});
    EXPECT_FALSE(a->IsOnNavMesh());
    w.Step();
}

}  // namespace
}  // namespace gn
