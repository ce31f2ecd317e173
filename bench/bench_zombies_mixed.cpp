// Cost of a frame of a mixed wave: 300 zombies of every variant (sprinters, exploders,
// healers, callers, teleporters, droppers and throwers, their throwers firing pooled
// globs) following paths to the player, next to the 300 plain path-following zombies of
// the zombie benchmark measured in the same run, on the same block yard with the same
// 300 ray casts a frame. The zombies are built as that benchmark builds them (health,
// movement, sinking, a kinematic body, no models); the variants add their traits, the
// projectile pool and the dropped pods on top.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "BlockYard.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/PooledObjects.h"
#include "game/zombies/ArenaGame.h"
#include "game/zombies/BaseZombieController.h"
#include "game/zombies/EnemyBullet.h"
#include "game/zombies/ExplodingZombie.h"
#include "game/zombies/FastRunningZombie.h"
#include "game/zombies/HealingZombieController.h"
#include "game/zombies/SpawnFamiliars.h"
#include "game/zombies/SpawnObject.h"
#include "game/zombies/Teleport.h"
#include "game/zombies/ThrowingObject.h"
#include "game/zombies/ZombieAnimatorController.h"
#include "game/zombies/ZombieHealth.h"
#include "game/zombies/ZombieOnHitEffectController.h"
#include "platform/core/Layers.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

