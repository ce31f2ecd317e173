// Cost of a frame of living zombies chasing the player: 300 straight at them, and 50 to
// 1,000 along navigation paths, each zombie a kinematic capsule, with 300 ray casts a
// frame. The path-following crowds are set next to the same chase at the same count
// driven straight through DetourCrowd and Bullet, measured in this run (the machines are
// shared and noisy, so only ratios of one run are compared); the sweep shows whether the
// game's share grows with the count.
#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "BenchReport.h"
#include "BlockYard.h"
#include "RawChase.h"
#include "game/arena/GameController.h"
#include "game/frame/GlobalVariables.h"
#include "game/spawning/ZombieSpawnController.h"
#include "game/zombies/BaseZombieController.h"
#include "game/zombies/ZombieAnimatorController.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/Files.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace gn {
namespace {

using game::BaseZombieController;
using game::ZombieAnimatorController;
using game::ZombieHealth;

constexpr int kZombies = 300;  // the straight chase and the authored arena zombies
constexpr int kSweep[] = {50, 100, 300, 500, 1000};
constexpr int kRays = bench::BlockYard::kRays;
constexpr float kRayLength = 30.0f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 400;
constexpr unsigned char kCrowdFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                                      DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

// The block yard, its blocks on the ground layer the zombies stand on.
struct Yard : bench::BlockYard {
    Yard() : BlockYard("zombies", "Ground") {}
};

Yard& TheYard() {
    static Yard yard;
    return yard;
}

Vector3 PlayerAt(int frame) { return bench::PlayerAt(frame, kFrame); }
using bench::ZombieStarts;
int CastRays(const Yard& yard) { return bench::CastRays(yard, kRayLength); }

// Zombies as the game makes them (health, sinking, movement, a kinematic body), without
// their models: the drawing and posing of bodies is measured by the renderer's and the
// animation's benchmarks.
GameObject* MakeZombie(const Vector3& at, bool intelligent) {
    GameObject* g = GameObject::Create("Zombie");
    g->SetActive(false);
    g->SetTag(game::GlobalVariables::ZombieTag);
    g->SetLayer(Layers::NameToLayer("Zombie"));
    g->GetTransform()->SetPosition(at);
    auto* anim = g->AddComponent<ZombieAnimatorController>();
    auto* capsule = g->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(2.0f);
    capsule->SetCenter({0, 1, 0});
    g->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* health = g->AddComponent<ZombieHealth>();
    health->healthPoints = 5;
    health->playSpawnAnimation = false;
    health->zombieAnimator = Ref<ZombieAnimatorController>(anim);
    health->zombieCollider = Ref<Collider>(capsule);
    auto* controller = g->AddComponent<BaseZombieController>();
    controller->zombieHealth = Ref<ZombieHealth>(health);
    controller->baseWalkingSpeed = 4.0f;
    g->SetActive(true);
    if (intelligent) {
        auto* agent = g->AddComponent<NavMeshAgent>();
        agent->radius = 0.4f;
        agent->speed = 4.0f;
        controller->GainIntelligence();
    }
    return g;
}

void BM_Zombies(benchmark::State& state) {
    Yard& yard = TheYard();
    const bool intelligent = state.range(0) != 0;
    const int count = static_cast<int>(state.range(1));
    GameObject* player = GameObject::Create("Player");
    player->SetTag(game::GlobalVariables::PlayerTag);
    std::vector<GameObject*> zombies;
    for (const Vector3& p : ZombieStarts(count)) zombies.push_back(MakeZombie(p, intelligent));
    int frame = 0;
    auto step = [&] {
        player->GetTransform()->SetPosition(PlayerAt(frame++));
        benchmark::DoNotOptimize(CastRays(yard));
        yard.world->Frame(kFrame);
    };
    for (int i = 0; i < 120; ++i) step();
    for (auto _ : state) step();
    float gap = 0.0f;
    for (GameObject* z : zombies) gap += glm::distance(z->GetTransform()->Position(), PlayerAt(frame)) / count;
    state.counters["meanGap"] = gap;
    for (GameObject* z : zombies) DestroyImmediate(z);
    DestroyImmediate(player);
}
void SweepCounts(benchmark::internal::Benchmark* b, bool withStraightChase) {
    if (withStraightChase) b->Args({0, kZombies});
    for (int n : kSweep) b->Args({1, n});
}
BENCHMARK(BM_Zombies)->Apply([](auto* b) { SweepCounts(b, true); })->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// The authored zombies in the arena scene: models, animation, sounds and the whole scene
// around them, the player standing still while they close in. For reading, not a target.
void BM_ZombiesInMain(benchmark::State& state) {
    World world;
    world.RunScene(SceneLoader::LoadFile(SceneLoader::ScenePath("Main"), "Main"));
    world.Frame(kFrame);
    game::ZombieSpawnController* spawner = game::GameController::Instance()->ZombieSpawnerController();
    spawner->minimumDistanceToPlayer = 8.0f;
    for (int i = 0; i < kZombies; ++i) spawner->SpawnZombie();
    for (int i = 0; i < 120; ++i) world.Frame(kFrame);
    for (auto _ : state) world.Frame(kFrame);
    state.counters["alive"] = static_cast<double>(spawner->CurrentlySpawnedZombies().size());
}
BENCHMARK(BM_ZombiesInMain)->Iterations(kFrames / 2)->Unit(benchmark::kMillisecond);

// The path-following chase driven straight through DetourCrowd and Bullet.
void BM_RawCrowdAndBullet(benchmark::State& state) {
    Yard& yard = TheYard();
    bench::RawChase chase;
    chase.mesh = yard.mesh();
    chase.boxes = &yard.boxes;
    chase.rays = &yard.rays;
    chase.starts = ZombieStarts(static_cast<int>(state.range(0)));
    chase.targetAt = PlayerAt;
    chase.frame = kFrame;
    chase.rayLength = kRayLength;
    chase.crowdFlags = kCrowdFlags;
    state.counters["meanGap"] = bench::RunRawChase(state, chase);
}
BENCHMARK(BM_RawCrowdAndBullet)
    ->Apply([](auto* b) {
        for (int n : kSweep) b->Arg(n);
    })
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gn

int main(int argc, char** argv) {
    return gn::bench::RunWithRatios(argc, argv, [](gn::bench::RatioReporter& r) {
        auto paths = [](int n) { return "BM_Zombies/1/" + std::to_string(n) + "/iterations:400"; };
        auto raw = [](int n) { return "BM_RawCrowdAndBullet/" + std::to_string(n) + "/iterations:400"; };
        const std::string chase = "BM_Zombies/0/" + std::to_string(gn::kZombies) + "/iterations:400";
        std::printf("FIGURE %d zombies chasing straight, with bodies and %d rays: %.3f ms per frame\n", gn::kZombies,
                    gn::kRays, r.Nanos(chase) / 1e6);
        for (int n : gn::kSweep)
            std::printf("FIGURE %d zombies following paths, with bodies and %d rays: %.3f ms per frame (raw "
                        "DetourCrowd + Bullet %.3f ms)\n",
                        n, gn::kRays, r.Nanos(paths(n)) / 1e6, r.Nanos(raw(n)) / 1e6);
        std::printf("FIGURE %d authored zombies in the arena scene (models, animation, sound): %.3f ms per frame\n",
                    gn::kZombies, r.Nanos("BM_ZombiesInMain/iterations:200") / 1e6);
        double least = 0.0, most = 0.0;
        for (int n : gn::kSweep) {
            const char* target = n == 1000 ? "<= 1.15" : n == 300 ? "<= 1.3" : "flat across the counts";
            double ratio = r.PrintRatio(std::to_string(n) + " path-following zombies / raw DetourCrowd + Bullet",
                                        paths(n), raw(n), target);
            least = least == 0.0 ? ratio : std::min(least, ratio);
            most = std::max(most, ratio);
        }
        std::printf("RATIO spread of the sweep, highest / lowest ratio: %.3f (target: flat, near 1)\n",
                    least > 0.0 ? most / least : 0.0);
        r.PrintRatio("300 straight-chasing zombies / 300 path-following zombies", chase, paths(gn::kZombies), "< 1");
    });
}
