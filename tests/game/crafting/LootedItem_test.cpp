// Loot on the ground: what each kind gives through the player's stats, collection by
// walking in (once), the way back to the pool, and the coins' delayed magnet.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/crafting/ItemMagnet.h"
#include "game/crafting/LootedItem.h"
#include "game/player/PlayerFixture.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/physics/SphereCollider.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::PlayerRig;

// The loot object as the prefab builds it: a trigger, one model per kind, a magnet.
GameObject* MakeLootTemplate(HeadlessWorld& w) {
    GameObject* t = GameObject::Create("Loot", w.GetWorld().TemplateScene());
    t->SetLayer(Layers::NameToLayer("Pickup"));
    auto* trigger = t->AddComponent<SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(0.7f);
    // A kinematic body is not pulled down by gravity, so a drop stays where a test puts it until
    // the magnet moves it.
    t->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* item = t->AddComponent<LootedItem>();
    auto* magnet = t->AddComponent<ItemMagnet>();
    // The magnet starts switched off; the item switches it on itself, for coins and after a delay.
    magnet->SetEnabled(false);
    magnet->magnetStrength = 5.0f;
    item->itemMagnet = Ref<ItemMagnet>(magnet);
    // The order matters: the item picks its model by the numeric value of its kind, so Cash has to
    // be the third entry, index 2.
    for (const char* kind : {"Coin", "Bomb", "Cash", "AmmoBox"}) {
        GameObject* model = GameObject::Create(kind, t->GetScene());
        model->GetTransform()->SetParent(t->GetTransform(), false);
        model->SetActive(false);
        item->lootModels.emplace_back(model);
    }
    return t;
}

// The world, a player and a loot pool of three, ready for a test to drop things. The member order
// counts: the rig is built from the world, so the world has to be declared before it and is
// destroyed after it.
struct LootScene {
    HeadlessWorld w;
    PlayerRig<> rig{w};
    ObjectPool* pool = nullptr;

    LootScene() {
        // Without gravity the player keeps its place at the origin, which the distances in the
        // magnet tests are measured from.
        rig.body->SetUseGravity(false);
        GameObject* poolObject = w.Create("LootPool");
        // The pool's object is inactive while its template and size are filled in, so the
        // component does not start up with empty fields. The holder below is wired the same way.
        poolObject->SetActive(false);
        pool = poolObject->AddComponent<ObjectPool>();
        pool->objectTemplate = Ref<GameObject>(MakeLootTemplate(w));
        pool->amountOfObjects = 3;
        GameObject* pools = w.Create("Pools");
        pools->SetActive(false);
        pools->AddComponent<PooledObjects>()->loot = Ref<ObjectPool>(pool);
        pools->SetActive(true);
        poolObject->SetActive(true);
    }
    // A drop of this kind lying at `at`, as the dropper leaves it.
    LootedItem* Drop(LootType kind, const Vector3& at) {
        GameObject* o = pool->TakeFromPool();
        auto* item = o->GetComponent<LootedItem>();
        // The kind has to be set before SetupItem, which reads it to choose the model, write the
        // log line and, for a coin, start the magnet's delay.
        item->SetType(kind);
        item->SetupItem();
        o->GetTransform()->SetPosition(at);
        return item;
    }
    Collider* PlayerBody() { return rig.object->GetComponent<Collider>(); }
    ItemMagnet* Magnet(LootedItem* item) { return item->itemMagnet.Get(); }
};