namespace gn {
namespace {

using namespace game;

constexpr int kZombies = 300;
constexpr float kRayLength = 30.0f;
// The world advances by this fixed step however long a frame takes to compute, so a slower machine
// changes the measured time but not the simulated time.
constexpr float kFrame = 1.0f / 60.0f;
// The run names looked up in main spell this count out as "iterations:400", so the two have to
// change together or the lookups no longer match the registered runs.
constexpr int kFrames = 400;
// Must match the cases 0 to 6 in MakeZombie: a larger value would send some zombies to the default
// branch without a trait, a smaller one would leave out the last variants.
constexpr int kVariants = 7;

struct Yard : bench::BlockYard {
    Yard() : BlockYard("zombies-mixed", "Ground") {}
};

Yard& TheYard() {
    // Built on the first call and then shared by both benchmarks, which therefore run in the same
    // world; this is why Run has to clear away whatever it put there.
    static Yard yard;
    return yard;
}

// The position follows from the frame number, not from a clock, so the plain and the mixed run ask
// for the same player positions in the same order.
Vector3 PlayerAt(int frame) { return bench::PlayerAt(frame, kFrame); }
using bench::ZombieStarts;
int CastRays(const Yard& yard) { return bench::CastRays(yard, kRayLength); }

// Teleports land somewhere in the yard; familiars are not called, so the count holds.
struct YardArena : IArenaGame {
    // The fixed seed starts the same sequence of draws each time Run installs a new arena.
    std::mt19937 rng{5};
    int SlainBosses() const override { return 2; }
    int RegularZombieHealthScalingFactor() const override { return 0; }
    int BossesHealthScalingFactor() const override { return 0; }
    void AddPoints(int) override {}
    GameObject* CurrentBoss() const override { return nullptr; }
    bool RandomPositionInArena(Vector3& place) override {
        // A draw gives x and z between -40 and 40 at height zero, and each call reports success,
        // so a caller gets a place on every request.
        std::uniform_real_distribution<float> where(-40.0f, 40.0f);
        place = Vector3(where(rng), 0.0f, where(rng));
        return true;
    }
};

template <class T>
T* OnChild(GameObject* g) {
    // The component sits on a child and not on the zombie itself, so a search on the zombie alone
    // misses it; Run looks for throwers with GetComponentInChildren for this reason.
    GameObject* c = GameObject::Create("Trait");
    c->GetTransform()->SetParent(g->GetTransform(), false);
    return c->AddComponent<T>();
}

// As the zombie benchmark builds its zombies; `variant` 0..6 adds one trait, -1 none.
GameObject* MakeZombie(const Vector3& at, int variant, GameObject* pod) {
    GameObject* g = GameObject::Create("Zombie");
    // Kept inactive while the components are added and their references filled in, so that
    // activation finds the zombie fully wired, its trait included.
    g->SetActive(false);
    g->SetTag(GlobalVariables::ZombieTag);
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
    Ref<ZombieHealth> h(health);
    switch (variant) {
        case 0: {
            auto* t = g->AddComponent<FastRunningZombie>();
            t->zombieHealth = h;
            t->zombieController = Ref<BaseZombieController>(controller);
            t->animator = Ref<ZombieAnimatorController>(anim);
            t->runningModeToggleTime = 2.5f;
            break;
        }
        case 1: {
            auto* cloud = GameObject::Create("Cloud");
            cloud->GetTransform()->SetParent(g->GetTransform(), false);
            auto* p = cloud->AddComponent<ParticleSystem>();
            // Turned off so that the cloud does not start by itself when the zombie is activated;
            // the trait holds the system through explosionParticles.
            p->main.playOnAwake = false;
            auto* t = g->AddComponent<ExplodingZombie>();
            t->zombieHealth = h;
            t->explosionParticles = Ref<ParticleSystem>(p);
            break;
        }
        case 2: {
            // Healing needs the effect component on the zombies it mends.
            auto* mr = g->AddComponent<MeshRenderer>();
            // No other case adds this component, so in the mixed wave the zombies that carry it
            // are the healers.
            auto* fx = g->AddComponent<ZombieOnHitEffectController>();
            fx->zombieHealth = h;
            fx->baseController = Ref<BaseZombieController>(controller);
            fx->zombieMaterial = Ref<MeshRenderer>(mr);
            auto* t = OnChild<HealingZombieController>(g);
            t->zombieHealth = h;
            t->healingTime = 4.0f;
            t->healingRadius = 5.0f;
            break;
        }
        case 3: {
            auto* t = g->AddComponent<SpawnFamiliars>();
            t->zombieHealth = h;
            t->zombieAmountToSpawn = 0;
            break;
        }
        case 4: {
            auto* t = OnChild<Teleport>(g);
            t->zombieHealth = h;
            t->zombieCollider = Ref<Collider>(capsule);
            t->teleportTime = 7.0f;
            break;
        }
        case 5: {
            auto* t = g->AddComponent<SpawnObject>();
            t->zombieHealth = h;
            // Only this variant reads pod, which is why the plain run can pass null for it.
            t->objectToSpawn = Ref<GameObject>(pod);
            t->spawnTime = 5.0f;
            t->spawnedObjectLifetime = 4.0f;
            break;
        }
        case 6: {
            auto* t = OnChild<ThrowingObject>(g);
            t->zombieHealth = h;
            t->zombieController = Ref<BaseZombieController>(controller);
            t->animator = Ref<ZombieAnimatorController>(anim);
            t->attackRate = 3.2f;
            t->bulletSpeed = 520.0f;
            t->bulletOffset = Vector3(0, 1.3f, 0);
            break;
        }
        // The plain run passes -1 and ends up here, leaving the zombie with the shared components
        // alone.
        default: break;
    }
    g->SetActive(true);
    // The agent is added before GainIntelligence is called, so the controller has one on its
    // zombie by then. Its radius and speed repeat the capsule's 0.4 and the controller's walking
    // speed of 4.
    auto* agent = g->AddComponent<NavMeshAgent>();
    agent->radius = 0.4f;
    agent->speed = 4.0f;
    controller->GainIntelligence();
    return g;
}

// The projectiles' pool as the arena has it: the authored glob, forty ready.
struct GlobPool {
    GameObject* pools = nullptr;
    GameObject* poolObject = nullptr;
    // Both objects are filled in while inactive. The holder, which refers to the pool, is
    // activated first and the pool itself last.
    GlobPool() {
        poolObject = GameObject::Create("EnemyBullets");
        poolObject->SetActive(false);
        auto* pool = poolObject->AddComponent<ObjectPool>();
        pool->objectTemplate = Ref<GameObject>(World::Current()->GetSystem<PrefabLibrary>().Get("zombies/ThrownGlob"));
        pool->amountOfObjects = 40;
        pools = GameObject::Create("Pools");
        pools->SetActive(false);
        pools->AddComponent<PooledObjects>()->enemyBullets = Ref<ObjectPool>(pool);
        pools->SetActive(true);
        poolObject->SetActive(true);
    }
    // The members are plain pointers to world objects, so letting go of this struct would not
    // remove them without these calls.
    ~GlobPool() {
        DestroyImmediate(poolObject);
        DestroyImmediate(pools);
    }
};

// Both benchmarks pass through here, so set-up, warm-up, timing and teardown are the same and the
// difference between their times comes from what the mixed flag adds.
void Run(benchmark::State& state, bool mixed) {
    Yard& yard = TheYard();
    GameObject* player = GameObject::Create("Player");
    player->SetTag(GlobalVariables::PlayerTag);
    std::unique_ptr<GlobPool> globs;
    GameObject* pod = nullptr;
    if (mixed) {
        // The arena, the pool and the pod are in place before the first zombie is made, since
        // MakeZombie activates each one at once.
        auto arena = std::make_unique<YardArena>();
        ArenaGame::current.Install(std::move(arena));
        globs = std::make_unique<GlobPool>();
        pod = World::Current()->GetSystem<PrefabLibrary>().Get("zombies/SporePod");
    }
    std::vector<GameObject*> zombies;
    int i = 0;
    // Variants are dealt in turn: starts 0 to 6 get variants 0 to 6 and start 7 gets 0 again. Over
    // 300 starts, 42 full rounds and 6 more give variants 0 to 5 43 zombies each and variant 6 42.
    for (const Vector3& p : ZombieStarts(kZombies)) zombies.push_back(MakeZombie(p, mixed ? i++ % kVariants : -1, pod));
    // The throwers' attack clip would signal its hit moment; without models the bench
    // gives it when each thrower stands to attack.
    std::vector<BaseZombieController*> throwers;
    // In the plain run the list stays empty, so the loop at the end of each step has nothing to
    // do.
    if (mixed)
        for (GameObject* z : zombies)
            if (z->GetComponentInChildren<ThrowingObject>()) throwers.push_back(z->GetComponent<BaseZombieController>());
    std::vector<bool> wasChasing(throwers.size(), false);
    int frame = 0;
    long thrown = 0;
    auto step = [&] {
        player->GetTransform()->SetPosition(PlayerAt(frame++));
        // The number of hits is not used, so without DoNotOptimize the compiler could drop ray
        // casts that belong to the measured cost.
        benchmark::DoNotOptimize(CastRays(yard));
        yard.world->Frame(kFrame);
        for (size_t k = 0; k < throwers.size(); ++k) {
            bool chasing = throwers[k]->IsChasingPlayer();
            // Only the change from chasing to standing counts, so a thrower that stays put is
            // signalled once. Chasing, chasing, standing, standing, chasing, standing gives two
            // signals, in the third and the sixth frame.
            if (!chasing && wasChasing[k]) {
                throwers[k]->SignalAttackEvent();
                ++thrown;
            }
            wasChasing[k] = chasing;
        }
    };
    // The first attack comes after attackRate: each thrower starts "chasing" so its
    // first stop counts.
    for (size_t k = 0; k < throwers.size(); ++k) wasChasing[k] = true;
    // Two simulated seconds (120 steps of 1/60) pass untimed, so the cost of the first frames
    // stays out of the result.
    for (int k = 0; k < 120; ++k) step();
    for (auto _ : state) step();
    // Counts the signals given, those of the warm-up included, and not the globs in flight.
    state.counters["thrown"] = static_cast<double>(thrown);
    for (GameObject* z : zombies) DestroyImmediate(z);
    DestroyImmediate(player);
    // The pool and the arena go after the zombies, so they outlast the traits that may use them.
    // In the plain run globs is null and this does nothing.
    globs.reset();
    ArenaGame::current.Reset();
    // One untimed frame after the teardown lets the shared world settle before the next benchmark
    // uses it.
    yard.world->Frame(kFrame);
}

void BM_PathFollowingZombies(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_PathFollowingZombies)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_MixedWave(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_MixedWave)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gn

int main(int argc, char** argv) {
    return gn::bench::RunWithRatios(argc, argv, [](gn::bench::RatioReporter& r) {
        // The library appends the fixed iteration count to the function's name, and the lookup
        // needs this full form.
        const std::string plain = "BM_PathFollowingZombies/iterations:400";
        const std::string mixed = "BM_MixedWave/iterations:400";
        std::printf("FIGURE %d path-following zombies, with bodies and %d rays: %.3f ms per frame\n", gn::kZombies,
                    gn::bench::BlockYard::kRays, r.Nanos(plain) / 1e6);
        std::printf("FIGURE a mixed wave of %d zombies of every variant, throwers firing: %.3f ms per frame\n",
                    gn::kZombies, r.Nanos(mixed) / 1e6);
        // The first run is divided by the second: 2.6 ms for the mixed wave against 2.0 ms for the
        // plain one would print 1.3, just within the target.
        r.PrintRatio("mixed wave / 300 path-following zombies", mixed, plain, "<= 1.3");
    });
}
