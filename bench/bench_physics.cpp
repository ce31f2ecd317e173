// Physics step cost: 300 capsule bodies walking in circles on a ground box plus 300 ray
// casts per step, through our layer (components, contact bookkeeping, transform
// write-back, filtered queries) next to the same load driven directly through Bullet.
// Also the physics side of pooling: a body with a child collider switched off and on in
// that crowd, next to creating and destroying it.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchReport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace gn {
namespace {

// Times one fixed physics step of the same load in two scenes. OurScene builds it from game
// objects and RawScene from Bullet objects; both take start places, velocities and rays from the
// shared functions below, so the loads match. In either scene a step sets velocities, casts the
// rays against the poses the previous step left, and then advances the simulation. RunSteps times
// one scene on its own, while BM_Alternating times both in one loop and leaves its averages in two
// globals that main prints. Scenes are built before the timed loop starts, which keeps their setup
// out of the figures.
constexpr int kColumns = 20, kRows = 15, kBodies = kColumns * kRows, kRays = 300;
constexpr float kSpacing = 2.0f, kRadius = 0.4f, kHeight = 1.8f, kSpeed = 2.0f, kStep = 0.02f;

// Body i stands in column i % 20 and row i / 20, two units apart: body 0 is at (-20, 0.9, -15) and
// body 299 at (18, 0.9, 13). The height is half the capsule, so its foot rests on y = 0, the top
// of the ground box.
Vector3 StartPosition(int i) {
    float x = (static_cast<float>(i % kColumns) - kColumns * 0.5f) * kSpacing;
    float z = (static_cast<float>(i / kColumns) - kRows * 0.5f) * kSpacing;
    return {x, kHeight * 0.5f, z};
}

// Circling the centre: bodies on different rings drift into each other.
Vector3 WalkVelocity(const Vector3& p, float vy) {
    // A quarter turn of the position in the ground plane. At x = 3, z = 4 it gives (-4, 0, 3) of
    // length 5, which scales by 2 / 5 to a velocity of (-1.6, vy, 1.2). Passing vy through leaves
    // gravity and contacts in charge of the vertical motion.
    Vector3 tangent(-p.z, 0.0f, p.x);
    float len = glm::length(tangent);
    // At the centre there is no tangent and the division below would blow up, so the body simply
    // walks along x.
    if (len < 1e-3f) return {kSpeed, vy, 0.0f};
    tangent *= kSpeed / len;
    return {tangent.x, vy, tangent.z};
}

// Ray i: half straight down onto the crowd, half across it at waist height.
void RayFor(int i, Vector3& origin, Vector3& direction, float& length) {
    Vector3 p = StartPosition(i % kBodies);
    if (i % 2 == 0) {
        // The offset is about 0.36 sideways, just inside the 0.4 radius, so the ray meets a
        // capsule still at its start place. It runs from y = 5.9 to y = -4.1 and so reaches the
        // ground where no body is in the way.
        origin = p + Vector3(0.3f, 5.0f, 0.2f);
        direction = Vec3::down;
        length = 10.0f;
    } else {
        // Runs from x = -30 to x = 30, past both ends of the starting grid, and parallel to the
        // ground at 0.9, so it can miss everything when no body crosses its line.
        origin = Vector3(-30.0f, 0.9f, p.z + 0.5f);
        direction = Vec3::right;
        length = 60.0f;
    }
}

struct OurScene {
    std::unique_ptr<World> world;
    // Plain pointers into the world's objects; they must not be used once the world is reset.
    std::vector<Rigidbody*> bodies;
    OurScene() {
        // The clock is shared by the whole process, so it is reset here and again after the world
        // is gone, and one benchmark's time does not carry into the next.
        Time::Reset();
        world = std::make_unique<World>();
        GameObject* ground = GameObject::Create("Ground");
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        for (int i = 0; i < kBodies; ++i) {
            GameObject* g = GameObject::Create("Walker");
            g->GetTransform()->SetPosition(StartPosition(i));
            auto* c = g->AddComponent<CapsuleCollider>();
            c->SetRadius(kRadius);
            c->SetHeight(kHeight);
            auto* rb = g->AddComponent<Rigidbody>();
            rb->SetFreezeRotation(true);
            bodies.push_back(rb);
        }
    }
    ~OurScene() {
        world.reset();
        Time::Reset();
    }
    int Step() {
        // Velocities are set anew in each step because the direction depends on where the body now
        // is, and contacts will have changed its speed.
        for (Rigidbody* rb : bodies) rb->SetVelocity(WalkVelocity(rb->Position(), rb->Velocity().y));
        int hits = 0;
        RaycastHit hit;
        for (int i = 0; i < kRays; ++i) {
            Vector3 o, d;
            float len;
            RayFor(i, o, d, len);
            hits += Physics::Raycast(o, d, hit, len) ? 1 : 0;
        }
        world->Frame(kStep);
        return hits;
    }
};

// The members are declared in the order Bullet needs them: the world holds pointers to the
// dispatcher, broadphase, solver and configuration, so it is built after them and destroyed before
// them.
struct RawScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(100, 0.5f, 100)};
    // Bullet's capsule height is the distance between the two cap centres, so the full height of
    // 1.8 becomes 1.8 - 2 * 0.4 = 1.0.
    btCapsuleShape capsule{kRadius, kHeight - 2 * kRadius};
    btCollisionObject ground;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btTransform> poses;  // what a renderer would read back

    RawScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        ground.setCollisionShape(&groundShape);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground.setFriction(0.6f);
        // The mask takes the static group out, so the ground is not paired with other static
        // objects but still meets the walkers.
        world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        btVector3 inertia;
        capsule.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < kBodies; ++i) {
            Vector3 p = StartPosition(i);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &capsule, inertia);
            info.m_friction = 0.6f;
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            auto body = std::make_unique<btRigidBody>(info);
            // A zero angular factor keeps contacts from turning the capsules over, as
            // SetFreezeRotation does in the other scene.
            body->setAngularFactor(btVector3(0, 0, 0));
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
        poses.resize(bodies.size());
    }
    ~RawScene() {
        // Bodies must leave the world before they are freed: the bodies vector is destroyed
        // earlier than the world, whose destructor still visits the objects registered with it.
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(&ground);
    }
    int Step() {
        for (auto& b : bodies) {
            const btVector3& o = b->getWorldTransform().getOrigin();
            Vector3 v = WalkVelocity({o.x(), o.y(), o.z()}, b->getLinearVelocity().y());
            b->setLinearVelocity(btVector3(v.x, v.y, v.z));
            // Setting a velocity does not wake a sleeping body in Bullet, so it is woken by hand.
            b->activate(true);
        }
        int hits = 0;
        for (int i = 0; i < kRays; ++i) {
            Vector3 o, d;
            float len;
            RayFor(i, o, d, len);
            btVector3 from(o.x, o.y, o.z), to = from + btVector3(d.x, d.y, d.z) * len;
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world.rayTest(from, to, cb);
            hits += cb.hasHit() ? 1 : 0;
        }
        // With the elapsed time equal to the fixed step this advances exactly one substep, with no
        // remainder to interpolate.
        world.stepSimulation(kStep, 1, kStep);
        for (size_t i = 0; i < bodies.size(); ++i) poses[i] = bodies[i]->getWorldTransform();
        return hits;
    }
};

