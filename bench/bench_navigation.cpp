// Costs of navigation next to the raw libraries on the same mesh: one path query, and a
// frame of many agents chasing a moving target, each agent also a kinematic capsule body,
// with ray casts every frame.
#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <random>

#include "BenchReport.h"
#include "BlockYard.h"
#include "RawChase.h"
#include "platform/Files.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace gn {
namespace {

// The path benchmarks step through these pairs in a ring: iteration 512 starts again at pair 0, so
// long runs repeat the same mix of short and long queries.
constexpr int kQueryPairs = 512;
constexpr int kMaxPolys = 1024;
// Corner limit of the raw query. Its output array holds three floats per corner, 768 in total, so
// the array and the limit passed to Detour must change together.
constexpr int kMaxCorners = 256;
constexpr int kRays = bench::BlockYard::kRays;
constexpr float kRayLength = 30.0f;

// The block yard with query ends: points on the mesh spread over the whole arena.
struct Arena : bench::BlockYard {
    std::vector<std::pair<Vector3, Vector3>> pairs;
    Arena() : BlockYard("nav") {
        // A pair is kept when both random points lie within 0.5 of the mesh. A miss on either end
        // drops the pair and draws again, so the loop ends only on a mesh that has walkable ground
        // in the sampled range.
        while (static_cast<int>(pairs.size()) < kQueryPairs) {
            NavMeshHit a, b;
            if (NavMesh::SamplePosition({where(rng), 0, where(rng)}, a, 0.5f, NavMesh::AllAreas) &&
                NavMesh::SamplePosition({where(rng), 0, where(rng)}, b, 0.5f, NavMesh::AllAreas))
                pairs.emplace_back(a.position, b.position);
        }
    }
};

Arena& TheArena() {
    // Built on the first call and then shared by the benchmarks. They fetch it before their timed
    // loops, so building the mesh and sampling the pairs is not counted.
    static Arena arena;
    return arena;
}

void BM_CalculatePath(benchmark::State& state) {
    Arena& arena = TheArena();
    // One path object serves the whole run, so storage it keeps between queries is not charged to
    // each iteration.
    NavMeshPath path;
    size_t i = 0, corners = 0;
    for (auto _ : state) {
        auto& [from, to] = arena.pairs[i++ % arena.pairs.size()];
        benchmark::DoNotOptimize(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
        corners += path.corners.size();
    }
    // kAvgIterations divides the sum by the iteration count, giving mean corners per query.
    // Comparing it with the raw benchmark's counter shows whether both sides found similar paths.
    state.counters["corners"] = benchmark::Counter(double(corners), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CalculatePath);

// The same query straight on Detour: nearest polygons, A*, funnel.
void BM_RawDetourPath(benchmark::State& state) {
    Arena& arena = TheArena();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    // The node pool of 4096 bounds how far A* can search. It is allocated here, outside the timed
    // loop.
    query->init(arena.mesh(), 4096);
    dtQueryFilter filter;
    // Half sizes of the search box: a nearest polygon is looked for up to 1 away in x and z and 2
    // in y.
    const float extents[3] = {1, 2, 1};
    dtPolyRef polys[kMaxPolys];
    float straight[kMaxCorners * 3];
    size_t i = 0, corners = 0;
    for (auto _ : state) {
        auto& [from, to] = arena.pairs[i++ % arena.pairs.size()];
        dtPolyRef startRef = 0, endRef = 0;
        float start[3], end[3];
        // Detour reads three consecutive floats from this address, so x, y and z must lie next to
        // each other in Vector3. The reference stays 0 if no polygon is in the box.
        query->findNearestPoly(&from.x, extents, &filter, &startRef, start);
        query->findNearestPoly(&to.x, extents, &filter, &endRef, end);
        int count = 0, cornerCount = 0;
        query->findPath(startRef, endRef, start, end, &filter, polys, &count, kMaxPolys);
        // A path that stops short, because the goal is unreachable or a limit was hit, ends in
        // another polygon than the goal's. The end point is then moved onto that last polygon, so
        // the corners stay inside the corridor.
        if (count > 0 && polys[count - 1] != endRef) query->closestPointOnPoly(polys[count - 1], end, end, nullptr);
        query->findStraightPath(start, end, polys, count, straight, nullptr, nullptr, &cornerCount, kMaxCorners, 0);
        benchmark::DoNotOptimize(straight);
        corners += cornerCount;
    }
    state.counters["corners"] = benchmark::Counter(double(corners), benchmark::Counter::kAvgIterations);
    dtFreeNavMeshQuery(query);
}
BENCHMARK(BM_RawDetourPath);

// ------------------------------------------------------------------ chasing crowd

constexpr int kChasers = 300;
constexpr float kFrame = 1.0f / 60.0f;
constexpr unsigned char kCrowdFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                                      DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

// The target runs round a circle through the obstacles.
Vector3 TargetAt(int frame) {
    float a = frame * kFrame * 0.1f;  // 3 m/s, slower than the chasers
    return {30.0f * std::cos(a), 0.0f, 30.0f * std::sin(a)};
}

std::vector<Vector3> ChaserStarts(int count) {
    // The generator is local with a fixed seed, so the wrapped and the raw chase get the same
    // starting points whatever ran before them.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> where(-48.0f, 48.0f);
    std::vector<Vector3> out;
    while (static_cast<int>(out.size()) < count) {
        NavMeshHit hit;
        if (NavMesh::SamplePosition({where(rng), 0, where(rng)}, hit, 0.5f, NavMesh::AllAreas)) out.push_back(hit.position);
    }
    return out;
}

void BM_ChaseNavMeshAgents(benchmark::State& state) {
    Arena& arena = TheArena();
    // Argument 0 measures navigation only; 1 adds the capsule bodies and the ray casts.
    const bool withPhysics = state.range(0) != 0;
    std::vector<GameObject*> chasers;
    std::vector<NavMeshAgent*> agents;
    for (const Vector3& p : ChaserStarts(kChasers)) {
        GameObject* g = GameObject::Create("Chaser");
        g->GetTransform()->SetPosition(p);
        auto* agent = g->AddComponent<NavMeshAgent>();
        agent->radius = 0.4f;
        agent->speed = 4.0f;
        if (withPhysics) {
            auto* capsule = g->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.4f);
            capsule->SetHeight(2.0f);
            // The centre is at half the height, so the capsule stands on the object's origin,
            // which was placed on the mesh.
            capsule->SetCenter({0, 1, 0});
            // Kinematic, so the agent moves the body and gravity or contacts do not push it off
            // its path.
            g->AddComponent<Rigidbody>()->SetIsKinematic(true);
        }
        chasers.push_back(g);
        agents.push_back(agent);
    }
    int frame = 0;
    // One simulated frame: new destinations first, then the rays against the world as the previous
    // frame left it, then the world's own step.
    auto step = [&] {
        Vector3 target = TargetAt(frame++);
        for (NavMeshAgent* a : agents) a->SetDestination(target);
        if (withPhysics) {
            int hits = 0;
            RaycastHit hit;
            for (auto& [origin, direction] : arena.rays) hits += Physics::Raycast(origin, direction, hit, kRayLength);
            benchmark::DoNotOptimize(hits);
        }
        arena.world->Frame(kFrame);
    };
    // These 120 untimed frames are 2 simulated seconds, in which the target covers 0.2 radians, or
    // 6 m. The timed frames then run from 120 to 519.
    for (int i = 0; i < 120; ++i) step();  // settle into the chase
    for (auto _ : state) step();
    // Both versions should end up as close to the target as each other.
    float gap = 0.0f;
    // Dividing each distance by the agent count makes the sum a mean. The counter has already
    // advanced, so the target is taken one frame, 0.05 m, past the last destination set.
    for (NavMeshAgent* a : agents) gap += glm::distance(a->GetTransform()->Position(), TargetAt(frame)) / kChasers;
    state.counters["meanGap"] = gap;
    // The arena's world outlives this run, so chasers left in it would be simulated and paid for
    // by later benchmarks.
    for (GameObject* g : chasers) DestroyImmediate(g);
}
// The same number of frames for both sides, so both play out the same chase.
constexpr int kChaseFrames = 400;
// The iteration count becomes part of the benchmark's name, as in
// "BM_ChaseNavMeshAgents/0/iterations:400". The lookups in main spell that out, so they must
// change with kChaseFrames.
BENCHMARK(BM_ChaseNavMeshAgents)->Arg(0)->Arg(1)->Iterations(kChaseFrames)->Unit(benchmark::kMillisecond);

// The same chase driven straight through DetourCrowd, positions copied out each frame.
void BM_ChaseRawCrowd(benchmark::State& state) {
    Arena& arena = TheArena();
    bench::RawChase chase;
    chase.mesh = arena.mesh();
    // The boxes and rays are passed by pointer into the static arena, so they outlive the chase.
    chase.boxes = &arena.boxes;
    chase.rays = &arena.rays;
    chase.starts = ChaserStarts(kChasers);
    chase.targetAt = TargetAt;
    chase.withPhysics = state.range(0) != 0;
    chase.refreshParameters = true;  // as NavMeshAgent does each frame
    chase.frame = kFrame;
    chase.rayLength = kRayLength;
    chase.crowdFlags = kCrowdFlags;
    state.counters["meanGap"] = bench::RunRawChase(state, chase);
}
BENCHMARK(BM_ChaseRawCrowd)->Arg(0)->Arg(1)->Iterations(kChaseFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gn

int main(int argc, char** argv) {
    return gn::bench::RunWithRatios(argc, argv, [](gn::bench::RatioReporter& r) {
        r.PrintRatio("NavMesh::CalculatePath / raw dtNavMeshQuery", "BM_CalculatePath", "BM_RawDetourPath", "<= 1.2");
        // Nanos is looked up by full benchmark name, and dividing by 1e6 turns it into
        // milliseconds: 3,500,000 prints as 3.500.
        std::printf("FIGURE chase of %d agents, navigation only: %.3f ms per frame (raw DetourCrowd %.3f ms)\n",
                    gn::kChasers, r.Nanos("BM_ChaseNavMeshAgents/0/iterations:400") / 1e6,
                    r.Nanos("BM_ChaseRawCrowd/0/iterations:400") / 1e6);
        std::printf("FIGURE chase of %d agents with capsule bodies and %d rays: %.3f ms per frame (raw DetourCrowd + "
                    "Bullet %.3f ms)\n",
                    gn::kChasers, gn::kRays, r.Nanos("BM_ChaseNavMeshAgents/1/iterations:400") / 1e6,
                    r.Nanos("BM_ChaseRawCrowd/1/iterations:400") / 1e6);
        r.PrintRatio("300 agents, navigation only / raw DetourCrowd", "BM_ChaseNavMeshAgents/0/iterations:400",
                     "BM_ChaseRawCrowd/0/iterations:400", "none, for reading the next");
        r.PrintRatio("300 agents with bodies and 300 rays / raw DetourCrowd + Bullet",
                     "BM_ChaseNavMeshAgents/1/iterations:400", "BM_ChaseRawCrowd/1/iterations:400", "<= 1.3");
    });
}
