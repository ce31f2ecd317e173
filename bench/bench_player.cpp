// The player's hot paths. (1) Lending a bullet from its pool and taking it back, next to
// copying the same bullet prefab and destroying it; pools exist to make the first at
// least 20 times cheaper. (2) 2,000 pooled bullets in flight through a field of zombie
// bodies and walls, returning on contact and fired again: microseconds per bullet per
// fixed step, next to the same spheres and boxes stepped directly in Bullet.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchReport.h"
#include "game/combat/BulletScript.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/PooledObjects.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace gn {
// Measures what lending pooled bullets saves over copying the prefab, and what a pooled bullet
// costs in flight. PoolWorld sets up a world with one pool, and the two lending benchmarks use it
// directly. FlightWorld puts a field of obstacles around such a pool and keeps firing whatever
// comes back to it, while RawFlight does the same with bare Bullet objects. Both flights take
// their shots from Barrel and Target by a running count, so their opening volleys are the same.
// Later volleys follow the order in which bullets hit something. The step length and bullet count
// here are shared by both flights and by the figures main prints.
constexpr float kStep = 0.02f;
constexpr int kBullets = 2000;
namespace {

using game::ObjectPool;
using game::PooledObjects;

// Owns the world; the bullet and pool pointers are borrowed from it and are dead once it is reset.
// An amount of 0 gives the copying benchmark the same surroundings with no bullets asked of the
// pool.
struct PoolWorld {
    std::unique_ptr<World> world;
    GameObject* bullet = nullptr;
    ObjectPool* pool = nullptr;
    explicit PoolWorld(int amount, bool withBody = true) {
        Time::Reset();
        world = std::make_unique<World>();
        bullet = world->GetSystem<PrefabLibrary>().Get("PlayerBullet");
        if (!withBody) {
            // The same bullet without its physics, to tell the pool's own cost from the body's.
            bullet = Instantiate(bullet, nullptr, false);
            bullet->SetActive(false);
            // Removed at once rather than at the next flush, so the template is already without
            // physics when the pool is given it below.
            DestroyImmediate(bullet->GetComponent<SphereCollider>());
            DestroyImmediate(bullet->GetComponent<Rigidbody>());
        }
        GameObject* holder = GameObject::Create("PooledObjects");
        // Both objects are switched off before their components are added, so nothing that runs on
        // activation sees the fields half filled. They are switched on only after the template,
        // the amount and the links between the two are set.
        holder->SetActive(false);
        GameObject* poolObject = GameObject::Create("PlayerBullets");
        poolObject->SetActive(false);
        pool = poolObject->AddComponent<ObjectPool>();
        pool->objectTemplate = Ref<GameObject>(bullet);
        pool->amountOfObjects = amount;
        auto* pooled = holder->AddComponent<PooledObjects>();
        pooled->playerBullets = Ref<ObjectPool>(pool);
        pooled->pools = {Ref<ObjectPool>(pool)};
        holder->SetActive(true);
        poolObject->SetActive(true);
        // One frame lets start-up work finish before any timing begins.
        world->Frame(kStep);
    }
    ~PoolWorld() {
        world.reset();
        Time::Reset();
    }
};

void BM_PoolTakeAndPutBack(benchmark::State& state) {
    // Sixteen bullets are plenty, since at most one is out at a time.
    PoolWorld w(16, state.range(0) != 0);
    for (auto _ : state) {
        GameObject* b = w.pool->TakeFromPool();
        // The move stands in for placing a bullet at the muzzle; the copying benchmark passes the
        // same position to Instantiate.
        b->GetTransform()->SetPosition({1, 1, 1});
        w.pool->PutBackInPool(b);
    }
}

void BM_InstantiateAndDestroy(benchmark::State& state) {
    PoolWorld w(0, state.range(0) != 0);
    for (auto _ : state) {
        GameObject* b = Instantiate(w.bullet, {1, 1, 1}, Quat::identity);
        Destroy(b);
        // Flushed in each pass so that the real cost of destruction is counted and the world does
        // not grow with the iteration count.
        w.world->FlushDestroys();
    }
}
// Argument 1: the bullet as authored; 0: without its body and collider.
BENCHMARK(BM_PoolTakeAndPutBack)->Arg(1)->Arg(0);
BENCHMARK(BM_InstantiateAndDestroy)->Arg(1)->Arg(0);

// Barrels on a ring of radius 24 fire inwards at rows of zombie bodies and four walls.
Vector3 Barrel(int i) {
    float a = static_cast<float>(i) * 6.2831853f / 97.0f;
    return {std::cos(a) * 24.0f, 0.6f + static_cast<float>(i % 7) * 0.15f, std::sin(a) * 24.0f};
}
// Spreads the aim over whole-number points from -10 to 10 on both axes. Shot 1 aims at (6, 0.9,
// 1), from 37 % 21 = 16 and 53 % 21 = 11, less 10 each.
Vector3 Target(int i) { return {static_cast<float>((i * 37) % 21 - 10), 0.9f, static_cast<float>((i * 53) % 21 - 10)}; }

// The pool's world is the first member, so it exists before the constructor body creates the
// ground, zombies and walls in it, and all bullets are in flight when construction ends.
struct FlightWorld {
    PoolWorld w{kBullets};
    std::vector<GameObject*> flying;
    int fired = 0;
    int returned = 0;
    FlightWorld() {
        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(Layers::NameToLayer("Ground"));
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
        for (int i = 0; i < 40; ++i) {
            GameObject* z = GameObject::Create("Zombie");
            z->SetLayer(Layers::NameToLayer("Zombie"));
            // Five rows of eight: zombie 10 is in column 2 of row 1, at x = -4 and z = -4. They
            // have a collider but no Rigidbody, so they stand still like the static capsules of
            // the raw flight.
            z->GetTransform()->SetPosition({static_cast<float>(i % 8) * 2.5f - 9.0f, 0.9f, static_cast<float>(i / 8) * 4.0f - 8.0f});
            auto* c = z->AddComponent<CapsuleCollider>();
            c->SetRadius(0.35f);
            c->SetHeight(1.8f);
        }
        for (int s = 0; s < 4; ++s) {
            GameObject* wall = GameObject::Create("Wall");
            wall->SetLayer(Layers::NameToLayer("Obstacle"));
            float d = 30.0f;
            // The first two walls run along x at z = 30 and -30, the other two along z at x = 30
            // and -30. A length of 62 carries each past the outer faces at 30.5, which closes the
            // corners.
            wall->GetTransform()->SetPosition(s < 2 ? Vector3(0, 1.5f, s == 0 ? d : -d) : Vector3(s == 2 ? d : -d, 1.5f, 0));
            wall->AddComponent<BoxCollider>()->SetSize(s < 2 ? Vector3(62, 3, 1) : Vector3(1, 3, 62));
        }
        for (int i = 0; i < kBullets; ++i) Fire();
    }
    void Fire() {
        GameObject* b = w.pool->TakeFromPool();
        // An empty pool lends nothing; returning before the count moves leaves this shot for the
        // next bullet.
        if (!b) return;
        Vector3 from = Barrel(fired), dir = Vec3::Normalized(Target(fired) - from);
        Quaternion rot = Quat::LookRotation(dir);
        ++fired;
        b->GetTransform()->SetPositionAndRotation(from, rot);
        auto* rb = b->GetComponent<Rigidbody>();
        // The body is given the pose as well as the transform, and its old velocity is cleared,
        // because a returned bullet may still carry the motion of its last flight.
        rb->SetPosition(from);
        rb->SetRotation(rot);
        rb->SetVelocity(Vec3::zero);
        // A force acts over one step: on a mass of 1 it gives 1500 * 0.02 = 30 units per second,
        // the speed the raw flight sets directly.
        rb->AddForce(dir * 1500.0f, ForceMode::Force);
    }
    // One fixed step; whatever came back is fired again, so 2,000 stay in flight.
    void Step() {
        size_t before = w.pool->QueuedCount();
        w.world->Frame(kStep);
        size_t back = w.pool->QueuedCount();
        // These sizes are unsigned, so taking the smaller one off keeps the difference from
        // wrapping if the queue shrank. With 0 queued before and 12 after, 12 are counted as
        // returned and 12 fired again.
        returned += static_cast<int>(back - std::min(back, before));
        for (size_t i = 0; i < back; ++i) Fire();
    }
};

struct RawFlight {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet boxes take half extents, so this is the 80 by 1 by 80 ground. The capsule takes the
    // distance between its cap centres: 1.8 - 2 * 0.35 = 1.1.
    btBoxShape groundShape{btVector3(40, 0.5f, 40)};
    btCapsuleShape zombieShape{0.35f, 1.1f};
    btBoxShape wallX{btVector3(31, 1.5f, 0.5f)}, wallZ{btVector3(0.5f, 1.5f, 31)};
    btSphereShape sphere{0.08f};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bullets;
    int fired = 0;
    RawFlight() {
        auto addStatic = [&](btCollisionShape* s, btVector3 at) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(s);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            statics.push_back(std::move(o));
        };
        addStatic(&groundShape, {0, -0.5f, 0});
        for (int i = 0; i < 40; ++i) addStatic(&zombieShape, {static_cast<float>(i % 8) * 2.5f - 9.0f, 0.9f, static_cast<float>(i / 8) * 4.0f - 8.0f});
        addStatic(&wallX, {0, 1.5f, 30});
        addStatic(&wallX, {0, 1.5f, -30});
        addStatic(&wallZ, {30, 1.5f, 0});
        addStatic(&wallZ, {-30, 1.5f, 0});
        btVector3 inertia;
        sphere.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < kBullets; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &sphere, inertia);
            auto b = std::make_unique<btRigidBody>(info);
            b->setGravity(btVector3(0, 0, 0));
            // Beyond 0.08 of movement in a step Bullet sweeps the sphere along its path. At 30
            // units per second a bullet covers 0.6 a step, enough to pass through a thin part of
            // an obstacle between two poses.
            b->setCcdMotionThreshold(0.08f);
            b->setCcdSweptSphereRadius(0.08f);
            // Bullets meet the world, not each other (as the layer matrix has it).
            world.addRigidBody(b.get(), 1 << 6, btBroadphaseProxy::StaticFilter);
            // Set again because adding a body to the world gives it the world's gravity, which
            // would bend the bullets' paths.
            b->setGravity(btVector3(0, 0, 0));
            Fire(*b);
            bullets.push_back(std::move(b));
        }
    }
    void Fire(btRigidBody& b) {
        Vector3 from = Barrel(fired), dir = Vec3::Normalized(Target(fired) - from);
        ++fired;
        b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(from.x, from.y, from.z)));
        b.setLinearVelocity(btVector3(dir.x, dir.y, dir.z) * 30.0f);
        b.activate(true);
    }
    ~RawFlight() {
        // Taken out of the world while they still exist, since the world outlives both vectors
        // during destruction.
        for (auto& b : bullets) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }
    // Bodies touching something this step are fired again (what the pool round trip does).
    void Step() {
        world.stepSimulation(kStep, 1, kStep);
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            // A manifold can exist for two objects whose bounds overlap without touching, so only
            // those with contact points count as a hit.
            if (m->getNumContacts() == 0) continue;
            for (const btCollisionObject* o : {m->getBody0(), m->getBody1()})
                if (auto* rb = const_cast<btRigidBody*>(btRigidBody::upcast(o)); rb && rb->getInvMass() > 0) Fire(*rb);
        }
    }
};

