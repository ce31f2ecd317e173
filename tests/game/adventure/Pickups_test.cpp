// The special item after each night, items into the bag (or not, when it is full), and
// weapons unlocked in the adventure record, on the real map.
#include <gtest/gtest.h>

#include "game/adventure/CollectableWeapon.h"
#include "game/adventure/ItemPickup.h"
#include "game/adventure/SpecialItemSpawner.h"
#include "game/frame/MiscItem.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/PooledObjects.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "support/AdventureScene.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// Adds up all entries for the weapon, so ammunition split over several of them is counted in full.
// A weapon with no entry gives 0.
int Rounds(EasyStats* stats, Weapons weapon) {
    int n = 0;
    for (const Ammunition& a : stats->GetAmmunition()) n += a.WeaponType() == weapon ? a.Amount() : 0;
    return n;
}

class MapPickups : public ::testing::Test {
protected:
    void SetUp() override {
        map.StartAfterLoading({}, gn::test::AdventureScene::Night::Kept);
        // The record the scene's adventure file made for a new adventure.
        record = map.PublishTheScenesRecord();
        record->SetStrength(1);  // room for two items
        // An empty bag, so that the item counts in the tests start from zero.
        Player::Instance()->Stats()->Items().clear();
    }
    // Must stay above w. Members are initialised in the order they are declared, and w is bound to
    // a member of map.
    gn::test::AdventureScene map;
    HeadlessWorld& w = map.w;
    RPGPlayerData* record = nullptr;
};

TEST_F(MapPickups, TheSpecialItemIsThereWhileTheChanceHoldsAndGoesWhenItFails) {
    GameObject* tmpl = w.Create("Toolbox");
    // The template is switched off, so the check below that the spawned item is active shows that
    // the spawner switches its copy on.
    tmpl->SetActive(false);
    GameObject* g = w.Create("SpecialSpot");
    g->GetTransform()->SetPosition({5, 0, 30});
    auto* s = g->AddComponent<SpecialItemSpawner>();
    s->itemToSpawn = Ref<GameObject>(tmpl);
    // The draw is in [0, 99]: a chance of 100 always lays it, 0 never does.
    s->chanceToSpawnItem = 0;
    // One call is one draw. With nothing lying there, a failed draw leaves the spot empty.
    s->TryRespawningItem();
    EXPECT_EQ(s->CurrentlySpawnedItem(), nullptr);
    s->chanceToSpawnItem = 100;
    s->TryRespawningItem();
    GameObject* first = s->CurrentlySpawnedItem();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_LT(Vec3::Distance(first->GetTransform()->Position(), {5, 0, 30}), 1e-3f);
    // The pointer must be the same as before, so a successful draw does not lay a second item or
    // swap the first.
    s->TryRespawningItem();
    EXPECT_EQ(s->CurrentlySpawnedItem(), first) << "an item still lying there stays";
    Destroy(first);  // picked up
    // Lets the destruction take effect before the spawner looks at its spot again.
    w.Step(1);
    s->TryRespawningItem();
    ASSERT_NE(s->CurrentlySpawnedItem(), nullptr) << "a new one after it was taken";
    s->chanceToSpawnItem = 0;
    // A failed draw also takes away an item nobody picked up. That is checked a frame later, once
    // the removal is through.
    s->TryRespawningItem();
    w.Step(1);
    EXPECT_EQ(s->CurrentlySpawnedItem(), nullptr);
}

