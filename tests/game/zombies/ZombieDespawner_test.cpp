// Zombies left far behind in the adventure sink away alive; in the arena never. A
// despawning zombie takes no more hits (so no second payout), and a despawner switched
// off stops checking.
#include <gtest/gtest.h>

#include "game/zombies/ZombieDespawnerController.h"
#include "game/zombies/ZombieTestKit.h"

namespace gn::game {
namespace {

using test::MakePlayer;
using test::MakeZombie;
using test::PlayerStandIn;
using test::ZombieLook;
using gn::test::HeadlessWorld;

constexpr float kRange = 20.0f;

// Counts the events of one zombie. The handlers capture this object's address, so a Watch must not
// be copied or moved, and it must be alive whenever the zombie raises one of these events.
struct Watch {
    int deaths = 0, despawns = 0, damaged = 0;
    GameObject* despawned = nullptr;
    explicit Watch(ZombieHealth* h) {
        h->OnZombieDeath.Subscribe([this](GameObject*) { ++deaths; });
        h->OnZombieDespawned.Subscribe([this](GameObject* z) {
            ++despawns;
            despawned = z;
        });
        h->OnZombieReceivedDamage.Subscribe([this] { ++damaged; });
    }
};

// A zombie standing still at `at` with a despawner; the player stands at the origin.
ZombieDespawnerController* StandingZombie(HeadlessWorld& w, const Vector3& at, GameObject** zombie = nullptr) {
    // The player at the origin makes the zombie's position its distance, and a speed of 0 keeps
    // that distance fixed however long the test runs.
    MakePlayer(w, {0, 0, 0});
    GameObject* z = MakeZombie(w, at, {.healthPoints = 3, .speed = 0.0f});
    // The despawner decides on being enabled whether to check at all, so its links and range are
    // set while the zombie is off.
    z->SetActive(false);
    auto* d = z->AddComponent<ZombieDespawnerController>();
    d->animator = Ref<ZombieAnimatorController>(z->GetComponent<ZombieAnimatorController>());
    d->baseController = Ref<BaseZombieController>(z->GetComponent<BaseZombieController>());
    d->zombieHealth = Ref<ZombieHealth>(z->GetComponent<ZombieHealth>());
    d->maxRange = kRange;
    z->SetActive(true);
    if (zombie) *zombie = z;
    return d;
}

// One row of the range test: the mode, the distance from the player and whether the zombie should
// be gone after the first check.
struct RangeCase {
    const char* name;
    GameMode mode;
    float distance;
    bool despawned;
};

class DespawnRange : public ::testing::TestWithParam<RangeCase> {};

// Steps to 1.9 s and then to 2.2 s, on either side of the first check at 2 s. Nothing may happen
// before it, even to a zombie far out of range. In the arena the component disables itself, so the
// distance does not count there.
TEST_P(DespawnRange, OnlyAdventureZombiesAtOrBeyondTheRangeGo) {
    const RangeCase& c = GetParam();
    HeadlessWorld w;
    PlayerStandIn player;
    GlobalVariables::GameMode = c.mode;
    GameObject* z = nullptr;
    ZombieDespawnerController* d = StandingZombie(w, {c.distance, 0, 0}, &z);
    Watch watch(z->GetComponent<ZombieHealth>());
    EXPECT_EQ(d->Enabled(), c.mode == GameMode::Adventure) << "the arena's despawner switches itself off";
    w.StepSeconds(1.9f);
    EXPECT_EQ(watch.despawns, 0) << "the first check comes after 2 s";
    w.StepSeconds(0.3f);
    EXPECT_EQ(watch.despawns, c.despawned ? 1 : 0);
    EXPECT_EQ(watch.deaths, 0) << "a despawned zombie does not die";
    if (c.despawned) {
        EXPECT_EQ(watch.despawned, z) << "raised with the zombie's root";
        // The Ref turns false when its object is destroyed, whereas the raw pointer z would dangle
        // after the steps below.
        Ref<GameObject> zombie(z);
        w.StepSeconds(2.0f);
        EXPECT_FALSE(zombie) << "sunk and destroyed";
    }
}

// The limit is inclusive: 19.5 stays and exactly 20 goes. The arena case stands at 200, ten times
// the range, to show that the mode decides. The last argument turns the row's name into the test's
// name, so names may hold only letters, digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(
    ByModeAndDistance, DespawnRange,
    ::testing::Values(RangeCase{"AdventureNear", GameMode::Adventure, kRange - 0.5f, false},
                      RangeCase{"AdventureExactlyAtTheRange", GameMode::Adventure, kRange, true},
                      RangeCase{"AdventureFar", GameMode::Adventure, kRange * 3, true},
                      RangeCase{"ArenaNeverDespawnsHoweverFar", GameMode::Arena, kRange * 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

// At distance 5 the range check would leave the zombie alone, so the despawn comes only from the
// direct call. A hit of 100 on 3 points would kill if it counted. The second call must not raise
// the event again, as listeners would then handle the same zombie twice.
TEST(ZombieDespawner, ADespawningZombieCanNoLongerBeShotToDeath) {
    HeadlessWorld w;
    PlayerStandIn player;
    GlobalVariables::GameMode = GameMode::Adventure;
    GameObject* z = nullptr;
    ZombieDespawnerController* d = StandingZombie(w, {5, 0, 0}, &z);
    auto* health = z->GetComponent<ZombieHealth>();
    Watch watch(health);
    d->DespawnZombie();
    EXPECT_TRUE(health->IsDespawning());
    EXPECT_FALSE(health->zombieCollider->Enabled()) << "the body is off from the start of the despawn";
    health->ProcessDamage(100);
    EXPECT_EQ(health->HealthPoints(), 3) << "the hit is ignored";
    EXPECT_EQ(watch.deaths, 0);
    EXPECT_EQ(watch.damaged, 0);
    d->DespawnZombie();
    EXPECT_EQ(watch.despawns, 1) << "despawned once";
    EXPECT_FALSE(z->GetComponent<BaseZombieController>()->CanAct());
    EXPECT_FALSE(z->GetComponent<BaseZombieController>()->IsChasingPlayer());
}

// The zombie stands at twice the range, so any check that runs would despawn it. Six seconds
// covers several 2 s periods while switched off, and 2.2 s after switching on is enough for one
// check.
TEST(ZombieDespawner, ASwitchedOffDespawnerStopsChecking) {
    HeadlessWorld w;
    PlayerStandIn player;
    GlobalVariables::GameMode = GameMode::Adventure;
    GameObject* z = nullptr;
    ZombieDespawnerController* d = StandingZombie(w, {kRange * 2, 0, 0}, &z);
    Watch watch(z->GetComponent<ZombieHealth>());
    w.Step();
    EXPECT_TRUE(d->IsChecking());
    // The raid's zombies must reach the base however far they start.
    d->SetEnabled(false);
    EXPECT_FALSE(d->IsChecking());
    w.StepSeconds(6.0f);
    EXPECT_EQ(watch.despawns, 0);
    // Switched back on, it checks again.
    d->SetEnabled(true);
    w.StepSeconds(2.2f);
    EXPECT_EQ(watch.despawns, 1);
}

// The hit of 3 takes exactly the health that StandingZombie gives. The 2.5 s wait passes the time
// of the first check, which would have despawned a living zombie at this distance. A corpse lies
// for ten seconds before it sinks, so the component can still be asked at the end.
TEST(ZombieDespawner, AZombieThatDiedIsNeverDespawned) {
    HeadlessWorld w;
    PlayerStandIn player;
    GlobalVariables::GameMode = GameMode::Adventure;
    GameObject* z = nullptr;
    ZombieDespawnerController* d = StandingZombie(w, {kRange * 2, 0, 0}, &z);
    Watch watch(z->GetComponent<ZombieHealth>());
    w.Step();
    z->GetComponent<ZombieHealth>()->ProcessDamage(3);
    w.StepSeconds(2.5f);
    EXPECT_EQ(watch.deaths, 1);
    EXPECT_EQ(watch.despawns, 0);
    EXPECT_FALSE(d->IsChecking()) << "the check ends with the zombie's life";
}

}  // namespace
}  // namespace gn::game