void BM_BulletsInFlight(benchmark::State& state) {
    FlightWorld f;
    // The first steps bring bullets to the zombies and walls, so timing starts with hits and
    // returns already going on.
    for (int i = 0; i < 20; ++i) f.Step();
    int before = f.returned;
    for (auto _ : state) f.Step();
    state.counters["contacts/step"] = static_cast<double>(f.returned - before) / static_cast<double>(state.iterations());
    // An inverted rate is the elapsed time divided by iterations times bullets: a step of 2 ms
    // over 2,000 bullets comes to one microsecond each.
    state.counters["us/bullet/step"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBullets,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RawBulletSpheres(benchmark::State& state) {
    RawFlight f;
    for (int i = 0; i < 20; ++i) f.Step();
    for (auto _ : state) f.Step();
}
BENCHMARK(BM_BulletsInFlight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBulletSpheres)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gn

int main(int argc, char** argv) {
    return gn::bench::RunWithRatios(argc, argv, [](gn::bench::RatioReporter& r) {
        // The ending /1 or /0 is the benchmark's argument, which the library adds to the name; 1
        // is the bullet with its body.
        r.PrintRatio("Instantiate+Destroy / TakeFromPool+PutBackInPool, the bullet", "BM_InstantiateAndDestroy/1",
                     "BM_PoolTakeAndPutBack/1", ">= 20");
        r.PrintRatio("the same without its physics body", "BM_InstantiateAndDestroy/0", "BM_PoolTakeAndPutBack/0", ">= 20");
        double flight = r.Nanos("BM_BulletsInFlight");
        // Nanoseconds per step, divided by 1000 for microseconds and then by 2,000 for one bullet:
        // 4,000,000 ns gives 2 us.
        std::printf("FIGURE 2000 pooled bullets in flight: %.3f us per bullet per fixed step\n", flight / 1000.0 / gn::kBullets);
        r.PrintRatio("pooled bullets / raw Bullet spheres (same load)", "BM_BulletsInFlight", "BM_RawBulletSpheres", "report");
    });
}
