/*
 * Tests the special zombies, first with traits attached to small zombies built in code, then with
 * the shipped records and prefabs. A trait test usually takes an inactive zombie, adds the trait,
 * wires its references, activates it and steps simulated time to points chosen between two
 * expected events. Traits that need the arena reach a FakeArena through ArenaGame::current, while
 * bites on the player are recorded by PlayerStandIn. The thrower tests also set up a pool of
 * projectiles and read the flight directions from its active children. The authored tests unload
 * the data assets around each run, because some of them load edited copies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "game/zombies/ArenaGame.h"
#include "game/zombies/BossController.h"
#include "game/zombies/EnemyBullet.h"
#include "game/zombies/ExplodingZombie.h"
#include "game/zombies/FastRunningZombie.h"
#include "game/zombies/HealingZombieController.h"
#include "game/zombies/SpawnFamiliars.h"
#include "game/zombies/SpawnObject.h"
#include "game/zombies/Teleport.h"
#include "game/zombies/ThrowingObject.h"
#include "game/zombies/ZombieKind.h"
#include "game/zombies/ZombieTestKit.h"
#include "platform/core/AssetError.h"
#include "platform/core/DataAssets.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/Process.h"
#include "support/TestAssets.h"

namespace gn::game {
namespace {

using test::MakePlayer;
using test::MakeZombie;
using test::PlayerStandIn;
using test::ZombieLook;
using gn::test::HeadlessWorld;
using gn::test::TestAssets;

// The arena as the traits see it: where familiars come from and where teleports go.
struct FakeArena : IArenaGame {
    // Read by the boss when it rolls its skills; a test sets it before the boss is instantiated.
    int slain = 0;
    int spawned = 0;
    // May be left empty, in which case SpawnZombie returns null but still counts the call.
    std::function<GameObject*()> spawn;
    // The one spot handed out by RandomPositionInArena, far enough from the origin that a
    // completed teleport cannot be mistaken for walking.
    Vector3 place{10.0f, 0.0f, 12.0f};
    int SlainBosses() const override { return slain; }
    int RegularZombieHealthScalingFactor() const override { return 0; }
    int BossesHealthScalingFactor() const override { return 0; }
    void AddPoints(int) override {}
    GameObject* CurrentBoss() const override { return nullptr; }
    GameObject* SpawnZombie() override {
        ++spawned;
        return spawn ? spawn() : nullptr;
    }
    bool RandomPositionInArena(Vector3& out) override {
        out = place;
        return true;
    }
};

// Installs a fake arena for the life of the object.
struct ArenaInstalled {
    // Not owned here. ArenaGame::current holds the object until the destructor resets it, so this
    // pointer lasts as long as the ArenaInstalled.
    FakeArena* arena;
    ArenaInstalled() {
        auto owned = std::make_unique<FakeArena>();
        // Taken before the move below, which leaves owned empty.
        arena = owned.get();
        ArenaGame::current.Install(std::move(owned));
    }
    ~ArenaInstalled() { ArenaGame::current.Reset(); }
};

// Adds a trait component to a built zombie (on a child when asked), before it first runs.
template <class T>
T* AddTrait(GameObject* zombie, bool onChild = false) {
    // The zombie should still be inactive here, so that the caller can set the references of the
    // trait before it wakes.
    GameObject* holder = zombie;
    if (onChild) {
        holder = GameObject::Create("Trait", zombie->GetScene());
        holder->GetTransform()->SetParent(zombie->GetTransform(), false);
    }
    return holder->AddComponent<T>();
}

// Deactivated before BuildZombie, which puts back the state it found, so the zombie comes back
// asleep. The caller adds its traits and must then call SetActive(true) itself.
GameObject* InactiveZombie(HeadlessWorld& w, const Vector3& at, const ZombieLook& look = {}) {
    GameObject* g = w.Create("Zombie");
    g->GetTransform()->SetPosition(at);
    g->SetActive(false);
    test::BuildZombie(g, look);
    return g;
}

// A file that cannot be opened gives an empty string; the caller notices because the text it
// searches for is not found.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The results of these two are used without a check, so pass zombies made by BuildZombie, which
// adds both components.
ZombieHealth* Health(GameObject* z) { return z->GetComponent<ZombieHealth>(); }
BaseZombieController* Walker(GameObject* z) { return z->GetComponent<BaseZombieController>(); }

TEST(FastRunningZombie, SwitchesPaceBackAndForthAndEndsAtItsWalkOnDeath) {
    struct Case {
        const char* what;
        float multiplier, baseSpeed;
        // An odd count ends in the fast mode and an even one at the walk.
        int switches;        // toggles that happen before the check
        bool killAfter;      // killed once the switches are done
        float expectedSpeed;
        bool expectedFast;
    };
    const Case cases[] = {
        {"sprinting", 2.0f, 3.0f, 1, false, 6.0f, true},
        {"back to a walk", 2.0f, 3.0f, 2, false, 3.0f, false},
        {"killed while sprinting", 2.0f, 3.0f, 1, true, 3.0f, false},
        {"killed while walking", 2.0f, 3.0f, 2, true, 3.0f, false},
        {"a third of the pace", 1.0f / 3.0f, 1.5f, 3, false, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessWorld w(0.05f);
        PlayerStandIn links;
        MakePlayer(w, {0, 0, 50});
        GameObject* z = InactiveZombie(w, {0, 0, 0}, {.speed = c.baseSpeed});
        auto* runner = AddTrait<FastRunningZombie>(z);
        runner->zombieHealth = Ref<ZombieHealth>(Health(z));
        runner->zombieController = Ref<BaseZombieController>(Walker(z));
        runner->animator = Ref<ZombieAnimatorController>(z->GetComponent<ZombieAnimatorController>());
        runner->fastRunningSpeedMultiplier = c.multiplier;
        runner->runningModeToggleTime = 1.0f;
        z->SetActive(true);
        w.Step(1);
        // The pace toggles once a second, so the extra half second puts the check midway between
        // two toggles: 1 switch is checked around 1.5 seconds and 3 switches around 3.5. In the
        // last case 1.5 times a third gives 0.5.
        w.StepSeconds(static_cast<float>(c.switches) + 0.5f);
        // Far more than the default 5 health points, so the zombie surely dies.
        if (c.killAfter) Health(z)->ProcessDamage(100);
        EXPECT_NEAR(Walker(z)->BaseWalkingSpeed(), c.expectedSpeed, 1e-5f);
        EXPECT_EQ(runner->IsFastRightNow(), c.expectedFast);
        if (c.killAfter) {
            float speed = Walker(z)->BaseWalkingSpeed();
            // Three toggle periods pass, so a toggle still running after death would have changed
            // the speed. The comparison is exact because nothing should touch the value any more.
            w.StepSeconds(3.0f);
            EXPECT_EQ(Walker(z)->BaseWalkingSpeed(), speed) << "no more switching once dead";
        }
    }
}

TEST(ExplodingZombie, BurstsOnDeathOnlyWhileEnabled) {
    for (bool enabled : {true, false}) {
        HeadlessWorld w;
        PlayerStandIn links;
        GameObject* z = InactiveZombie(w, {0, 0, 0});
        GameObject* cloud = GameObject::Create("Cloud", z->GetScene());
        cloud->GetTransform()->SetParent(z->GetTransform(), false);
        cloud->SetTag(GlobalVariables::ZombieExplosion);
        auto* particles = cloud->AddComponent<ParticleSystem>();
        // With play on awake the cloud would already be running when the zombie is activated, and
        // the check for a living zombie would fail.
        particles->main.playOnAwake = false;
        auto* exploder = AddTrait<ExplodingZombie>(z);
        exploder->zombieHealth = Ref<ZombieHealth>(Health(z));
        exploder->explosionParticles = Ref<ParticleSystem>(particles);
        // Set before activation, so the trait never runs in the wrong state.
        exploder->SetEnabled(enabled);
        z->SetActive(true);
        w.Step(1);
        EXPECT_FALSE(particles->IsPlaying()) << "no burst while alive";
        Health(z)->ProcessDamage(100);
        // No step is taken after the fatal damage, so the burst has to start within the death call
        // itself.
        EXPECT_EQ(particles->IsPlaying(), enabled);
    }
}

// A healer with its trait on a child, the way the prefab has it.
HealingZombieController* MakeHealer(HeadlessWorld& w, const Vector3& at, int hp = 5) {
    GameObject* z = InactiveZombie(w, at, {.healthPoints = hp, .effects = true});
    auto* healer = AddTrait<HealingZombieController>(z, true);
    healer->zombieHealth = Ref<ZombieHealth>(Health(z));
    // One pulse a second reaching 4 units; the waits and distances in the healing tests are chosen
    // around these two values.
    healer->healingTime = 1.0f;
    healer->healingRadius = 4.0f;
    z->SetActive(true);
    return healer;
}

TEST(HealingZombieController, MendsItselfTwiceAndThoseNearOncePerPulse) {
    HeadlessWorld w(0.05f);
    PlayerStandIn links;
    HealingZombieController* healer = MakeHealer(w, {0, 0, 0});
    // With a radius of 4, the zombies at distance 2 are within reach and the one at 9 is not. The
    // dead one lies as close as the near one, so only its death can keep it from being healed.
    GameObject* near = MakeZombie(w, {2, 0, 0}, {.healthPoints = 5, .effects = true});
    GameObject* far = MakeZombie(w, {9, 0, 0}, {.healthPoints = 5, .effects = true});
    GameObject* dead = MakeZombie(w, {-2, 0, 0}, {.healthPoints = 5, .effects = true});
    w.Step(1);
    Health(near)->SetHealthPoints(3);
    Health(dead)->ProcessDamage(5);
    // Together with the first step this is 1.07 seconds, past the pulse at 1 second and well short
    // of the one at 2.
    w.StepSeconds(1.02f);
    ZombieHealth* own = healer->zombieHealth.Get();
    // Its own zombie once as the healer's parent, once more for its body in the sphere.
    EXPECT_EQ(own->HealthPoints(), 7);
    // It started full at 5, so two heals take both the health and its maximum to 7.
    EXPECT_EQ(own->MaxHealthPoints(), 7);
    EXPECT_EQ(Health(near)->HealthPoints(), 4);
    // The near zombie was down to 3, so one heal brings it to 4, still below its maximum, which
    // stays at 5.
    EXPECT_EQ(Health(near)->MaxHealthPoints(), 5);
    EXPECT_EQ(Health(far)->HealthPoints(), 5) << "out of reach";
    EXPECT_EQ(Health(dead)->HealthPoints(), 0) << "a corpse has no collider to be found by";
    EXPECT_EQ(healer->CurrentHeals(), 1);
}

TEST(HealingZombieController, HealsOncePerNightInTheAdventureAndForLongInTheArena) {
    struct Case {
        GameMode mode;
        int nights, expectedMax, expectedHeals;
    };
    // In 8.5 seconds there is time for 8 pulses. Four nights stop the healer at 4 and no nights
    // allow none, while the arena ignores the nights and its cap of 999 is out of reach.
    for (const Case& c : {Case{GameMode::Adventure, 4, 4, 4}, Case{GameMode::Adventure, 0, 0, 0},
                          Case{GameMode::Arena, 4, 999, 8}}) {
        HeadlessWorld w(0.05f);
        PlayerStandIn links;
        links.nights = c.nights;
        // Must follow the PlayerStandIn, whose constructor sets the arena mode, and come before
        // the healer is activated.
        GlobalVariables::GameMode = c.mode;
        HealingZombieController* healer = MakeHealer(w, {0, 0, 0});
        w.StepSeconds(8.5f);
        EXPECT_EQ(healer->MaxHeals(), c.expectedMax);
        EXPECT_EQ(healer->CurrentHeals(), c.expectedHeals);
    }
}

TEST(HealingZombieController, TwoHealersSideBySideMendEachOther) {
    HeadlessWorld w(0.05f);
    PlayerStandIn links;
    HealingZombieController* a = MakeHealer(w, {0, 0, 0});
    // At 1.5 units both are inside the radius of 4. Each starts with 5 health points and gains 3
    // in the first pulse, which makes 8.
    HealingZombieController* b = MakeHealer(w, {1.5f, 0, 0});
    w.StepSeconds(1.02f);
    // Each: itself twice and the other once.
    EXPECT_EQ(a->zombieHealth->HealthPoints(), 8);
    EXPECT_EQ(b->zombieHealth->HealthPoints(), 8);
}

// A familiar caller: calls through the arena; without one it calls nobody.
TEST(SpawnFamiliars, CallsThroughTheArenaAndNotWithoutIt) {
    for (bool withArena : {true, false}) {
        SCOPED_TRACE(withArena ? "in the arena" : "no arena game");
        HeadlessWorld w(0.05f);
        PlayerStandIn links;
        // Held by pointer so that one of the two cases can go without. It is declared after the
        // world and so removed before it.
        std::unique_ptr<ArenaInstalled> arena;
        if (withArena) arena = std::make_unique<ArenaInstalled>();
        std::vector<GameObject*> familiars;
        if (arena)
            arena->arena->spawn = [&] {
                // A familiar that could call in turn.
                GameObject* f = InactiveZombie(w, {5, 0, 5});
                // The trait is left enabled here, so finding it disabled later shows that the
                // caller switched it off.
                AddTrait<SpawnFamiliars>(f)->zombieHealth = Ref<ZombieHealth>(Health(f));
                f->SetActive(true);
                familiars.push_back(f);
                return f;
            };
        GameObject* z = InactiveZombie(w, {0, 0, 0});
        auto* caller = AddTrait<SpawnFamiliars>(z);
        caller->zombieHealth = Ref<ZombieHealth>(Health(z));
        caller->spawningTime = 2.0f;
        caller->zombieAmountToSpawn = 3;
        z->SetActive(true);
        // With 2 seconds between calls, the calls fall at 2 and 4 seconds and the next would come
        // at 6.
        w.StepSeconds(4.5f);
        // Must leave the loop body here, as arena is null in this case and is dereferenced below.
        if (!withArena) {
            EXPECT_TRUE(familiars.empty());
            continue;
        }
        EXPECT_EQ(arena->arena->spawned, 6) << "three at each of two calls";
        // A familiar left enabled could call more familiars in turn, and the number of zombies
        // would run away.
        for (GameObject* f : familiars) EXPECT_FALSE(f->GetComponent<SpawnFamiliars>()->Enabled()) << "familiars call nobody";
        Health(z)->ProcessDamage(100);
        // Longer than two intervals, so a dead caller that kept going would show up in the count.
        w.StepSeconds(5.0f);
        EXPECT_EQ(arena->arena->spawned, 6) << "a dead caller calls no more";
    }
}

// Plain pointers into the world that made the zombie, good only while that world lives.
struct TeleportRig {
    GameObject* zombie;
    Teleport* teleport;
    Collider* body;
};

TeleportRig MakeTeleporter(HeadlessWorld& w) {
    GameObject* z = InactiveZombie(w, {0, 0, 0});
    auto* teleport = AddTrait<Teleport>(z, true);
    teleport->zombieHealth = Ref<ZombieHealth>(Health(z));
    // The same collider that BuildZombie gave to the health component, so the rig can watch it
    // being switched off and on.
    teleport->zombieCollider = Ref<Collider>(Health(z)->zombieCollider.Get());
    // Counted from the start of one teleport to the start of the next.
    teleport->teleportTime = 5.0f;
    z->SetActive(true);
    return {z, teleport, Health(z)->zombieCollider.Get()};
}

TEST(Teleport, SinksUntouchableAndRisesAtANewPlaceOnTheNextFrame) {
    HeadlessWorld w(0.01f);
    PlayerStandIn links;
    ArenaInstalled arena;
    MakePlayer(w, {0, 0, 40});
    TeleportRig rig = MakeTeleporter(w);
    w.Step(3);
    // The height matches the 1.8 of the capsule made by BuildZombie.
    EXPECT_NEAR(rig.teleport->ActualCharacterHeight(), 1.8f, 1e-4f);
    EXPECT_TRUE(rig.teleport->IsTeleporting()) << "the first teleport comes at once";
    EXPECT_FALSE(rig.body->Enabled());
    // One of five health points, so the zombie lives; a hit that lands while it is down must not
    // stop the teleport from finishing.
    Health(rig.zombie)->ProcessDamage(1);
    // The wait is bounded, so a teleport that never ends fails on the next line and does not hang
    // the test.
    w.StepUntil([&] { return !rig.teleport->IsTeleporting(); }, 400);
    EXPECT_FALSE(rig.teleport->IsTeleporting());
    EXPECT_TRUE(rig.body->Enabled());
    Vector3 at = rig.zombie->GetTransform()->Position();
    // The target comes from FakeArena::place. The tolerance leaves room for walking after it
    // rises: at speed 2 a frame of 0.01 seconds moves it 0.02 towards the player.
    EXPECT_NEAR(at.x, 10.0f, 0.05f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f) << "on the ground again";
    EXPECT_NEAR(at.z, 12.0f, 0.05f);
    // The next one waits the interval after the first began.
    w.StepSeconds(3.0f);
    EXPECT_FALSE(rig.teleport->IsTeleporting());
    // The second teleport is due 5 seconds after the first began. Not yet seen 3 seconds after the
    // first ended but running at 3.5, it puts the length of one teleport between 1.5 and 2
    // seconds.
    w.StepSeconds(0.5f);
    EXPECT_TRUE(rig.teleport->IsTeleporting());
}

TEST(Teleport, AZombieDyingUnderTheGroundStaysWithoutABodyAndGoesNowhere) {
    HeadlessWorld w(0.01f);
    PlayerStandIn links;
    ArenaInstalled arena;
    TeleportRig rig = MakeTeleporter(w);
    w.Step(10);
    ASSERT_TRUE(rig.teleport->IsTeleporting());
    // A burn tick or the game-over clean-up reaches it while it is down.
    Health(rig.zombie)->SetHealthPoints(0);
    // The death event is raised by hand after the health is zeroed, so this death does not pass
    // through ProcessDamage.
    Health(rig.zombie)->OnZombieDeath(rig.zombie);
    EXPECT_FALSE(rig.teleport->IsTeleporting()) << "the teleport ends with the zombie";
    // The fake arena would send it to x 10, so a teleport that carried on would show as a changed
    // x.
    float x = rig.zombie->GetTransform()->Position().x;
    w.StepSeconds(2.0f);
    EXPECT_FALSE(rig.body->Enabled()) << "a corpse gets no body back";
    EXPECT_EQ(rig.zombie->GetTransform()->Position().x, x) << "and is not moved";
}

TEST(Teleport, WithoutAnArenaGameItStaysWhereItIs) {
    HeadlessWorld w(0.01f);
    PlayerStandIn links;
    TeleportRig rig = MakeTeleporter(w);
    // Covers the immediate first attempt and the one due after 5 seconds. Neither may leave the
    // zombie sunk or without its collider.
    w.StepSeconds(6.0f);
    EXPECT_FALSE(rig.teleport->IsTeleporting());
    EXPECT_TRUE(rig.body->Enabled());
    EXPECT_NEAR(rig.zombie->GetTransform()->Position().y, 0.0f, 1e-5f);
}

TEST(SpawnObject, DropsACopyEveryIntervalAndOneLastAfterDeath) {
    HeadlessWorld w(0.05f);
    PlayerStandIn links;
    // The original sits in the template scene, and the counts below expect to find only the
    // dropped copies.
    GameObject* pod = GameObject::Create("Pod", w.GetWorld().TemplateScene());
    pod->SetTag("Finish");
    GameObject* z = InactiveZombie(w, {3, 0, 4});
    auto* dropper = AddTrait<SpawnObject>(z);
    dropper->zombieHealth = Ref<ZombieHealth>(Health(z));
    dropper->objectToSpawn = Ref<GameObject>(pod);
    // Traced through the checks: a pod falls at 2 seconds and is seen at 2.1, and the zombie is
    // killed. The last pod falls at 4, so 4.1 shows two. The first is gone at 5, so 5.3 shows one.
    // The last goes at 7, and at 9.3 none are left, which also proves that none fell at 6 or 8.
    dropper->spawnTime = 2.0f;
    dropper->spawnedObjectLifetime = 3.0f;
    z->SetActive(true);
    auto pods = [] { return GameObject::FindGameObjectsWithTag("Finish"); };
    auto count = [&] {
        // Other objects could carry the same tag, so only names that begin with Pod count; rfind
        // with position 0 is a test for that prefix.
        int n = 0;
        for (GameObject* g : pods())
            if (g->Name().rfind("Pod", 0) == 0) ++n;
        return n;
    };
    w.StepSeconds(2.1f);
    EXPECT_EQ(count(), 1);
    for (GameObject* g : pods())
        if (g->Name().rfind("Pod", 0) == 0) EXPECT_NEAR(glm::distance(g->GetTransform()->Position(), Vector3(3, 0, 4)), 0.0f, 1e-4f);
    // Dies during the next wait: one last pod when it ends, then no more.
    Health(z)->ProcessDamage(100);
    w.StepSeconds(2.0f);
    EXPECT_EQ(count(), 2);
    w.StepSeconds(1.2f);
    EXPECT_EQ(count(), 1) << "the first has withered after its lifetime";
    w.StepSeconds(4.0f);
    EXPECT_EQ(count(), 0);
}

// ------------------------------------------------------------------ ranged attacks

// The enemy pool with a projectile built in code, and a wall.
ObjectPool* MakeEnemyPool(HeadlessWorld& w, int amount, float lifetime = 2.0f) {
    GameObject* t = GameObject::Create("Glob", w.GetWorld().TemplateScene());
    // Kept inactive until the collider, the body and the bullet are all in place.
    t->SetActive(false);
    t->SetLayer(Layers::NameToLayer("EnemyBullet"));
    t->AddComponent<SphereCollider>()->SetRadius(0.15f);
    auto* rb = t->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // In seconds; a test that needs the glob to fly far passes a longer one.
    t->AddComponent<EnemyBullet>()->lifetime = lifetime;
    t->SetActive(true);
    GameObject* poolObject = w.Create("EnemyBullets");
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<ObjectPool>();
    pool->objectTemplate = Ref<GameObject>(t);
    pool->amountOfObjects = amount;
    GameObject* pools = w.Create("Pools");
    pools->SetActive(false);
    // Throwers are given no reference to the pool; this registry is where the test makes it
    // available.
    pools->AddComponent<PooledObjects>()->enemyBullets = Ref<ObjectPool>(pool);
    pools->SetActive(true);
    poolObject->SetActive(true);
    return pool;
}

// Relies on the pool keeping its objects as children of its own transform, with the waiting ones
// inactive.
std::vector<GameObject*> Flying(ObjectPool* pool) {
    std::vector<GameObject*> out;
    for (Transform* t : pool->GetTransform()->Children())
        if (t->GetGameObject()->ActiveSelf()) out.push_back(t->GetGameObject());
    return out;
}

// Measures the heading in degrees from +z towards +x, so straight ahead is 0 and +x is 90. atan2
// gives negative angles on the left side, and these are shifted by a full turn: -45 becomes 315.
float WorldYaw(GameObject* g) {
    Vector3 f = g->GetTransform()->Forward();
    float yaw = std::atan2(f.x, f.z) * 180.0f / Mathf::Pi;
    // The small margin keeps a heading of 0 with a rounding error of, say, -0.001 from turning
    // into 359.999.
    return yaw < -0.01f ? yaw + 360.0f : yaw;
}

ThrowingObject* MakeThrower(HeadlessWorld& w, const Vector3& at) {
    GameObject* z = InactiveZombie(w, at);
    auto* thrower = AddTrait<ThrowingObject>(z, true);
    thrower->zombieHealth = Ref<ZombieHealth>(Health(z));
    thrower->zombieController = Ref<BaseZombieController>(Walker(z));
    thrower->animator = Ref<ZombieAnimatorController>(z->GetComponent<ZombieAnimatorController>());
    // The muzzle height that the circle test checks on the globs.
    thrower->bulletOffset = Vector3(0, 1, 0);
    // An interval this long keeps the zombie from throwing on its own during a test, so the only
    // globs are those from direct calls to ShootProjectile.
    thrower->attackRate = 100.0f;
    z->SetActive(true);
    return thrower;
}

TEST(ThrowingObject, ACircleFliesAtWholeStepsOfTheWorldYaw) {
    struct Case {
        int n;
        std::vector<int> yaws;
    };
    // Steps are whole degrees: 360 / 7 is 51.4, cut to 51, so seven globs end at 306 and the last
    // gap is 54 degrees wide. Zero globs must give an empty circle, not a division by zero.
    for (const Case& c : {Case{8, {0, 45, 90, 135, 180, 225, 270, 315}}, Case{7, {0, 51, 102, 153, 204, 255, 306}},
                          Case{0, {}}}) {
        EXPECT_EQ(ThrowingObject::NovaYaws(c.n), c.yaws);
        HeadlessWorld w;
        PlayerStandIn links;
        MakePlayer(w, {0, 0, 10});
        // Ten globs are enough for the largest circle of eight.
        ObjectPool* pool = MakeEnemyPool(w, 10);
        ThrowingObject* thrower = MakeThrower(w, {0, 0, 0});
        // Facing elsewhere: the circle does not turn with the zombie.
        thrower->zombieController->GetTransform()->SetRotation(Quat::Euler(0, 33, 0));
        thrower->shotNova = true;
        thrower->shotWave = true;  // the circle takes precedence
        // Both ends are set to the same number, so the size of the circle is certain.
        thrower->novaBullets = thrower->maxNovaBullets = c.n;
        w.Step(1);
        thrower->ShootProjectile();
        std::vector<GameObject*> globs = Flying(pool);
        ASSERT_EQ(globs.size(), c.yaws.size());
        // A multiset keeps duplicates, so two globs on one heading would not pass for one.
        std::multiset<int> seen;
        // A heading of 359.8 rounds to 360, and the remainder brings it back to 0.
        for (GameObject* g : globs) seen.insert(static_cast<int>(std::lround(WorldYaw(g))) % 360);
        EXPECT_EQ(seen, std::multiset<int>(c.yaws.begin(), c.yaws.end()));
        for (GameObject* g : globs) EXPECT_NEAR(g->GetTransform()->Position().y, 1.0f, 1e-4f) << "from the muzzle";
    }
}

TEST(ThrowingObject, AFanLeansToOneSideOfTheAimAndAnEmptyFanThrowsNothing) {
    // Three globs 10 degrees apart start at 15 and end at -5. Their middle lies 5 degrees off the
    // aim, where an even fan would have 10, 0 and -10.
    EXPECT_EQ(ThrowingObject::WaveOffsets(3, 10.0f), (std::vector<float>{15.0f, 5.0f, -5.0f}));
    EXPECT_TRUE(ThrowingObject::WaveOffsets(0, 10.0f).empty());
    for (int n : {3, 0}) {
        HeadlessWorld w;
        PlayerStandIn links;
        MakePlayer(w, {0, 0, 10});  // straight ahead, world yaw 0
        ObjectPool* pool = MakeEnemyPool(w, 10);
        ThrowingObject* thrower = MakeThrower(w, {0, 0, 0});
        thrower->shotWave = true;
        thrower->waveSpread = 10.0f;
        thrower->novaBullets = thrower->maxNovaBullets = n;
        w.Step(1);
        thrower->ShootProjectile();
        std::multiset<int> seen;
        for (GameObject* g : Flying(pool)) {
            int yaw = static_cast<int>(std::lround(WorldYaw(g)));
            // Brings headings back to signed offsets, so 355 compares as -5. This works because
            // the aim itself is at yaw 0.
            seen.insert(yaw > 180 ? yaw - 360 : yaw);
        }
        EXPECT_EQ(seen, (n == 3 ? std::multiset<int>{15, 5, -5} : std::multiset<int>{}));
    }
}

TEST(ThrowingObject, ASingleShotFliesAtThePlayerAndHurtsItOnce) {
    HeadlessWorld w(0.02f);
    PlayerStandIn links;
    // Needs the physical player, since the glob can only hit something with a collider. The
    // distance is 10 units, as 6, 8 and 10 form a right triangle.
    GameObject* player = MakePlayer(w, {6, 0, 8}, true);
    // A lifetime of 5 seconds leaves ample time for 10 units at 8 units a second, which take about
    // 1.25 seconds.
    ObjectPool* pool = MakeEnemyPool(w, 4, 5.0f);
    ThrowingObject* thrower = MakeThrower(w, {0, 0, 0});
    thrower->bulletSpeed = 400.0f;  // 8 units a second for a body of mass 1
    w.Step(1);
    thrower->ShootProjectile();
    std::vector<GameObject*> globs = Flying(pool);
    ASSERT_EQ(globs.size(), 1u);
    // The expected heading is about 36.9 degrees.
    EXPECT_NEAR(WorldYaw(globs[0]), std::atan2(6.0f, 8.0f) * 180.0f / Mathf::Pi, 0.5f);
    ASSERT_TRUE(w.StepUntil([&] { return !links.bites.empty(); }, 200)) << "the glob reached the player";
    EXPECT_EQ(links.bites[0].first, player);
    // The total of 1 covers both the damage of the glob and the number of hits; a second hit would
    // raise it.
    EXPECT_EQ(links.Bitten(), 1);
    EXPECT_TRUE(Flying(pool).empty()) << "and went back to its pool";
}

TEST(EnemyBullet, GoesBackToItsPoolOnAWallOrAfterItsLifetimeWithoutHurting) {
    for (bool wall : {true, false}) {
        SCOPED_TRACE(wall ? "a wall" : "the open");
        HeadlessWorld w(0.02f);
        PlayerStandIn links;
        // This player could be hurt but is 40 units away, so the empty list of bites at the end
        // shows that neither the wall nor the timeout counts as a hit.
        MakePlayer(w, {0, 0, 40}, true);
        ObjectPool* pool = MakeEnemyPool(w, 2, 1.5f);
        if (wall) {
            GameObject* block = w.Create("Wall");
            block->GetTransform()->SetPosition({0, 1, 4});
            block->GetTransform()->SetLocalScale({6, 3, 0.5f});
            block->AddComponent<BoxCollider>();
        }
        ThrowingObject* thrower = MakeThrower(w, {0, 0, 0});
        w.Step(1);
        thrower->ShootProjectile();
        ASSERT_EQ(Flying(pool).size(), 1u);
        // The lifetime is 1.5 seconds. In the open the glob must still fly at 1.3 and be gone at
        // 1.6; with the wall 4 units ahead it must be gone after 1 second, well before its time
        // runs out.
        w.StepSeconds(wall ? 1.0f : 1.3f);
        EXPECT_EQ(Flying(pool).empty(), wall) << "a wall stops it at once";
        w.StepSeconds(0.3f);
        EXPECT_TRUE(Flying(pool).empty()) << "its lifetime is over";
        // Both globs are queued again, so the used one came back once, neither lost nor queued
        // twice.
        EXPECT_EQ(pool->QueuedCount(), 2u);
        EXPECT_TRUE(links.bites.empty());
    }
}

TEST(ThrowingObject, ARandomCircleNeverShrinksAndCreepsToItsMaximum) {
    HeadlessWorld w;
    PlayerStandIn links;
    ObjectPool* pool = MakeEnemyPool(w, 0);
    // There is no player in this world: a circle has no aim and can be thrown without one.
    ThrowingObject* thrower = MakeThrower(w, {0, 0, 0});
    thrower->shotNova = true;
    thrower->randomizeNova = true;
    thrower->novaBullets = 4;
    thrower->maxNovaBullets = 8;
    w.Step(1);
    // A fixed seed makes the forty draws the same on each run.
    Random::InitState(5);
    int previous = 4;
    for (int i = 0; i < 40; ++i) {
        thrower->ShootProjectile();
        // The thrower writes its draw back into novaBullets, so one result becomes the lower bound
        // for the next. That is why the circle can grow from 4 to 8 but never back.
        int n = thrower->novaBullets;
        EXPECT_GE(n, previous);
        EXPECT_LE(n, 8);
        previous = n;
        // Returns the globs after each throw, so they do not pile up over forty rounds.
        for (GameObject* g : Flying(pool)) pool->PutBackInPool(g);
    }
    EXPECT_EQ(previous, 8);
}

TEST(ThrowingObject, StandsForTheAttackAndChasesStraightAfterIt) {
    HeadlessWorld w(0.05f);
    PlayerStandIn links;
    MakePlayer(w, {0, 0, 30});
    MakeEnemyPool(w, 4);
    ThrowingObject* thrower = MakeThrower(w, {0, 0, 0});
    // Replaces the long interval from MakeThrower before the first step, so here the zombie
    // attacks by itself.
    thrower->attackRate = 1.0f;
    BaseZombieController* walker = thrower->zombieController.Get();
    // Chasing is off before the attack, so finding it on afterwards shows that the attack turns it
    // on and does not restore the earlier state.
    walker->SetIsChasingPlayer(false);  // standing, say frozen
    w.Step(1);
    EXPECT_EQ(thrower->AttackTime(), 0.0f) << "no attack clip: a hold of a single frame";
    // About 1.05 seconds in, the interval of 1 second has just passed and the zombie is in its
    // attack.
    w.StepSeconds(1.0f);
    EXPECT_FALSE(walker->IsChasingPlayer()) << "stopped to throw";
    w.Step(2);
    EXPECT_TRUE(walker->IsChasingPlayer()) << "after an attack it chases straight at the player";
}

// ------------------------------------------------------------------ authored content

class AuthoredVariants : public ::testing::Test {
protected:
    // Loaded assets outlive a single world, so they are dropped before and after each test.
    // Otherwise a record edited by one test could be seen by the next, or a cached one could hide
    // the edit.
    void SetUp() override { DataAssets::UnloadAllForTests(); }
    void TearDown() override { DataAssets::UnloadAllForTests(); }
};

// A bad trait number in a record or prefab stops the load naming the file, the path and
// the field, and the game with status 2.
TEST_F(AuthoredVariants, ABadTraitNumberIsRefusedAtLoad) {
    struct Case {
        const char* what;
        const char* file;
        // The text in from must stand in the shipped record exactly as written, spaces included;
        // when a record is retuned, change it here too.
        std::string from, to;
        const char* kind;
        const char* field;
    };
    const Case cases[] = {
        {"a sprint of no pace", "data/zombies/Sprinter.json", "\"fastRunningSpeedMultiplier\": 2.2",
         "\"fastRunningSpeedMultiplier\": 0", "zombies/Sprinter", "fastRunningSpeedMultiplier"},
        {"a backwards sprint", "data/zombies/Sprinter.json", "\"fastRunningSpeedMultiplier\": 2.2",
         "\"fastRunningSpeedMultiplier\": -1.5", "zombies/Sprinter", "fastRunningSpeedMultiplier"},
        {"a circle with no room to draw", "data/zombies/Pitcher.json", "\"bulletSpeed\": 520",
         "\"bulletSpeed\": 520, \"randomizeNova\": true, \"novaBullets\": 8, \"maxNovaBullets\": 5", "zombies/Pitcher",
         "maxNovaBullets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases edit different copies of the assets, so what the previous case loaded has to
        // go first.
        DataAssets::UnloadAllForTests();
        HeadlessWorld w;
        TestAssets assets;
        // The edit is made to a copy, and the shipped records stay as they are.
        assets.CopyGameAssets();
        std::string text = ReadText(assets.Root() + "/" + c.file);
        size_t at = text.find(c.from);
        // Without this a record that no longer held the text would be written back unchanged, and
        // the test would report the wrong cause.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        assets.Write(c.file, text);
        try {
            w.GetWorld().GetSystem<PrefabLibrary>().Get(c.kind);
            // Reached only when Get does not throw.
            ADD_FAILURE() << "the bad number was taken";
        } catch (const AssetError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
        }
        std::string data = gn::test::MakeTempDir("gravenight-variants");
        // The same edited assets are given to the real game binary, to show that the error also
        // reaches the user: the message on the error stream and status 2 on exit. Data and
        // settings go to a temporary folder.
        auto r = gn::test::RunProcess({GN_BINARY, "--headless", "--scene", "Main", "--frames", "5", "--assets-dir",
                                       assets.Root(), "--data-dir", data, "--config-dir", data});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.field), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.file), std::string::npos) << r.err;
        std::filesystem::remove_all(data);
    }
}

TEST_F(AuthoredVariants, EveryVariantWearsItsTraitAndTheBossItsSkillsSwitchedOff) {
    HeadlessWorld w;
    auto& prefabs = w.GetWorld().GetSystem<PrefabLibrary>();
    struct Case {
        const char* kind;
        const TypeInfo* trait;
    };
    const Case cases[] = {{"zombies/Sprinter", &FastRunningZombie::StaticType()},
                          {"zombies/Bloater", &ExplodingZombie::StaticType()},
                          {"zombies/Mender", &HealingZombieController::StaticType()},
                          {"zombies/Caller", &SpawnFamiliars::StaticType()},
                          {"zombies/Blinker", &Teleport::StaticType()},
                          {"zombies/Hauler", &SpawnObject::StaticType()},
                          {"zombies/Pitcher", &ThrowingObject::StaticType()}};
    // The prefabs are inspected as loaded, without making copies, so these are the authored values
    // before any component has run.
    for (const Case& c : cases) {
        GameObject* kind = prefabs.Get(c.kind);
        ASSERT_NE(kind, nullptr) << c.kind;
        std::vector<Component*> found;
        kind->GetComponentsInChildren(*c.trait, true, found);
        // Exactly one, so a trait that is missing fails and so does one placed on both the root
        // and a child.
        ASSERT_EQ(found.size(), 1u) << c.kind;
        EXPECT_TRUE(static_cast<Behaviour*>(found[0])->Enabled()) << c.kind;
    }
    GameObject* exploder = prefabs.Get("zombies/Bloater");
    auto* burst = exploder->GetComponent<ExplodingZombie>()->explosionParticles.Get();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->GetGameObject()->Tag(), "ZombieExplosion");
    GameObject* boss = prefabs.Get("zombies/Boss");
    auto* controller = boss->GetComponent<BossController>();
    ASSERT_GE(controller->availableSkills.size(), 6u);
    // Types are told apart by the address of their TypeInfo, so several skills of one type count
    // once.
    std::set<const TypeInfo*> kinds;
    for (auto& skill : controller->availableSkills) {
        ASSERT_TRUE(skill);
        EXPECT_FALSE(skill->Enabled()) << skill->GetGameObject()->Name() << " waits for the roll";
        kinds.insert(&skill->Type());
    }
    EXPECT_GE(kinds.size(), 6u) << "the skills are the variants' traits";
    // The order of the list matters. A boss may only draw skills up to the index given by the
    // number of bosses slain, so the first boss can get nothing but the skill at index 0.
    EXPECT_EQ(&controller->availableSkills[0]->Type(), &FastRunningZombie::StaticType()) << "the first boss sprints";
}

// The arena meets every variant by its fifth wave, when two bosses have fallen.
TEST_F(AuthoredVariants, EveryVariantJoinsTheArenaBeforeTheThirdBoss) {
    HeadlessWorld w;
    // Names are struck off as they turn up in the arena list, so whatever is left at the end has
    // no place there.
    std::set<std::string> variants = {"Sprinter", "Bloater", "Mender", "Caller", "Blinker", "Hauler", "Pitcher"};
    for (const ZombieKind::ArenaPlace& place : ZombieKind::ArenaList("zombies")) {
        if (!variants.count(place.kind->Name())) continue;
        EXPECT_LE(place.unlockedAfterBosses, 2) << place.kind->Name();
        // A chance of 0 would leave the kind on the list without any weight of its own in the
        // draw.
        EXPECT_GT(place.kind->SpawnChance(), 0) << place.kind->Name();
        variants.erase(place.kind->Name());
    }
    EXPECT_TRUE(variants.empty()) << "every variant has a kind in the arena";
}

// The shipped boss rolls its skills: the first of a game only sprints; later ones draw
// one to three of those opened so far, and every drawn skill runs.
TEST_F(AuthoredVariants, TheBossRollsItsSkillsFromThoseOpenedSoFar) {
    struct Case {
        int slain, minCount, maxCount;
    };
    // With 0 slain only index 0 is open and exactly one skill must be on. With 2 slain the draw is
    // from indices 0 to 2, and 9 slain still gives no more than three skills.
    for (const Case& c : {Case{0, 1, 1}, Case{2, 1, 3}, Case{9, 1, 3}}) {
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            HeadlessWorld w;
            PlayerStandIn links;
            ArenaInstalled arena;
            // The slain count and the seed are both set before the boss is made, because the
            // skills are checked right after Instantiate, without a step in between.
            arena.arena->slain = c.slain;
            Random::InitState(seed);
            MakePlayer(w, {0, 0, 30});
            GameObject* boss = Instantiate(w.GetWorld().GetSystem<PrefabLibrary>().Get("zombies/Boss"), Vector3(0),
                                           Quat::identity);
            auto* controller = boss->GetComponent<BossController>();
            // A highest of -1 means that no skill is on, which the lower limit on the count then
            // reports.
            int on = 0, highest = -1;
            for (size_t i = 0; i < controller->availableSkills.size(); ++i)
                if (controller->availableSkills[i]->Enabled()) ++on, highest = static_cast<int>(i);
            EXPECT_GE(on, c.minCount) << c.slain << " slain, seed " << seed;
            EXPECT_LE(on, c.maxCount) << c.slain << " slain, seed " << seed;
            // The skill at index i opens once i bosses have fallen, so no enabled index may exceed
            // the slain count.
            EXPECT_LE(highest, c.slain);
            // Long enough for a thrown fan: the worn body's attack reaches the boss's root.
            w.StepSeconds(5.0f);
            // An attack event that reached nobody would leave only this text in the log, so the
            // log is what gets checked.
            EXPECT_FALSE(w.GetLog().ContainsSubstring("no receiver"));
        }
    }
}

}  // namespace
}  // namespace gn::game
