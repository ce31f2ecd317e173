// The night's pickups on the adventure map: spawners lay out their items at reachable
// points in their radius night after night without the live copies growing, in both modes;
// switching on lays out once a night; a spawner with nowhere to lay gives up and says so;
// cash adds the adventure's luck.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/adventure/CashPickup.h"
#include "game/adventure/ItemsSpawner.h"
#include "game/adventure/RPGameController.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/PooledObjects.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// Runs the spawners on the real map scene, with a fixed random seed and the night's own items
// taken back first. StartNight puts the adventure at a given night, and MakeSpawner adds a spawner
// with known bounds whose items Live can count in either mode. The game mode and the published
// record are shared by the whole program, so TearDown puts them back for the next test.
class MapSpawners : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeded before the scene loads, so that draws made during loading and the first frames
        // repeat from run to run too.
        Random::InitState(7);
        w.LoadScene("SA_Demo");
        w.Step(2);
        // The night controller laid out tonight's items on its own; each test starts bare.
        for (ItemsSpawner* s : FindObjectsOfType<ItemsSpawner>()) s->DespawnAllItems();
        // Instantiated copies are destroyed only at the frame's end; without this step they could
        // still be counted by the first Live.
        w.Step(1);
    }
    void TearDown() override {
        RPGPlayerData::PublishLoadedForScene(nullptr);
        GlobalVariables::GameMode = GameMode::Arena;
    }
    // The adventure at the given night: the scene's night controller counts it, and the
    // record it loaded is published for the scene.
    void StartNight(int nights) {
        GlobalVariables::GameMode = GameMode::Adventure;
        // The controller may be gone, as in the test that destroys it. The night is therefore
        // written to the record as well, and the record is published last, once its night and luck
        // are set.
        if (RPGameController* c = RPGameController::Instance()) c->SetNightsPassed(nights);
        if (!RPGPlayerData::Instance()) RPGPlayerData::SetInstance(std::make_unique<RPGPlayerData>());
        RPGPlayerData::Instance()->SetNightsPassed(nights);
        RPGPlayerData::Instance()->SetLuck(3);
        RPGPlayerData::PublishLoadedForScene(GameObject::Find("GameInit"));
    }
    ItemsSpawner* Spawner(const std::string& name) {
        GameObject* g = GameObject::Find(name);
        return g ? g->GetComponent<ItemsSpawner>() : nullptr;
    }
    // A spawner made in code at the town square, in the given mode.
    ItemsSpawner* MakeSpawner(SpawnMode mode, int lo, int hi, bool onEnabling = false) {
        GameObject* g = w.Create("TestSpawner");
        // Kept inactive until every field is set. With onEnabling, the switching on below can lay
        // items out at once, before this method returns, and it must find the mode, bounds and
        // radius in place.
        g->SetActive(false);
        g->GetTransform()->SetPosition({10, 0, 22});
        auto* s = g->AddComponent<ItemsSpawner>();
        s->itemSpawnMode = mode;
        s->minSpawnedItems = lo;
        s->maxSpawnedItems = hi;
        s->spawningRadius = 8;
        s->spawnOnEnabling = onEnabling;
        if (mode == SpawnMode::Pooled) {
            // In pooled mode the spawner is given the pool object itself, in the other mode a
            // template to copy.
            s->itemToSpawn = Ref<GameObject>(GameObject::Find("CashPool"));
        } else {
            // The template is a cash bundle too, so both modes count the same way.
            GameObject* tmpl = w.Create("CashCopy");
            tmpl->AddComponent<CashPickup>();
            // Switched off so that the template is not taken for a bundle in play.
            tmpl->SetActive(false);
            s->itemToSpawn = Ref<GameObject>(tmpl);
        }
        g->SetActive(true);
        return s;
    }
    // Cash bundles in play (active), wherever they came from.
    static int Live() { return static_cast<int>(FindObjectsOfType<CashPickup>().size()); }
    HeadlessWorld w;
};