TEST_F(MapPickups, AnItemGoesInTheBagUntilItIsFullThenStaysWhereItLies) {
    MiscItem can;
    EasyStats* stats = Player::Instance()->Stats();
    stats->Items().clear();
    std::vector<GameObject*> lying;
    for (int i = 0; i < 3; ++i) {
        GameObject* g = w.Create("FoodCan");
        auto* p = g->AddComponent<ItemPickup>();
        p->itemData = &can;
        p->destroyItem = true;
        lying.push_back(g);
    }
    // Made before anything is picked up. A Ref turns false when its object is destroyed, while the
    // plain pointers in lying would be left dangling.
    std::vector<Ref<GameObject>> refs(lying.begin(), lying.end());
    // Strength 1 gives two places: the first can leaves one free, the second fills the bag, and
    // the third is refused and must not be destroyed.
    for (GameObject* g : lying) g->GetComponent<ItemPickup>()->Interact();
    w.Step(1);
    ASSERT_TRUE(stats->CanPickupItem() == false);
    EXPECT_EQ(stats->Items().size(), 2u);
    EXPECT_FALSE(refs[0]) << "taken";
    EXPECT_FALSE(refs[1]) << "taken";
    ASSERT_TRUE(refs[2]) << "the third stays: the bag is full";
    EXPECT_TRUE(refs[2]->ActiveSelf());
}

TEST_F(MapPickups, EveryItemOfTheMapGoesBackToItsOwnPoolWhenTaken) {
    PooledObjects* pooled = PooledObjects::Instance();
    ASSERT_NE(pooled, nullptr);
    for (ObjectPool* pool : {pooled->FoodPool(), pooled->ResourcesJunkPool(), pooled->ResourcesClothPool(),
                             pooled->ResourcesWoodPool(), pooled->ResourcesStonePool(), pooled->ResourcesElectronicPartsPool()}) {
        ASSERT_NE(pool, nullptr);
        // Emptied for each pool. Otherwise the bag would be full after two of the six items and
        // the later ones would stay where they are.
        Player::Instance()->Stats()->Items().clear();
        GameObject* item = pool->TakeFromPool();
        // Counted after the item was taken out, so its return makes exactly one more.
        size_t queued = pool->QueuedCount();
        auto* pickup = item->GetComponent<ItemPickup>();
        ASSERT_NE(pickup, nullptr) << item->Name();
        ASSERT_NE(pickup->itemData, nullptr) << item->Name();
        pickup->Interact();
        EXPECT_EQ(Player::Instance()->Stats()->Items().size(), 1u) << item->Name();
        // Switched off and not destroyed, since the pool hands the same object out again.
        EXPECT_FALSE(item->ActiveSelf()) << item->Name();
        EXPECT_EQ(pool->QueuedCount(), queued + 1) << item->Name() << " is back in its own pool";
    }
    for (const std::string& line : w.GetLog().Lines()) EXPECT_EQ(line.find("no pool for"), std::string::npos) << line;
}

TEST_F(MapPickups, AWeaponUnlocksOnceAndIsGoneWhenAlreadyOwned) {
    GameObject* g = w.Create("Rifle");
    auto* rifle = g->AddComponent<CollectableWeapon>();
    rifle->weapon = Weapons::Kalashnikov;
    rifle->ammoToAdd = Ammunition(Weapons::Kalashnikov, 90);
    // Two frames with a weapon the record does not hold: it has to stay, in contrast to the second
    // rifle below.
    w.Step(2);
    ASSERT_TRUE(g->ActiveSelf());
    EasyStats* stats = Player::Instance()->Stats();
    // The player may already carry rounds for this weapon, so the gain of 90 is measured and not
    // the total.
    int before = Rounds(stats, Weapons::Kalashnikov);
    rifle->Interact();
    EXPECT_TRUE(record->unlockedWeapons.Contains(Weapons::Kalashnikov));
    EXPECT_EQ(Rounds(stats, Weapons::Kalashnikov), before + 90);
    EXPECT_FALSE(g->ActiveSelf());

    // Another one of a weapon the record holds is gone after the first frame.
    GameObject* again = w.Create("RifleAgain");
    // Nobody interacts with this one. It goes by itself because the record already holds the
    // weapon.
    again->AddComponent<CollectableWeapon>()->weapon = Weapons::Kalashnikov;
    w.Step(2);
    EXPECT_FALSE(again->ActiveSelf());
}

}  // namespace
}  // namespace gn::game