// Scene needs a default constructor and a Step that returns the number of ray hits. The hit count
// is reported so that the two scenes can be compared for doing like work.
template <class Scene>
void RunSteps(benchmark::State& state) {
    Scene scene;
    // Fifty steps of 0.02 make one simulated second.
    for (int i = 0; i < 50; ++i) scene.Step();  // settle onto the ground
    int hits = 0;
    for (auto _ : state) hits += scene.Step();
    benchmark::DoNotOptimize(hits);
    state.counters["hits/step"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_OurPhysicsStep(benchmark::State& state) { RunSteps<OurScene>(state); }
void BM_RawBulletStep(benchmark::State& state) { RunSteps<RawScene>(state); }
BENCHMARK(BM_OurPhysicsStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMillisecond);

// Both loads stepped in turn, so the machine's other work weighs on each alike; the ratio
// is taken from these sums.
double gOurNanos = 0, gRawNanos = 0;
void BM_Alternating(benchmark::State& state) {
    OurScene ours;
    RawScene raw;
    for (int i = 0; i < 50; ++i) {
        ours.Step();
        raw.Step();
    }
    using Clock = std::chrono::steady_clock;
    double a = 0, b = 0;
    int hits = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        hits += ours.Step();
        auto t1 = Clock::now();
        hits += raw.Step();
        auto t2 = Clock::now();
        a += std::chrono::duration<double, std::nano>(t1 - t0).count();
        b += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    benchmark::DoNotOptimize(hits);
    // The library may call this function more than once while it looks for an iteration count;
    // assigning instead of adding keeps the averages of the latest call alone.
    gOurNanos = a / static_cast<double>(state.iterations());
    gRawNanos = b / static_cast<double>(state.iterations());
    state.counters["ours_ms"] = gOurNanos / 1e6;
    state.counters["raw_ms"] = gRawNanos / 1e6;
}
BENCHMARK(BM_Alternating)->Unit(benchmark::kMillisecond);

// A capsule body with a head on a child object, as a pooled enemy has.
GameObject* MakeWalker(const Vector3& at) {
    GameObject* g = GameObject::Create("Walker");
    g->GetTransform()->SetPosition(at);
    auto* c = g->AddComponent<CapsuleCollider>();
    c->SetRadius(kRadius);
    c->SetHeight(kHeight);
    g->AddComponent<Rigidbody>()->SetFreezeRotation(true);
    GameObject* head = GameObject::Create("Head");
    head->GetTransform()->SetParent(g->GetTransform());
    // Set after the parent, so the offset is measured from the body. The head sphere reaches 0.8 +
    // 0.25 = 1.05 above the body's centre, past the capsule's top at 0.9.
    head->GetTransform()->SetLocalPosition({0, 0.8f, 0});
    head->AddComponent<SphereCollider>()->SetRadius(0.25f);
    return g;
}

void BM_ToggleBodyInCrowd(benchmark::State& state) {
    OurScene scene;
    GameObject* g = MakeWalker({0.5f, 5.0f, 0.5f});
    scene.Step();
    for (auto _ : state) {
        g->SetActive(false);
        // Moved while switched off, as a pooled object is placed before it is shown again. No step
        // runs inside the loop, so only the switching and the move are timed.
        g->GetTransform()->SetPosition({0.5f, 5.0f, 0.5f});
        g->SetActive(true);
    }
}

void BM_CreateAndDestroyBodyInCrowd(benchmark::State& state) {
    OurScene scene;
    scene.Step();
    for (auto _ : state) {
        GameObject* g = MakeWalker({0.5f, 5.0f, 0.5f});
        Destroy(g);
        // Destroy leaves work for the flush, so flushing inside the loop charges it to the
        // iteration that caused it and keeps dead bodies from piling up.
        scene.world->FlushDestroys();
    }
}
BENCHMARK(BM_ToggleBodyInCrowd);
BENCHMARK(BM_CreateAndDestroyBodyInCrowd);

}  // namespace
}  // namespace gn

int main(int argc, char** argv) {
    return gn::bench::RunWithRatios(argc, argv, [](gn::bench::RatioReporter& r) {
        // The two names must match the registered benchmarks exactly, since results are looked up
        // by name.
        r.PrintRatio("create+destroy / switch off+on, a body with a child collider among 300", "BM_CreateAndDestroyBodyInCrowd",
                     "BM_ToggleBodyInCrowd", "report");
        using gn::gOurNanos, gn::gRawNanos;
        std::printf("FIGURE physics step, 300 capsule bodies + 300 ray casts: ours %.3f ms, raw Bullet %.3f ms\n",
                    gOurNanos / 1e6, gRawNanos / 1e6);
        // If BM_Alternating was filtered out, both averages are still zero and the ratio prints as
        // 0 instead of dividing by zero.
        std::printf("RATIO physics step through our layer / raw Bullet: %.3f (target <= 1.3)\n",
                    gRawNanos > 0 ? gOurNanos / gRawNanos : 0.0);
    });
}