TEST(LootedItem, EachKindPaysThroughThePlayersStats) {
    // One kind at one luck, with the lowest and highest reward expected. Both ends must actually
    // turn up in the draws, so a range that is too narrow fails as well as one that is too wide.
    struct Case {
        LootType kind;
        int luck;
        int minMoney, maxMoney, bombs, minAmmo, maxAmmo;
    };
    // Luck is added to both ends of a random range: cash pays 10 to 14, so luck 2 makes it 12 to
    // 16, and a box of 10 to 19 rounds becomes 13 to 22 with luck 3.
    const Case cases[] = {
        {LootType::Coin, 0, 1, 1, 0, 0, 0},
        {LootType::Coin, 5, 1, 1, 0, 0, 0},  // luck does not touch coins
        {LootType::Bomb, 0, 0, 0, 1, 0, 0},
        {LootType::Cash, 0, 10, 14, 0, 0, 0},
        {LootType::Cash, 2, 12, 16, 0, 0, 0},
        {LootType::AmmoBox, 0, 0, 0, 0, 10, 19},
        {LootType::AmmoBox, 3, 0, 0, 0, 13, 22},
    };
    LootScene s;
    // With ten possible box sizes, 400 draws are nearly certain to hit both ends, and the seed
    // keeps the outcome the same on each run.
    Random::InitState(21);
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.kind) + " with luck " + std::to_string(c.luck));
        std::set<int> moneySeen, ammoSeen;
        std::set<Weapons> weaponsSeen;
        for (int i = 0; i < 400; ++i) {
            EasyStats& stats = *s.rig.stats;
            // The stats are reset for each draw, so the differences below belong to one reward,
            // and the emptied ammunition list lets its size count the weapons in a single box.
            stats.SetMoney(100);
            stats.SetBombs(2);
            stats.SetAmmunition({});
            LootedItem* item = s.Drop(c.kind, {0, 0, 5});
            // Called directly and not through the trigger, so that the test decides the luck. The
            // drop is then returned by hand, which lets a pool of three serve all the draws.
            item->GiveReward(stats, c.luck);
            s.pool->PutBackInPool(item->GetGameObject());
            moneySeen.insert(stats.Money() - 100);
            EXPECT_EQ(stats.Bombs() - 2, c.bombs);
            int rounds = 0;
            for (const Ammunition& a : stats.GetAmmunition()) {
                EXPECT_NE(a.WeaponType(), Weapons::Katana) << "never rounds for the katana";
                weaponsSeen.insert(a.WeaponType());
                rounds += a.Amount();
            }
            if (c.kind == LootType::AmmoBox) {
                ASSERT_EQ(stats.GetAmmunition().size(), 1u) << "one weapon per box";
                ammoSeen.insert(rounds);
            } else {
                EXPECT_EQ(rounds, 0);
            }
        }
        // A std::set is sorted, so its first and last elements are the smallest and largest
        // amounts seen. For bombs and boxes it holds just 0.
        EXPECT_EQ(*moneySeen.begin(), c.minMoney);
        EXPECT_EQ(*moneySeen.rbegin(), c.maxMoney);
        if (c.kind == LootType::AmmoBox) {
            EXPECT_EQ(*ammoSeen.begin(), c.minAmmo);
            EXPECT_EQ(*ammoSeen.rbegin(), c.maxAmmo);
            EXPECT_EQ(weaponsSeen.size(), 4u) << "each of the four guns comes up";
        }
    }
}

TEST(LootedItem, SetUpShowsTheKindsModelAndLogsIt) {
    LootScene s;
    LootedItem* item = s.Drop(LootType::Cash, {0, 0, 5});
    for (size_t i = 0; i < item->lootModels.size(); ++i)
        EXPECT_EQ(item->lootModels[i]->ActiveSelf(), i == 2) << "model " << i;
    EXPECT_TRUE(s.w.GetLog().Contains("LOOTED ITEM: Cash"));
    EXPECT_FALSE(item->HasBeenPicked());
}

TEST(LootedItem, TwoPlayerCollidersInOneFrameCollectOnceAndTheDropGoesBack) {
    LootScene s;
    s.rig.stats->SetMoney(0);
    LootedItem* item = s.Drop(LootType::Coin, {0, 0, 5});
    GameObject* drop = item->GetGameObject();
    // Counted while the drop is out, so one return adds exactly 1; a second return of the same
    // object would show as 2.
    const size_t queued = s.pool->QueuedCount();
    item->OnTriggerEnter(s.PlayerBody());
    // The second contact comes after the drop is already marked as picked, so the money must stay
    // at 1 and not become 2.
    item->OnTriggerEnter(s.PlayerBody());
    EXPECT_EQ(s.rig.stats->Money(), 1);
    EXPECT_TRUE(item->HasBeenPicked());
    EXPECT_FALSE(drop->ActiveSelf());
    EXPECT_EQ(s.pool->QueuedCount(), queued + 1);
    for (auto& model : item->lootModels) EXPECT_FALSE(model->ActiveSelf()) << "models hidden when put away";
}

