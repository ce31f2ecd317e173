/*
 * Checks how the arena's spawner picks, places, strengthens and accounts for its zombies.
 * MakeArena puts a spawner and a GameController on one object, and the tests steer the spawner
 * through the controller's slainBosses, which decides the unlocked kinds, the extra health and the
 * champion chance. The arithmetic behind a draw is tested by direct calls, the outcome by spawning
 * hundreds of zombies from a seeded random generator. Deaths flow the other way, from the zombie's
 * health through the spawner to the controller's points. Fields the spawner works out its ranges
 * from must be set before its object is activated.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/arena/GameController.h"
#include "game/spawning/ZombieSpawnController.h"
#include "game/zombies/ZombieTestKit.h"

namespace gn::game {
namespace {

using test::MakePlayer;
using test::MakeZombieTemplate;
using test::PlayerStandIn;
using test::ZombieLook;
using gn::test::HeadlessWorld;

// Plain pointers to two components of the same object; the world passed to MakeArena has to
// outlive them.
struct Arena {
    GameController* game;
    ZombieSpawnController* spawner;
};

// A spawner over the rectangle (-20..20, -10..10) with the given kinds and weights.
Arena MakeArena(HeadlessWorld& w, const std::vector<std::pair<GameObject*, int>>& kinds, float minDistance = 5.0f) {
    GameObject* g = w.Create("GameController");
    // Kept inactive while it is put together. Activating it at the end makes the spawner work out
    // its ranges and rectangle, and it must then find the borders and kinds already in place.
    g->SetActive(false);
    auto* spawner = g->AddComponent<ZombieSpawnController>();
    // The extremes are spread over the markers: the least x comes from the first, the greatest x
    // and least z from the second, the greatest z from the third. The spawner therefore has to
    // look at all of them on both axes.
    for (Vector3 p : {Vector3(-20, 0, 5), Vector3(20, 0, -10), Vector3(0, 0, 10)}) {
        GameObject* m = w.Create("Border");
        m->GetTransform()->SetPosition(p);
        spawner->borderTransforms.emplace_back(m->GetTransform());
    }
    for (auto& [zombie, weight] : kinds) {
        // unlockedAfterBosses is not set here; the kinds then unlock one per boss in list order.
        ZombieSpawnChance entry;
        entry.zombie = Ref<GameObject>(zombie);
        entry.spawnChance = weight;
        spawner->zombiesList.push_back(entry);
    }
    spawner->minimumDistanceToPlayer = minDistance;
    // With these two values the champion chance is 10 per slain boss, held at 25.
    spawner->maxChampionSpawnChance = 25;
    spawner->championChancePerWave = 10;
    auto* game = g->AddComponent<GameController>();
    g->SetActive(true);
    return {game, spawner};
}

// Both bounds of a range are inclusive and each range starts right after the one before: weight 5
// takes 0 to 4, weight 3 takes 5 to 7, weight 2 takes 8 and 9. The total of 10 is one more than
// the last bound.
TEST(ZombieSpawnController, StartWorksOutTheDrawRangesAndTheRectangle) {
    HeadlessWorld w;
    Arena a = MakeArena(w, {{MakeZombieTemplate(w, "A"), 5}, {MakeZombieTemplate(w, "B"), 3},
                            {MakeZombieTemplate(w, "C"), 2}});
    const auto& list = a.spawner->zombiesList;
    EXPECT_EQ(list[0].SpawnRangeLowerBound(), 0);
    EXPECT_EQ(list[0].SpawnRangeUpperBound(), 4);
    EXPECT_EQ(list[1].SpawnRangeLowerBound(), 5);
    EXPECT_EQ(list[1].SpawnRangeUpperBound(), 7);
    EXPECT_EQ(list[2].SpawnRangeLowerBound(), 8);
    EXPECT_EQ(list[2].SpawnRangeUpperBound(), 9);
    EXPECT_EQ(a.spawner->TotalZombiePoints(), 10);
    EXPECT_FLOAT_EQ(a.spawner->minXpos, -20);
    EXPECT_FLOAT_EQ(a.spawner->maxXpos, 20);
    EXPECT_FLOAT_EQ(a.spawner->minZpos, -10);
    EXPECT_FLOAT_EQ(a.spawner->maxZpos, 10);
}

TEST(ZombieSpawnController, KindsUnlockWithEveryBossDefeated) {
    HeadlessWorld w;
    Arena a = MakeArena(w, {{MakeZombieTemplate(w, "A"), 5}, {MakeZombieTemplate(w, "B"), 3},
                            {MakeZombieTemplate(w, "C"), 2}});
    struct Case {
        int slain, range;
    };
    // The result is the number of usable draws, the summed weights of the unlocked kinds. One boss
    // gives 5 + 3 = 8, so draws 0 to 7. Once all three kinds are unlocked, further bosses leave it
    // at 10.
    for (Case c : {Case{0, 5}, Case{1, 8}, Case{2, 10}, Case{3, 10}, Case{9, 10}})
        EXPECT_EQ(a.spawner->UsableDrawRange(c.slain), c.range) << c.slain << " bosses";
    struct Draw {
        int r;
        size_t kind;
    };
    // Tests both edges of each range. Draw 10 lies past the last range and falls back to the first
    // kind.
    for (Draw d : {Draw{0, 0}, Draw{4, 0}, Draw{5, 1}, Draw{7, 1}, Draw{8, 2}, Draw{9, 2}, Draw{10, 0}})
        EXPECT_EQ(a.spawner->KindForDraw(d.r), d.kind) << "draw " << d.r;
}

TEST(ZombieSpawnController, KindsThatArriveTogetherUnlockWithTheSameBoss) {
    HeadlessWorld w;
    // Weights 5, 3, 2, 4, 1; the second arrives with the first, the fourth with the third.
    Arena a = MakeArena(w, {{MakeZombieTemplate(w, "A"), 5}, {MakeZombieTemplate(w, "B"), 3},
                            {MakeZombieTemplate(w, "C"), 2}, {MakeZombieTemplate(w, "D"), 4},
                            {MakeZombieTemplate(w, "E"), 1}});
    auto& list = a.spawner->zombiesList;
    int after[] = {0, 0, 1, 1, 2};
    // Set after the spawner has started and still obeyed, so the usable range is worked out from
    // the list on each call and not stored at the start.
    for (size_t i = 0; i < list.size(); ++i) list[i].unlockedAfterBosses = after[i];
    struct Case {
        int slain, range;
    };
    // With no boss A and B count, 5 + 3 = 8. The first boss adds C and D together for 14, the
    // second adds E for 15, and later ones add nothing.
    for (Case c : {Case{0, 8}, Case{1, 14}, Case{2, 15}, Case{4, 15}, Case{7, 15}})
        EXPECT_EQ(a.spawner->UsableDrawRange(c.slain), c.range) << c.slain << " bosses";
}

TEST(ZombieSpawnController, SpawnedKindsFollowTheWeights) {
    struct Case {
        int slain;
        std::vector<int> weights;
        std::vector<double> share;  // expected fraction of each kind
    };
    // The last case has a weight of 0 in the middle: that kind is unlocked but must never come,
    // and the other two share the draws 4 to 1.
    for (const Case& c : {Case{0, {5, 3, 2}, {1, 0, 0}}, Case{1, {5, 3, 2}, {5.0 / 8, 3.0 / 8, 0}},
                          Case{2, {5, 3, 2}, {0.5, 0.3, 0.2}}, Case{2, {4, 0, 1}, {0.8, 0, 0.2}}}) {
        HeadlessWorld w;
        PlayerStandIn links;
        // A fixed seed makes the counts the same on each run, so a failure points to a change in
        // the code and not to bad luck.
        Random::InitState(42);
        std::vector<std::pair<GameObject*, int>> kinds;
        for (size_t i = 0; i < c.weights.size(); ++i)
            kinds.push_back({MakeZombieTemplate(w, std::string(1, char('A' + i))), c.weights[i]});
        Arena a = MakeArena(w, kinds);
        a.game->slainBosses = c.slain;
        std::map<std::string, int> count;
        const int n = 400;
        // The templates have one-letter names and a spawned copy's name begins with its
        // template's, so the first letter tells the kind.
        for (int i = 0; i < n; ++i) ++count[a.spawner->SpawnZombie()->Name().substr(0, 1)];
        for (size_t i = 0; i < c.weights.size(); ++i) {
            double share = count[std::string(1, char('A' + i))] / double(n);
            // A share of 0 or 1 leaves nothing to chance and is compared exactly. For the others,
            // 400 draws at a share of 0.5 have a standard deviation of 0.025, so 0.07 is a little
            // under three of them.
            if (c.share[i] == 0 || c.share[i] == 1) EXPECT_EQ(share, c.share[i]) << "kind " << i;
            else EXPECT_NEAR(share, c.share[i], 0.07) << "kind " << i;
        }
    }
}

TEST(ZombieSpawnController, ZombiesArePlacedInTheRectangleAwayFromThePlayer) {
    HeadlessWorld w;
    PlayerStandIn links;
    Random::InitState(9);
    // The player stands off centre. A circle of 12 around him still leaves the strips left of x =
    // -9 and right of x = 15 wholly free, so a valid place exists.
    MakePlayer(w, {3, 0, 2});
    Arena a = MakeArena(w, {{MakeZombieTemplate(w, "A"), 1}}, 12.0f);
    for (int i = 0; i < 200; ++i) {
        Vector3 p = a.spawner->SpawnZombie()->GetTransform()->Position();
        EXPECT_GE(glm::length(p - Vector3(3, 0, 2)), 12.0f);
        EXPECT_GE(p.x, -20.0f);
        EXPECT_LE(p.x, 20.0f);
        EXPECT_GE(p.z, -10.0f);
        EXPECT_LE(p.z, 10.0f);
        EXPECT_EQ(p.y, 0.0f);
    }
    // The warning belongs to the fallback for a failed search, so its absence shows that all 200
    // places came from the normal one.
    EXPECT_FALSE(w.GetLog().ContainsSubstring("no spawn point"));
}

TEST(ZombieSpawnController, ARectangleWithNoPlaceFarEnoughStillSpawnsAtTheFarthestDraw) {
    HeadlessWorld w;
    PlayerStandIn links;
    MakePlayer(w, {0, 0, 0});
    // Every point of the rectangle is within 23 of the player.
    Arena a = MakeArena(w, {{MakeZombieTemplate(w, "A"), 1}}, 100.0f);
    // Seeded after the arena is built, so the tries of the first spawn start from a known state.
    Random::InitState(1);
    GameObject* first = a.spawner->SpawnZombie();
    ASSERT_NE(first, nullptr) << "returns instead of searching forever";
    // The farthest of the tries lies far out in the rectangle.
    EXPECT_GT(glm::length(first->GetTransform()->Position()), 15.0f);
    // This spawn fails its search in the same way, but must not add a second line to the log.
    a.spawner->SpawnZombie();
    int warnings = 0;
    for (const std::string& line : w.GetLog().Lines()) warnings += line.find("no spawn point") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "once per spawner";
}

TEST(ZombieSpawnController, HealthGrowsWithBossesWhileTheMaximumStays) {
    HeadlessWorld w;
    PlayerStandIn links;
    Arena a = MakeArena(w, {{MakeZombieTemplate(w, "A", {.healthPoints = 5}), 1}});
    a.game->regularZombieHealthScalingFactor = 2;
    a.game->slainBosses = 3;
    auto* health = a.spawner->SpawnZombie()->GetComponent<ZombieHealth>();
    // 5 from the template plus 2 for each of 3 bosses makes 11. Current health may thus stand
    // above the maximum, which code comparing the two must allow for.
    EXPECT_EQ(health->HealthPoints(), 11);
    EXPECT_EQ(health->MaxHealthPoints(), 5);
}

TEST(ZombieSpawnController, ChampionChanceGrowsPerBossUpToItsCap) {
    HeadlessWorld w;
    Arena a = MakeArena(w, {{MakeZombieTemplate(w, "A"), 1}});
    struct Case {
        int slain, chance;
    };
    // The third boss would bring 30, which the cap cuts to 25.
    for (Case c : {Case{0, 0}, Case{1, 10}, Case{2, 20}, Case{3, 25}, Case{7, 25}})
        EXPECT_EQ(a.spawner->ChampionChance(c.slain), c.chance) << c.slain;
}

TEST(ZombieSpawnController, ChampionsAppearOnlyAfterABossAndOnlyOnKindsThatCanBeOne) {
    struct Case {
        int slain;
        bool generator;
        double minShare, maxShare;
    };
    // One boss means a chance of 10 in 100 and five bosses the capped 25, so the bounds lie around
    // 0.10 and 0.25. Where both bounds are 0, a single champion fails the case.
    for (const Case& c : {Case{0, true, 0, 0}, Case{1, true, 0.05, 0.15}, Case{5, true, 0.19, 0.31},
                          Case{5, false, 0, 0}}) {
        HeadlessWorld w;
        PlayerStandIn links;
        Random::InitState(4);
        Arena a = MakeArena(w, {{MakeZombieTemplate(w, "A", {.champion = c.generator}), 1}});
        a.game->slainBosses = c.slain;
        int champions = 0;
        const int n = 500;
        for (int i = 0; i < n; ++i) {
            GameObject* z = a.spawner->SpawnZombie();
            ASSERT_NE(z, nullptr);
            auto* gen = z->GetComponentInChildren<ChampionGenerator>();
            // A kind made without a generator yields null here and counts as no champion.
            champions += gen && gen->IsChampion();
        }
        EXPECT_GE(champions / double(n), c.minShare) << c.slain;
        EXPECT_LE(champions / double(n), c.maxShare) << c.slain;
    }
}

TEST(ZombieSpawnController, DeathsPayPointsAndAreCounted) {
    HeadlessWorld w;
    PlayerStandIn links;
    Arena a = MakeArena(w, {{MakeZombieTemplate(w, "A", {.healthPoints = 2, .points = 7}), 1}});
    int spawned = 0, removed = 0;
    a.spawner->OnZombieSpawned.Subscribe([&] { ++spawned; });
    a.spawner->OnZombieRemoved.Subscribe([&] { ++removed; });
    GameObject* z1 = a.spawner->SpawnZombie();
    a.spawner->SpawnZombie();
    EXPECT_EQ(spawned, 2);
    EXPECT_EQ(a.spawner->CurrentlySpawnedZombies().size(), 2u);
    // Exactly the zombie's 2 health points, as no boss has added any. The points, the event and
    // the shorter list are checked without a step, so all of them must happen during this call.
    z1->GetComponent<ZombieHealth>()->ProcessDamage(2);
    EXPECT_EQ(a.game->Points(), 7);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(a.spawner->CurrentlySpawnedZombies().size(), 1u);
    // The spawner has to drop its own listener when the zombie dies, or the count would be 2.
    EXPECT_EQ(z1->GetComponent<ZombieHealth>()->OnZombieDeath.ListenerCount(), 1u) << "only the zombie's own";
}

TEST(ZombieSpawnController, ForceKilledZombiesDieForNoPoints) {
    HeadlessWorld w;
    PlayerStandIn links;
    Arena a = MakeArena(w, {{MakeZombieTemplate(w, "A", {.healthPoints = 4, .points = 7}), 1}});
    // Two bosses at 3 points each lift the health to 4 + 3 x 2 = 10, above the maximum of 4. A
    // kill that dealt only the maximum would leave these zombies alive.
    a.game->slainBosses = 2;
    a.game->regularZombieHealthScalingFactor = 3;
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 3; ++i) made.emplace_back(a.spawner->SpawnZombie());
    int removed = 0, deaths = 0;
    a.spawner->OnZombieRemoved.Subscribe([&] { ++removed; });
    // A forced kill is still a real death: the death event and the removal event each fire once
    // per zombie, and only the points are withheld.
    for (auto& z : made) z->GetComponent<ZombieHealth>()->OnZombieDeath.Subscribe([&](GameObject*) { ++deaths; });
    a.spawner->ForceKillAllCurrentlySpawnedZombies();
    EXPECT_EQ(a.game->Points(), 0);
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(deaths, 3);
    EXPECT_TRUE(a.spawner->CurrentlySpawnedZombies().empty());
    for (auto& z : made) EXPECT_FALSE(z->GetComponent<ZombieHealth>()->IsAlive());
}

TEST(ZombieSpawnController, TheArenaPlaceForTeleportsIsOnTheGround) {
    HeadlessWorld w;
    PlayerStandIn links;
    MakePlayer(w, {0, 0, 0});
    Arena a = MakeArena(w, {{MakeZombieTemplate(w, "A"), 1}}, 8.0f);
    for (int i = 0; i < 50; ++i) {
        Vector3 p = a.spawner->RandomPositionInArena();
        EXPECT_EQ(p.y, 0.0f);
        // The player stands at the origin, so the length of the position is the distance to him;
        // teleports keep the same minimum distance as spawns.
        EXPECT_GE(glm::length(p), 8.0f);
    }
}

}  // namespace
}  // namespace gn::game