TEST_F(MapSpawners, EverySpawnerOfTheMapLaysOutReachableItemsInItsRadius) {
    std::vector<ItemsSpawner*> all = FindObjectsOfType<ItemsSpawner>();
    // Guards the loop below, which would pass without checking anything if the scene had no
    // spawners.
    ASSERT_GE(all.size(), 20u);
    for (ItemsSpawner* s : all) {
        const std::string& name = s->GetGameObject()->Name();
        s->SpawnItemsRandomly();
        // The lower bound is raised to 0 before comparing, so a negative minimum asks for no
        // items.
        ASSERT_GE(static_cast<int>(s->CurrentlySpawnedItems().size()), std::max(s->minSpawnedItems, 0)) << name;
        ASSERT_LE(static_cast<int>(s->CurrentlySpawnedItems().size()), s->maxSpawnedItems) << name;
        Vector3 at = s->GetTransform()->Position();
        for (const Ref<GameObject>& item : s->CurrentlySpawnedItems()) {
            ASSERT_TRUE(item && item->ActiveInHierarchy()) << name;
            Vector3 p = item->GetTransform()->Position();
            // Measured flat, with both heights set to 0, since the radius is a distance on the
            // ground; the height has its own check below. The small margin is for float rounding.
            EXPECT_LE(Vec3::Distance({p.x, 0, p.z}, {at.x, 0, at.z}), s->spawningRadius + 1e-3f) << name;
            EXPECT_TRUE(s->IsPointReachable(p)) << name;
            EXPECT_NEAR(p.y, at.y, 0.5f) << name << ": on the ground, not on a roof or a car";
        }
    }
    for (const std::string& line : w.GetLog().Lines()) EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
}

TEST_F(MapSpawners, NightAfterNightTheLiveItemsDoNotGrowInEitherMode) {
    for (SpawnMode mode : {SpawnMode::Pooled, SpawnMode::Instantiate}) {
        ItemsSpawner* s = MakeSpawner(mode, 2, 2);
        // Counted after the spawner and its template exist, so each night's difference is the laid
        // out items alone: before + 2, then back to before.
        int before = Live();
        for (int night = 0; night < 4; ++night) {
            s->SpawnItemsRandomly();
            EXPECT_EQ(s->CurrentlySpawnedItems().size(), 2u) << "bounds 2 and 2 lay out exactly two";
            EXPECT_EQ(Live(), before + 2) << EnumName(mode) << " night " << night;
            s->DespawnAllItems();
            w.Step(1);  // destruction happens at the frame's end
            EXPECT_TRUE(s->CurrentlySpawnedItems().empty());
            EXPECT_EQ(Live(), before) << EnumName(mode) << " night " << night;
        }
        Destroy(s->GetGameObject());
        w.Step(1);
    }
}

TEST_F(MapSpawners, LevelledItemsTakeTheSpawnersHeight) {
    ItemsSpawner* s = MakeSpawner(SpawnMode::Pooled, 3, 3);
    // The spawner was made without spawnOnEnabling, so nothing is laid out yet and it can still be
    // raised to 0.8 before the items take its height.
    s->GetTransform()->SetPosition({10, 0.8f, 22});
    s->levelItemsYWithSpawner = true;
    s->SpawnItemsRandomly();
    for (const Ref<GameObject>& item : s->CurrentlySpawnedItems())
        EXPECT_FLOAT_EQ(item->GetTransform()->Position().y, 0.8f);
}

TEST_F(MapSpawners, SwitchingOnLaysOutOnceANightAndTakesBackLastNights) {
    StartNight(3);
    ItemsSpawner* s = MakeSpawner(SpawnMode::Pooled, 1, 1, true);
    ASSERT_EQ(s->CurrentlySpawnedItems().size(), 1u);
    // Kept to compare by address: a count of 1 alone would not tell an untouched item from one
    // taken back and laid out anew.
    GameObject* first = s->CurrentlySpawnedItems()[0].Get();
    s->GetGameObject()->SetActive(false);
    s->GetGameObject()->SetActive(true);
    ASSERT_EQ(s->CurrentlySpawnedItems().size(), 1u) << "the same night: nothing more";
    EXPECT_EQ(s->CurrentlySpawnedItems()[0].Get(), first);
    s->GetGameObject()->SetActive(false);
    // The night moves from 3 to 4 while the spawner is off, so the next switching on finds a new
    // night. A count of 2 there would mean that night 3's item was left lying.
    StartNight(4);
    s->GetGameObject()->SetActive(true);
    ASSERT_EQ(s->CurrentlySpawnedItems().size(), 1u) << "last night's item went back before the new one";
    EXPECT_EQ(s->LastDayItemsWereSpawned(), 4);
}

