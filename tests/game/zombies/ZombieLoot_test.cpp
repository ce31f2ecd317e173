// What a dying zombie drops: which tables roll in which mode and for champions, the
// chances, where the drops land, and drops moved out of walls and closed rooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "game/zombies/ZombieLootController.h"
#include "game/zombies/ZombieTestKit.h"
#include "platform/core/Registration.h"
#include "platform/navigation/NavMesh.h"

namespace gn::game {

// A loot object that only remembers what the dropper told it.
class LootStandIn : public Behaviour, public ILootedItem {
    GN_COMPONENT(LootStandIn, Behaviour)
public:
    static void Fields(FieldList&) {}
    LootType GetType() const override { return type; }
    void SetType(LootType value) override { type = value; }
    // Counts calls rather than storing a flag, so a second set-up of the same drop shows up as 2
    // in Dropped.
    void SetupItem() override { ++setups; }
    LootType type = LootType::Coin;
    int setups = 0;
};
GN_REGISTER(LootStandIn)

namespace {

using test::MakePlayer;
using test::MakeZombie;
using test::PlayerStandIn;
using test::ZombieLook;
using gn::test::HeadlessWorld;

// The scene's loot pool, filled with stand-ins.
ObjectPool* MakeLootPool(HeadlessWorld& w, int amount = 8) {
    // The template lives in the template scene, apart from the pool's children, so Dropped does
    // not count it as a drop.
    GameObject* t = GameObject::Create("Loot", w.GetWorld().TemplateScene());
    t->AddComponent<LootStandIn>();
    GameObject* poolObject = w.Create("LootPool");
    // Both objects are inactive while their fields are filled in, so code that runs on activation
    // finds the template, amount and loot reference already set. The holder is switched on before
    // the pool it points to.
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<ObjectPool>();
    pool->objectTemplate = Ref<GameObject>(t);
    pool->amountOfObjects = amount;
    GameObject* pools = w.Create("Pools");
    pools->SetActive(false);
    pools->AddComponent<PooledObjects>()->loot = Ref<ObjectPool>(pool);
    pools->SetActive(true);
    poolObject->SetActive(true);
    return pool;
}

// Builds a loot table from kind and chance pairs, keeping their order. Chances are in percent: 100
// is a certain drop and 0 none, which lets most tests here avoid randomness.
std::vector<LootItemWithChance> Table(std::initializer_list<std::pair<LootType, float>> lines) {
    std::vector<LootItemWithChance> out;
    for (auto [kind, chance] : lines) {
        LootItemWithChance line;
        line.SetItemType(kind);
        line.SetChanceToGet(chance);
        out.push_back(line);
    }
    return out;
}

// Adds the loot controller while the zombie is switched off, so its references are in place when
// it becomes active and starts listening for the death. The champion reference stays null when the
// zombie was made without a generator.
ZombieLootController* AddLoot(GameObject* zombie, float radius = 1.5f) {
    auto* champion = zombie->GetComponentInChildren<ChampionGenerator>();
    zombie->SetActive(false);
    auto* loot = zombie->AddComponent<ZombieLootController>();
    loot->zombieHealth = Ref<ZombieHealth>(zombie->GetComponent<ZombieHealth>());
    loot->championGenerator = Ref<ChampionGenerator>(champion);
    loot->lootRadius = radius;
    zombie->SetActive(true);
    return loot;
}

// The stand-ins lent out, by kind.
std::map<LootType, int> Dropped(ObjectPool* pool) {
    std::map<LootType, int> out;
    for (Transform* t : pool->GetTransform()->Children())
        if (t->GetGameObject()->ActiveSelf()) {
            auto* item = t->GetGameObject()->GetComponent<LootStandIn>();
            EXPECT_EQ(item->setups, 1) << "set up once per drop";
            ++out[item->GetType()];
        }
    return out;
}

// Deals exactly the health that is left, so it kills at any starting health. The drop happens
// within this call; the tests look at the pool straight afterwards without stepping the world.
void Kill(GameObject* zombie) {
    auto* health = zombie->GetComponent<ZombieHealth>();
    health->ProcessDamage(health->HealthPoints());
}

struct TableCase {
    const char* name;
    GameMode mode;
    // False leaves the controller's championGenerator null, which must count as an ordinary
    // zombie.
    bool hasGenerator;
    bool champion;
    // Compared as a whole map, so a kind that is not listed must not have dropped at all.
    std::map<LootType, int> expected;
};

class LootTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(LootTables, TheModeAndChampionshipPickTheTablesRolled) {
    const TableCase& c = GetParam();
    HeadlessWorld w;
    PlayerStandIn player;
    // The mode is a global, so each row sets it before the kill instead of relying on what an
    // earlier test left.
    GlobalVariables::GameMode = c.mode;
    ObjectPool* pool = MakeLootPool(w);
    GameObject* z = MakeZombie(w, {0, 0, 0}, {.healthPoints = 2, .champion = c.hasGenerator});
    ZombieLootController* loot = AddLoot(z);
    // The three tables share no kind and every line is certain, so the kinds that drop tell which
    // tables were rolled. An adventure champion yields Cash, Bomb and AmmoBox; Coin would betray
    // the arena table.
    loot->possibleLoot = Table({{LootType::Coin, 100}});
    loot->possibleAdventureLoot = Table({{LootType::Cash, 100}});
    loot->possibleChampionLoot = Table({{LootType::Bomb, 100}, {LootType::AmmoBox, 100}});
    if (c.champion) {
        // Stops a row that asks for a champion without a generator before the null reference is
        // used.
        ASSERT_TRUE(loot->championGenerator);
        loot->championGenerator->ChangeToChampion();
    }
    Kill(z);
    EXPECT_EQ(Dropped(pool), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ByModeAndChampion, LootTables,
    ::testing::Values(
        TableCase{"ArenaZombie", GameMode::Arena, true, false, {{LootType::Coin, 1}}},
        TableCase{"ArenaChampionRollsOnlyTheArenaTable", GameMode::Arena, true, true, {{LootType::Coin, 1}}},
        TableCase{"AdventureZombie", GameMode::Adventure, true, false, {{LootType::Cash, 1}}},
        TableCase{"AdventureChampionRollsBoth", GameMode::Adventure, true, true,
                  {{LootType::Cash, 1}, {LootType::Bomb, 1}, {LootType::AmmoBox, 1}}},
        TableCase{"NoChampionGeneratorIsNoChampion", GameMode::Adventure, false, false, {{LootType::Cash, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZombieLoot, ChancesAreRolledPerLineAgainstZeroToNinetyNine) {
    HeadlessWorld w;
    PlayerStandIn player;
    // A fixed seed makes the 4000 rounds repeat the same draws, so the tolerances below cannot
    // fail by chance from run to run.
    Random::InitState(7);
    // Four objects are enough because a round lends at most three and hands them back before the
    // next.
    ObjectPool* pool = MakeLootPool(w, 4);
    GameObject* z = MakeZombie(w, {0, 0, 0});
    ZombieLootController* loot = AddLoot(z);
    // The Bomb line is certain and the Coin line impossible, so a round drops between 1 and 3
    // items: the Bomb, plus Cash and AmmoBox when their draws succeed.
    const auto table = Table({{LootType::Coin, 0}, {LootType::Cash, 25}, {LootType::Bomb, 100}, {LootType::AmmoBox, 0.5f}});
    std::map<LootType, int> counts;
    constexpr int kDeaths = 4000;
    for (int i = 0; i < kDeaths; ++i) {
        // Rolls the table directly, so one living zombie serves for all rounds.
        int dropped = loot->TryToDropLoot(table);
        EXPECT_GE(dropped, 1);
        EXPECT_LE(dropped, 3) << "one line drops at most once";
        for (auto [kind, n] : Dropped(pool)) counts[kind] += n;
        for (Transform* t : pool->GetTransform()->Children()) {
            t->GetGameObject()->GetComponent<LootStandIn>()->setups = 0;
            pool->PutBackInPool(t->GetGameObject());
        }
    }
    EXPECT_EQ(counts[LootType::Coin], 0) << "0 never drops";
    EXPECT_EQ(counts[LootType::Bomb], kDeaths) << "100 always drops";
    // A chance of 25 beats the draws 0 to 24, 25 out of 100, so about 1000 of 4000 rounds; the
    // tolerance allows 120 either way.
    EXPECT_NEAR(counts[LootType::Cash] / double(kDeaths), 0.25, 0.03);
    // One draw in 100 gives about 40 drops; the tolerance accepts roughly 16 to 64. Had 0.5 been
    // cut to 0, there would be none.
    EXPECT_NEAR(counts[LootType::AmmoBox] / double(kDeaths), 0.01, 0.006) << "0.5 beats only a draw of 0";
}

TEST(ZombieLoot, DropsLieWithinTheRadiusAtHeightZeroEvenFromAHillside) {
    HeadlessWorld w;
    PlayerStandIn player;
    Random::InitState(3);
    ObjectPool* pool = MakeLootPool(w, 16);
    // The zombie stands at height 2.5, so a drop that merely copied its position would fail the
    // height check.
    GameObject* z = MakeZombie(w, {4, 2.5f, -3});
    ZombieLootController* loot = AddLoot(z, 2.0f);
    loot->possibleLoot = Table({{LootType::Coin, 100}, {LootType::Cash, 100}, {LootType::Bomb, 100}});
    Kill(z);
    int seen = 0;
    for (Transform* t : pool->GetTransform()->Children()) {
        if (!t->GetGameObject()->ActiveSelf()) continue;
        ++seen;
        Vector3 p = t->Position();
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        // Flat distance from the zombie at x 4, z -3, with a little slack for float rounding.
        EXPECT_LE(std::hypot(p.x - 4.0f, p.z + 3.0f), 2.0f + 1e-4f);
    }
    // Without this count the loop would pass even if nothing had dropped.
    EXPECT_EQ(seen, 3);
}

TEST(ZombieLoot, WithoutALootPoolOrWhileSwitchedOffNothingDrops) {
    HeadlessWorld w;
    PlayerStandIn player;
    GameObject* z = MakeZombie(w, {0, 0, 0});
    ZombieLootController* loot = AddLoot(z);
    loot->possibleLoot = Table({{LootType::Coin, 100}});
    EXPECT_EQ(loot->TryToDropLoot(loot->possibleLoot), 0) << "no pool in the scene";

    // The pool exists from here on, so an empty result after the kill comes from the disabled
    // controller and not from a missing pool.
    ObjectPool* pool = MakeLootPool(w, 2);
    loot->SetEnabled(false);
    Kill(z);
    EXPECT_TRUE(Dropped(pool).empty()) << "a disabled loot controller does not listen to the death";
}

// The navigation sample: a wall across the middle, a tower, and a closed room whose
// floor is walkable but cannot be reached from outside.
class LootOutOfReach : public ::testing::Test {
protected:
    void SetUp() override {
        w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/NavigationSample.json");
        // Without a mesh, ReachablePlace leaves a spot where it is, so the tests below would fail
        // for a misleading reason.
        ASSERT_TRUE(NavMesh::HasData());
    }
    // Asks for a complete path as well as a successful call, so a route that stops short of the
    // target does not count as reachable.
    static bool Reachable(const Vector3& from, const Vector3& to) {
        NavMeshPath path;
        return NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path) &&
               path.status == NavMeshPathStatus::PathComplete;
    }
    HeadlessWorld w;
    const Vector3 walker{0, 0, -6};
};

TEST_F(LootOutOfReach, DropsInsideWallsOrClosedRoomsMoveToTheNearestReachablePoint) {
    struct Case {
        const char* where;
        Vector3 spot;
        // Only x and z of the box are compared; its height plays no part.
        Vector3 boxCentre, boxHalf;  // where it must not stay
        // Caps the move so that a far-off reachable point does not pass. From the middle of the
        // closed room a drop must travel at least 2.4 to get out and may travel 4.5.
        float maxMove;
    };
    const Case cases[] = {
        {"inside the wall", {1, 0, 0.1f}, {0, 0, 0}, {5, 1, 0.5f}, 1.5f},
        {"inside the tower", {-11.5f, 0, 10.5f}, {-12, 0, 10}, {2, 1, 2}, 2.5f},
        {"in the closed room", {12, 0, 12}, {12, 0, 12}, {2.4f, 1, 2.4f}, 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Vector3 place = ZombieLootController::ReachablePlace(c.spot, &walker, 10.0f);
        // Strict comparisons: a drop lying exactly on the box's edge counts as outside.
        bool inside = std::fabs(place.x - c.boxCentre.x) < c.boxHalf.x && std::fabs(place.z - c.boxCentre.z) < c.boxHalf.z;
        EXPECT_FALSE(inside) << "left at " << place.x << ", " << place.z;
        EXPECT_LE(std::hypot(place.x - c.spot.x, place.z - c.spot.z), c.maxMove);
        EXPECT_FLOAT_EQ(place.y, 0.0f);
        EXPECT_TRUE(Reachable(walker, place));
    }
}

TEST_F(LootOutOfReach, DropsOnOpenGroundStayWhereTheyFell) {
    const Vector3 spot{6, 0, -9};
    Vector3 place = ZombieLootController::ReachablePlace(spot, &walker, 10.0f);
    // Allows a hundredth of a unit, since the spot may be snapped to the mesh.
    EXPECT_NEAR(place.x, spot.x, 0.01f);
    EXPECT_NEAR(place.z, spot.z, 0.01f);
    EXPECT_FLOAT_EQ(place.y, 0.0f);
}

TEST_F(LootOutOfReach, AZombieDyingAgainstTheWallLeavesItsLootOutsideIt) {
    PlayerStandIn player;
    MakePlayer(w, walker);
    ObjectPool* pool = MakeLootPool(w, 6);
    GameObject* z = MakeZombie(w, {0, 0, 0});
    // The radius of 0.4 is smaller than the wall's half depth of 0.5, so every drop from a zombie
    // at the centre lands inside the wall and has to be moved.
    ZombieLootController* loot = AddLoot(z, 0.4f);
    loot->possibleLoot = Table({{LootType::Coin, 100}, {LootType::Cash, 100}, {LootType::AmmoBox, 100}});
    Kill(z);
    int seen = 0;
    for (Transform* t : pool->GetTransform()->Children()) {
        if (!t->GetGameObject()->ActiveSelf()) continue;
        ++seen;
        EXPECT_GE(std::fabs(t->Position().z), 0.5f) << "not in the wall";
        EXPECT_TRUE(Reachable(walker, t->Position()));
    }
    EXPECT_EQ(seen, 3);
}

TEST(ZombieLoot, WithoutAWalkableMeshDropsStayWhereTheyFell) {
    HeadlessWorld w;
    const Vector3 spot{3, 0, 4};
    // No scene is loaded and no walker is given, and the spot must come back exactly equal, not
    // just close.
    EXPECT_EQ(ZombieLootController::ReachablePlace(spot, nullptr, 10.0f), spot);
}

}  // namespace
}  // namespace gn::game
