#include <gtest/gtest.h>

#include "game/zombies/ZombieTestKit.h"
#include "platform/physics/Collision.h"

namespace gn::game {
namespace {

using test::BuildZombie;
using test::MakeDamagePool;
using test::MakeZombie;
using test::PlayerStandIn;
using test::ZombieLook;
using gn::test::HeadlessWorld;

// Tallies a zombie's events. The handlers hold this object's address, so it has to stay where it
// was constructed and be alive whenever the zombie is hit.
struct Counters {
    int deaths = 0, damaged = 0, burned = 0, frozen = 0;
    explicit Counters(ZombieHealth* h) {
        h->OnZombieDeath.Subscribe([this](GameObject*) { ++deaths; });
        h->OnZombieReceivedDamage.Subscribe([this] { ++damaged; });
        h->OnZombieBurned.Subscribe([this] { ++burned; });
        h->OnZombieFrozen.Subscribe([this] { ++frozen; });
    }
};

// Makes an object whose only relevant property is its tag, which is what the zombie's collision
// handlers go by.
GameObject* Tagged(HeadlessWorld& w, const std::string& tag) {
    GameObject* g = w.Create(tag);
    g->SetTag(tag);
    return g;
}

// Calls the handler directly with only the other object filled in, so no physics step is needed
// and the same bullet can hit any number of times.
void HitWithBullet(ZombieHealth* h, GameObject* bullet) {
    Collision c;
    c.gameObject = bullet;
    h->OnCollisionEnter(c);
}

enum class Source { Bullet, Flame, Melee, Trap };

// One row of the source table. The number shown is the final damage after a critical, not the
// health actually lost before reaching zero.
struct DamageCase {
    const char* name;
    Source source;
    bool adventureCritical;  // adventure with luck 100: every hit doubles
    int expectedHealth;      // of 10
    int expectedNumber;
    int expectedBurned;
};

class DamageSources : public ::testing::TestWithParam<DamageCase> {};

// Sends one hit from the given source into a zombie with 10 points, then compares health, events
// and the number shown. The rows with a critical use luck 100, which makes the doubling certain
// and the results exact.
TEST_P(DamageSources, EachSourceHurtsThroughProcessDamage) {
    const DamageCase& c = GetParam();
    HeadlessWorld w;
    PlayerStandIn player;
    player.gunDamage = 3;
    if (c.adventureCritical) {
        GlobalVariables::GameMode = GameMode::Adventure;
        player.luck = 100;
    }
    // Two numbers are queued, so exactly one left in the queue after the hit means that exactly
    // one was taken.
    ObjectPool* pool = MakeDamagePool(w, 2);
    GameObject* z = MakeZombie(w, {0, 0, 0}, {.healthPoints = 10});
    auto* health = z->GetComponent<ZombieHealth>();
    Counters events(health);
    w.Step();
    switch (c.source) {
        case Source::Bullet: HitWithBullet(health, Tagged(w, GlobalVariables::MinigunBulletTag)); break;
        case Source::Flame: health->OnParticleCollision(Tagged(w, GlobalVariables::FlameThrowerFlame)); break;
        case Source::Melee: health->ProcessDamage(4); break;  // the blade's BulletDamage
        // A trap deals whatever health is left, here 10, which kills without a critical.
        case Source::Trap: health->ProcessDamage(health->HealthPoints()); break;
    }
    EXPECT_EQ(health->HealthPoints(), c.expectedHealth);
    EXPECT_EQ(events.damaged, 1);
    EXPECT_EQ(events.burned, c.expectedBurned);
    // Health may fall below zero, so a death is expected at zero or less.
    EXPECT_EQ(events.deaths, c.expectedHealth <= 0 ? 1 : 0);
    // One number went out of the pool showing the final damage.
    ASSERT_EQ(pool->QueuedCount(), 1u);
    GameObject* shown = nullptr;
    // Queued numbers are inactive, so the active child is the one on show.
    for (Transform* t : pool->GetTransform()->Children())
        if (t->GetGameObject()->ActiveSelf()) shown = t->GetGameObject();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponent<TextMesh>()->text, std::to_string(c.expectedNumber));
}

// A bullet does the gun's 3, or 6 as a critical, leaving 10 - 6 = 4. A flame does 1 whatever the
// gun's damage, and is the only source here that burns. The critical trap doubles 10 to 20 and
// leaves -10, as health is not clamped at zero.
INSTANTIATE_TEST_SUITE_P(
    Zombie, DamageSources,
    ::testing::Values(DamageCase{"Bullet", Source::Bullet, false, 7, 3, 0},
                      DamageCase{"BulletCritical", Source::Bullet, true, 4, 6, 0},
                      DamageCase{"Flame", Source::Flame, false, 9, 1, 1},
                      DamageCase{"FlameCritical", Source::Flame, true, 8, 2, 1},
                      DamageCase{"Melee", Source::Melee, false, 6, 4, 0},
                      DamageCase{"MeleeCritical", Source::Melee, true, 2, 8, 0},
                      DamageCase{"Trap", Source::Trap, false, 0, 10, 0},
                      // A critical trap shows twice the health that was left.
                      DamageCase{"TrapCritical", Source::Trap, true, -10, 20, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives each handler an object with a tag it does not answer to. The gun's damage is set to 3, so
// a bullet wrongly accepted would show in the health.
TEST(ZombieHealth, OtherTagsDoNoDamage) {
    HeadlessWorld w;
    PlayerStandIn player;
    player.gunDamage = 3;
    auto* health = MakeZombie(w, {0, 0, 0}, {.healthPoints = 10})->GetComponent<ZombieHealth>();
    HitWithBullet(health, Tagged(w, "Untagged"));
    health->OnParticleCollision(Tagged(w, "ZombieExplosion"));
    EXPECT_EQ(health->HealthPoints(), 10);
}

// The first hit takes 5 - 5 = 0 and kills. The second must leave no trace: health stays at 0
// rather than -5, there is no second death, and the pool of 3 has given out a single number.
TEST(ZombieHealth, ExactKillThenASecondHitInTheSameFrameDoesNothing) {
    HeadlessWorld w;
    PlayerStandIn player;
    ObjectPool* pool = MakeDamagePool(w, 3);
    auto* health = MakeZombie(w, {0, 0, 0}, {.healthPoints = 5})->GetComponent<ZombieHealth>();
    Counters events(health);
    w.Step();
    health->ProcessDamage(5);
    health->ProcessDamage(5);
    EXPECT_EQ(health->HealthPoints(), 0);
    EXPECT_FALSE(health->IsAlive());
    EXPECT_EQ(events.deaths, 1);
    EXPECT_EQ(events.damaged, 1);
    EXPECT_EQ(pool->QueuedCount(), 2u) << "one number only";
    EXPECT_FALSE(health->zombieCollider->Enabled()) << "the corpse takes no more hits";
}

// Luck of 100 must not matter in the arena, where no hit may be critical. In the adventure even
// luck 0 leaves a small chance: the accepted band of 60 to 140 in 10100 hits is centred on 100,
// about one in a hundred. At luck 100 every hit has to be critical.
TEST(ZombieHealth, CriticalHitsFollowTheModeAndLuck) {
    struct Case {
        GameMode mode;
        int luck;
        int minCritical, maxCritical;  // of 10100 hits
    };
    for (const Case& c : {Case{GameMode::Arena, 100, 0, 0}, Case{GameMode::Adventure, 0, 60, 140},
                          Case{GameMode::Adventure, 100, 10100, 10100}}) {
        HeadlessWorld w;
        PlayerStandIn player;
        Random::InitState(7);
        GlobalVariables::GameMode = c.mode;
        player.luck = c.luck;
        // Enough health to outlast the test: even 10100 critical hits take only 20200.
        auto* health = MakeZombie(w, {0, 0, 0}, {.healthPoints = 1000000})->GetComponent<ZombieHealth>();
        int criticals = 0;
        for (int i = 0; i < 10100; ++i) {
            int before = health->HealthPoints();
            health->ProcessDamage(1);
            // Adds one when a hit of 1 took 2 points; the comparison is evaluated before the
            // addition.
            criticals += before - health->HealthPoints() == 2;
        }
        EXPECT_GE(criticals, c.minCritical) << "luck " << c.luck;
        EXPECT_LE(criticals, c.maxCritical) << "luck " << c.luck;
    }
}

// Chances of 0 and 100 give exact counts. A chance of 30 over 1000 hits should give about 300 of
// each effect, with 240 to 360 accepted. The last row has 1 health point and one hit, so both
// effects must be raised by the very hit that kills.
TEST(ZombieHealth, BulletEffectsAreRolledOneByOneAndStillApplyOnTheKillingHit) {
    struct Case {
        float chance;
        int hp;
        int hits;
        int minEach, maxEach;
    };
    for (const Case& c : {Case{0, 1000, 200, 0, 0}, Case{100, 1000, 200, 200, 200}, Case{30, 1000, 1000, 240, 360},
                          Case{100, 1, 1, 1, 1}}) {
        HeadlessWorld w;
        PlayerStandIn player;
        Random::InitState(3);
        player.bullet.effects = {OnHitEffects::Freeze, OnHitEffects::Burn};
        player.bullet.chanceForAdditionalEffect = c.chance;
        auto* health = MakeZombie(w, {0, 0, 0}, {.healthPoints = c.hp})->GetComponent<ZombieHealth>();
        Counters events(health);
        GameObject* bullet = Tagged(w, GlobalVariables::MinigunBulletTag);
        for (int i = 0; i < c.hits; ++i) HitWithBullet(health, bullet);
        EXPECT_GE(events.frozen, c.minEach) << c.chance;
        EXPECT_LE(events.frozen, c.maxEach) << c.chance;
        EXPECT_GE(events.burned, c.minEach) << c.chance;
        EXPECT_LE(events.burned, c.maxEach) << c.chance;
        // One roll shared by both effects would give equal counts. Separate rolls could also tie
        // by chance, so this check relies on the fixed seed.
        if (c.chance == 30) {
            EXPECT_NE(events.frozen, events.burned) << "each effect has its own roll";
        }
    }
}

// The pool starts with one number and two hits need two at once, so it has to make another. Both
// must return to the queue, which leaves it at 2 and not at its starting size.
TEST(ZombieHealth, DamageNumbersComeFromThePoolAndGoBack) {
    HeadlessWorld w;
    PlayerStandIn player;
    ObjectPool* pool = MakeDamagePool(w, 1);
    GameObject* z = MakeZombie(w, {2, 0, 3}, {.healthPoints = 10});
    auto* health = z->GetComponent<ZombieHealth>();
    w.Step();
    health->ProcessDamage(2);
    health->ProcessDamage(3);  // the pool grows by one
    std::vector<DamageIndicatorController*> shown;
    for (Transform* t : pool->GetTransform()->Children())
        if (t->GetGameObject()->ActiveSelf()) shown.push_back(t->GetGameObject()->GetComponent<DamageIndicatorController>());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(pool->QueuedCount(), 0u);
    for (auto* number : shown) {
        // The zombie stands at (2, 0, 3), so the number appears 4 units above its root.
        Vector3 p = number->GetTransform()->Position();
        EXPECT_FLOAT_EQ(p.x, 2.0f);
        EXPECT_FLOAT_EQ(p.y, 4.0f);
        EXPECT_FLOAT_EQ(p.z, 3.0f);
        number->GoBackToPool();
    }
    EXPECT_EQ(pool->QueuedCount(), 2u);
    EXPECT_EQ(w.GetLog().Count("BACK IN POOL"), 2u);
}

// No damage pool is made in this world, so there is nowhere to take a number from. The hit must
// still bring 3 down to 2.
TEST(ZombieHealth, WithoutAPoolHitsStillCount) {
    HeadlessWorld w;
    PlayerStandIn player;
    auto* health = MakeZombie(w, {0, 0, 0}, {.healthPoints = 3})->GetComponent<ZombieHealth>();
    health->ProcessDamage(1);
    EXPECT_EQ(health->HealthPoints(), 2);
}

// The maximum is taken once, from the health the zombie has when it is enabled. Raising the health
// to 9 afterwards leaves it at 7, so code that scales health later must not expect the maximum to
// follow.
TEST(ZombieHealth, EnablingFixesTheMaximumFromTheCurrentHealth) {
    HeadlessWorld w;
    GameObject* g = w.Create("Zombie");
    BuildZombie(g, {.healthPoints = 7});
    auto* health = g->GetComponent<ZombieHealth>();
    EXPECT_EQ(health->MaxHealthPoints(), 7);
    health->SetHealthPoints(9);  // as a spawner's scaling does
    EXPECT_EQ(health->MaxHealthPoints(), 7);
}

// The body sinks by a fixed 0.01 per frame, so the 5 units take 500 frames. After 250 of them it
// is at -2.5, and the event has not been raised yet. The limit of 260 covers the other 250 frames
// with a little to spare.
TEST(ZombieDeath, LiesTenSecondsThenSinksFiveUnitsAndIsDestroyed) {
    HeadlessWorld w(1.0f / 50.0f);
    PlayerStandIn player;
    GameObject* z = MakeZombie(w, {0, 0, 0}, {.healthPoints = 1});
    Ref<GameObject> zombie(z);
    int sunk = 0;
    z->GetComponent<ZombieAnimatorController>()->OnZombieSuckedUnderground.Subscribe([&] { ++sunk; });
    w.Step();
    z->GetComponent<ZombieHealth>()->ProcessDamage(1);
    w.StepSeconds(9.9f);
    EXPECT_FLOAT_EQ(z->GetTransform()->Position().y, 0.0f) << "still lying";
    // 500 frames of 0.01 after the wait.
    w.StepSeconds(0.1f);
    w.Step(250);
    ASSERT_TRUE(zombie);
    EXPECT_NEAR(z->GetTransform()->Position().y, -2.5f, 0.05f);
    EXPECT_EQ(sunk, 0);
    ASSERT_TRUE(w.StepUntil([&] { return !zombie; }, 260));
    EXPECT_EQ(sunk, 1);
}

// Calls the animator directly, so no despawner is needed. Sinking 0.1 a frame covers 5 units in
// about 50 frames. After 25 frames the body is one extra 0.1 lower than 25 * 0.1: 1 - 2.5 - 0.1 =
// -1.6. The tolerance of 0.05 is less than one frame's sinking, so a frame more or less fails the
// test.
TEST(ZombieDeath, DespawningSinksTenTimesFasterWithoutDying) {
    HeadlessWorld w;
    PlayerStandIn player;
    GameObject* z = MakeZombie(w, {0, 1, 0}, {.healthPoints = 4});
    Ref<GameObject> zombie(z);
    auto* health = z->GetComponent<ZombieHealth>();
    Counters events(health);
    w.Step();
    z->GetComponent<ZombieAnimatorController>()->DespawnZombie();
    w.Step(25);
    EXPECT_NEAR(z->GetTransform()->Position().y, 1.0f - 2.5f - 0.1f, 0.05f);
    ASSERT_TRUE(w.StepUntil([&] { return !zombie; }, 30));
    EXPECT_EQ(events.deaths, 0);
}

}  // namespace
}  // namespace gn::game