TEST_F(MapSpawners, ASpawnerSwitchedOnBeforeTheRecordLooksAgainOnItsFirstFrame) {
    // As while the scene loads: no night controller yet and no record published.
    DestroyImmediate(GameObject::Find("Night"));
    RPGPlayerData::PublishLoadedForScene(nullptr);
    ItemsSpawner* s = MakeSpawner(SpawnMode::Pooled, 1, 1, true);
    EXPECT_TRUE(s->CurrentlySpawnedItems().empty());
    // With the controller destroyed, only the record carries the night. The spawner was switched
    // on too early, so the frame after this must make up for it.
    StartNight(0);
    w.Step(1);
    EXPECT_EQ(s->CurrentlySpawnedItems().size(), 1u);
    // Night 0 is a night like the others: it must not be mistaken for one already laid out.
    EXPECT_EQ(s->LastDayItemsWereSpawned(), 0);
}

TEST_F(MapSpawners, ASpawnerWithNowhereToLayGivesUpAndSaysSoOnce) {
    ItemsSpawner* s = MakeSpawner(SpawnMode::Pooled, 2, 2);
    s->GetTransform()->SetPosition({400, 0, 400});  // beyond the edges: no mesh at all
    s->SpawnItemsRandomly();
    // The second call fails just as the first did, but must add no second line to the log.
    s->SpawnItemsRandomly();
    EXPECT_TRUE(s->CurrentlySpawnedItems().empty());
    int lines = 0;
    for (const std::string& line : w.GetLog().Lines()) lines += line.find("finds no reachable point") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(MapSpawners, EmptyOrInvertedBoundsLayOutTheLowerBound) {
    struct Case {
        int lo, hi;
        size_t expected;
    };
    // An inverted pair such as 3..1 lays out 3, the lower bound. An upper bound of 0 lays out
    // nothing even when the lower is higher, as 2..0 shows.
    for (Case c : {Case{0, 0, 0}, Case{2, 0, 0}, Case{3, 1, 3}, Case{1, 1, 1}}) {
        ItemsSpawner* s = MakeSpawner(SpawnMode::Pooled, c.lo, c.hi);
        s->SpawnItemsRandomly();
        EXPECT_EQ(s->CurrentlySpawnedItems().size(), c.expected) << c.lo << ".." << c.hi;
        s->DespawnAllItems();
        Destroy(s->GetGameObject());
        w.Step(1);
    }
}

TEST_F(MapSpawners, CashAddsItsSumAndTheLuckThenGoesBackToItsPool) {
    StartNight(1);
    ObjectPool* pool = PooledObjects::Instance()->CashPool();
    ASSERT_NE(pool, nullptr);
    EasyStats* stats = Player::Instance()->Stats();
    // The sum is drawn at random, so many bundles are tried against both ends of the range.
    for (int i = 0; i < 40; ++i) {
        GameObject* cash = pool->TakeFromPool();
        auto* pickup = cash->GetComponent<CashPickup>();
        ASSERT_NE(pickup, nullptr);
        int before = stats->Money();
        pickup->Interact();
        int gained = stats->Money() - before;
        // The 3 is the luck StartNight wrote to the record; it is added on top of the drawn sum,
        // so it shifts both ends alike.
        EXPECT_GE(gained, pickup->minCash + 3);
        EXPECT_LE(gained, pickup->maxCash + 3);
        EXPECT_FALSE(cash->ActiveSelf()) << "back in its pool";
    }
}

}  // namespace
}  // namespace gn::game