TEST(LootedItem, OnlyThePlayerCollectsIt) {
    LootScene s;
    s.rig.stats->SetBombs(0);
    LootedItem* item = s.Drop(LootType::Bomb, {0, 0, 5});
    GameObject* zombie = s.w.Create("Zombie");
    zombie->SetTag("Zombie");
    // The collider is of a kind that could touch the drop; what rules it out is that its owner is
    // not the player.
    item->OnTriggerEnter(zombie->AddComponent<SphereCollider>());
    EXPECT_EQ(s.rig.stats->Bombs(), 0);
    EXPECT_TRUE(item->GetGameObject()->ActiveSelf());
}

TEST(LootedItem, ACoinHomesInAfterThreeSecondsAndIsCollectedOnArrival) {
    LootScene s;
    s.rig.stats->SetMoney(0);
    LootedItem* coin = s.Drop(LootType::Coin, {6, 0, 0});
    // The cash lies as far from the player as the coin, on the other side, and serves as the
    // control: after the same time it must not have moved.
    LootedItem* cash = s.Drop(LootType::Cash, {-6, 0, 0});
    // Checked just before and just after the three-second mark, at 2.9 and 3.2 seconds.
    s.w.StepSeconds(2.9f);
    EXPECT_FALSE(s.Magnet(coin)->Enabled());
    EXPECT_EQ(coin->GetTransform()->Position(), Vector3(6, 0, 0)) << "it lies still until then";
    s.w.StepSeconds(0.3f);
    EXPECT_TRUE(s.Magnet(coin)->Enabled());
    EXPECT_LT(coin->GetTransform()->Position().x, 6.0f) << "moving at the player";
    // At strength 5 the six units take about 1.2 seconds, less what the colliders reach, so the
    // limit leaves plenty of room.
    ASSERT_TRUE(s.w.StepUntil([&] { return coin->HasBeenPicked(); }, 180)) << "it reaches the player's body";
    EXPECT_EQ(s.rig.stats->Money(), 1);
    EXPECT_FALSE(s.Magnet(coin)->Enabled()) << "off again in the pool";
    EXPECT_FALSE(s.Magnet(cash)->Enabled()) << "only coins home in";
    EXPECT_EQ(cash->GetTransform()->Position(), Vector3(-6, 0, 0));
}

TEST(LootedItem, ACoinCollectedEarlyNeverSwitchesItsMagnetOn) {
    LootScene s;
    LootedItem* coin = s.Drop(LootType::Coin, {0, 0, 5});
    s.w.StepSeconds(1.0f);
    coin->OnTriggerEnter(s.PlayerBody());
    EXPECT_FALSE(coin->IsInvoking("EnableMagnet")) << "the pending switch-on is cancelled";
    // Lent out again as a bomb before the coin's three seconds would have run out.
    GameObject* again = s.pool->TakeFromPool();
    auto* bomb = again->GetComponent<LootedItem>();
    bomb->SetType(LootType::Bomb);
    bomb->SetupItem();
    // Four seconds have now passed since the coin was dropped, so a switch-on left pending would
    // have fired. Both items are checked, so it does not matter which object the pool lent out.
    s.w.StepSeconds(3.0f);
    EXPECT_FALSE(s.Magnet(coin)->Enabled());
    EXPECT_FALSE(s.Magnet(bomb)->Enabled());
}

// The magnet works on a bare object too, with no loot item or pool. It is left enabled here, so it
// pulls from the first frame.
TEST(ItemMagnet, MovesStraightAtThePlayerWithoutOvershooting) {
    LootScene s;
    GameObject* o = s.w.Create("Thing");
    o->GetTransform()->SetPosition({0, 0, 10});
    auto* magnet = o->AddComponent<ItemMagnet>();
    magnet->magnetStrength = 6.0f;
    s.w.StepSeconds(1.0f);
    Vector3 p = o->GetTransform()->Position();
    // The strength is a speed in units per second: 10 - 6 * 1 = 4. The tolerance allows for a
    // frame more or less.
    EXPECT_NEAR(p.z, 4.0f, 0.2f);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    s.w.StepSeconds(2.0f);
    // The last four units take about 0.7 of these two seconds. A magnet that did not stop at its
    // target would be well past the player by now, or swinging around it.
    EXPECT_LT(Vec3::Magnitude(o->GetTransform()->Position()), 1e-3f) << "it stops on the player";
}

}  // namespace
}  // namespace gn::game
