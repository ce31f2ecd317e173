// The adventure map's special zombies: throwers and exploders rise in the places away
// from the road only from the third night on, never on the road to town, and once they
// come they work there (a thrower has globs to throw).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/adventure/RPGameController.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/RPGPlayerData.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/PooledObjects.h"
#include "game/player/Player.h"
#include "game/spawning/ZombieSpawner.h"
#include "game/zombies/ExplodingZombie.h"
#include "game/zombies/ThrowingObject.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// Sorts zombies into three kinds by the components they carry, then checks which kinds a spawner
// offers for a night and which ones really rise. The first test asks the spawners for their lists
// by night number, so the game's own night does not matter to it. The other two first set the
// nights passed, on the controller and the player's record alike, and then let the graveyard
// spawn. The fixture loads the scene anew for each test and puts back the game mode, a static that
// outlives the world.
enum class Kind { Plain, Thrower, Exploder };

Kind KindOf(GameObject* zombie) {
    if (zombie->GetComponentInChildren<ThrowingObject>(true)) return Kind::Thrower;
    if (zombie->GetComponentInChildren<ExplodingZombie>(true)) return Kind::Exploder;
    return Kind::Plain;
}

// Duplicates fall away in the set, so it tells which kinds can rise, not how often: five plain
// zombies and one thrower give two kinds. More than one kind therefore means at least one special.
std::set<Kind> KindsOn(const ZombieSpawner* area, int night) {
    std::set<Kind> kinds;
    for (GameObject* z : area->KindsForNight(night)) kinds.insert(KindOf(z));
    return kinds;
}

class SpecialZombies : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalVariables::GameMode = GameMode::Adventure;
        w.LoadScene("SA_Demo");
        w.Step(3);
    }
    void TearDown() override { GlobalVariables::GameMode = GameMode::Arena; }
    ZombieSpawner* Area(const std::string& name) {
        for (ZombieSpawner* a : FindObjectsOfType<ZombieSpawner>())
            if (a->GetGameObject()->Name() == name) return a;
        return nullptr;
    }
    HeadlessWorld w;
};

TEST_F(SpecialZombies, OnlyPlainZombiesRiseAnywhereOnTheFirstTwoNights) {
    std::vector<ZombieSpawner*> areas = FindObjectsOfType<ZombieSpawner>();
    // Without enough areas the loop below would pass having checked little or nothing.
    ASSERT_GT(areas.size(), 8u);
    int withSpecialsOnNightThree = 0;
    for (ZombieSpawner* area : areas) {
        SCOPED_TRACE(area->GetGameObject()->Name());
        // The sets must match exactly, so an area that offers nothing on these nights fails as
        // well.
        for (int night : {1, 2}) EXPECT_EQ(KindsOn(area, night), std::set<Kind>{Kind::Plain}) << "night " << night;
        if (KindsOn(area, 3).size() > 1) ++withSpecialsOnNightThree;
    }
    EXPECT_GE(withSpecialsOnNightThree, 8) << "the far places get their specials on the third night";
    for (const char* road : {"RoadNorth", "RoadBend"}) {
        ZombieSpawner* area = Area(road);
        ASSERT_NE(area, nullptr) << road;
        EXPECT_EQ(KindsOn(area, 14), std::set<Kind>{Kind::Plain}) << "the road to town stays light";
    }
    ZombieSpawner* graveyard = Area("Graveyard");
    ASSERT_NE(graveyard, nullptr);
    EXPECT_EQ(KindsOn(graveyard, 3), (std::set<Kind>{Kind::Plain, Kind::Thrower, Kind::Exploder}));
}

TEST_F(SpecialZombies, OnTheThirdNightTheGraveyardRaisesThrowersThatHaveSomethingToThrow) {
    // Two nights behind, as the record holds them from the save at the end of the second.
    ASSERT_NE(RPGameController::Instance(), nullptr);
    ASSERT_NE(RPGPlayerData::LoadedForScene(), nullptr);
    RPGameController::Instance()->SetNightsPassed(2);
    RPGPlayerData::LoadedForScene()->SetNightsPassed(2);
    ZombieSpawner* graveyard = Area("Graveyard");
    ASSERT_NE(graveyard, nullptr);
    // Far above the 60 tries below, so a limit on the zombies alive cannot end the sampling early.
    graveyard->maxZombieAmount = 1000;
    std::set<Kind> seen;
    GameObject* thrower = nullptr;
    // The kinds come at random, so this draws until all three have been seen or 60 tries are used.
    // A spawn that gives null costs a try and nothing more.
    for (int i = 0; i < 60 && seen.size() < 3; ++i) {
        GameObject* z = graveyard->SpawnRandomZombie();
        if (!z) continue;
        seen.insert(KindOf(z));
        if (!thrower && KindOf(z) == Kind::Thrower) thrower = z;
    }
    EXPECT_EQ(seen, (std::set<Kind>{Kind::Plain, Kind::Thrower, Kind::Exploder}));
    ASSERT_NE(thrower, nullptr);
    ObjectPool* globs = PooledObjects::Instance() ? PooledObjects::Instance()->EnemyBullets() : nullptr;
    ASSERT_NE(globs, nullptr) << "the map has no pool of thrown globs";
    size_t before = globs->QueuedCount();
    thrower->GetComponentInChildren<ThrowingObject>(true)->ShootSingleProjectile();
    // With 10 globs queued before the throw, 9 must be left. The one is added on the left because
    // the counts are unsigned, and taking it from an empty pool's 0 would wrap round.
    EXPECT_EQ(globs->QueuedCount() + 1, before) << "the throw took a glob from the pool";
    w.Step(5);
    for (const std::string& line : w.GetLog().Lines()) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

// A third night's walk into the graveyard: everything that rises there, specials too,
// hunts the player without a warning or an error.
TEST_F(SpecialZombies, AThirdNightInTheGraveyardRunsCleanly) {
    RPGameController::Instance()->SetNightsPassed(2);
    RPGPlayerData::LoadedForScene()->SetNightsPassed(2);
    w.StepSeconds(3.0f);  // the night's start brings the player to the base
    auto* agent = Player::Instance()->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    // The warp has to follow the three seconds above, or the move to the base would undo it.
    ASSERT_TRUE(agent->Warp({-145, 1.2f, -60}));
    ZombieSpawner* graveyard = Area("Graveyard");
    ASSERT_NE(graveyard, nullptr);
    // A delay of 0.3 leaves room for dozens of spawns in the 15 seconds, of which three must still
    // be listed at the end.
    graveyard->spawnDelay = 0.3f;
    w.StepSeconds(15.0f);
    EXPECT_GE(graveyard->CurrentlySpawnedZombies().size(), 3u);
    for (const std::string& line : w.GetLog().Lines()) {
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace gn::game
