// Costs of navigation next to the raw libraries on the same mesh: one path query, and a
// frame of many agents chasing a moving target.
#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <filesystem>
#include <random>

#include "BenchReport.h"
#include "platform/Files.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"

namespace gn {
namespace {

constexpr int kObstacles = 40;
constexpr int kQueryPairs = 512;
constexpr int kMaxPolys = 1024;
constexpr int kMaxCorners = 256;

// A 100 x 100 m ground with 40 box obstacles, baked once.
struct Arena {
    std::unique_ptr<World> world;
    std::string dataDir;
    std::vector<std::pair<Vector3, Vector3>> pairs;

    Arena() {
        dataDir = (std::filesystem::temp_directory_path() / ("gravenight-bench-nav-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(dataDir);
        Files::SetPersistentDataPath(dataDir);
        world = std::make_unique<World>();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->transform()->SetLocalScale({100, 1, 100});
        ground->AddComponent<NavMeshSource>();
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> where(-45.0f, 45.0f), extent(1.5f, 5.0f);
        for (int i = 0; i < kObstacles; ++i) {
            GameObject* box = GameObject::Create("Obstacle");
            box->transform()->SetPosition({where(rng), 1.0f, where(rng)});
            box->transform()->SetLocalScale({extent(rng), 2.0f, extent(rng)});
            box->AddComponent<NavMeshSource>();
        }
        auto* surface = GameObject::Create("NavMesh")->AddComponent<NavMeshSurface>();
        surface->buildOnEnable = false;
        if (!surface->BuildNavMesh()) std::abort();
        // Query ends are points on the mesh spread over the whole arena.
        while (static_cast<int>(pairs.size()) < kQueryPairs) {
            NavMeshHit a, b;
            if (NavMesh::SamplePosition({where(rng), 0, where(rng)}, a, 0.5f, NavMesh::AllAreas) &&
                NavMesh::SamplePosition({where(rng), 0, where(rng)}, b, 0.5f, NavMesh::AllAreas))
                pairs.emplace_back(a.position, b.position);
        }
    }
    ~Arena() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    dtNavMesh* mesh() { return world->GetSystem<NavigationSystem>().DetourMesh(); }
};

Arena& TheArena() {
    static Arena arena;
    return arena;
}

void BM_CalculatePath(benchmark::State& state) {
    Arena& arena = TheArena();
    NavMeshPath path;
    size_t i = 0, corners = 0;
    for (auto _ : state) {
        auto& [from, to] = arena.pairs[i++ % arena.pairs.size()];
        benchmark::DoNotOptimize(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
        corners += path.corners.size();
    }
    state.counters["corners"] = benchmark::Counter(double(corners), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CalculatePath);

// The same query straight on Detour: nearest polygons, A*, funnel.
void BM_RawDetourPath(benchmark::State& state) {
    Arena& arena = TheArena();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(arena.mesh(), 4096);
    dtQueryFilter filter;
    const float extents[3] = {1, 2, 1};
    dtPolyRef polys[kMaxPolys];
    float straight[kMaxCorners * 3];
    size_t i = 0, corners = 0;
    for (auto _ : state) {
        auto& [from, to] = arena.pairs[i++ % arena.pairs.size()];
        dtPolyRef startRef = 0, endRef = 0;
        float start[3], end[3];
        query->findNearestPoly(&from.x, extents, &filter, &startRef, start);
        query->findNearestPoly(&to.x, extents, &filter, &endRef, end);
        int count = 0, cornerCount = 0;
        query->findPath(startRef, endRef, start, end, &filter, polys, &count, kMaxPolys);
        if (count > 0 && polys[count - 1] != endRef) query->closestPointOnPoly(polys[count - 1], end, end, nullptr);
        query->findStraightPath(start, end, polys, count, straight, nullptr, nullptr, &cornerCount, kMaxCorners, 0);
        benchmark::DoNotOptimize(straight);
        corners += cornerCount;
    }
    state.counters["corners"] = benchmark::Counter(double(corners), benchmark::Counter::kAvgIterations);
    dtFreeNavMeshQuery(query);
}
BENCHMARK(BM_RawDetourPath);

}  // namespace
}  // namespace gn

int main(int argc, char** argv) {
    return gn::bench::RunWithRatios(argc, argv, [](gn::bench::RatioReporter& r) {
        r.PrintRatio("NavMesh::CalculatePath / raw dtNavMeshQuery", "BM_CalculatePath", "BM_RawDetourPath", "<= 1.2");
    });
}
