/*
 * Checks the shop from its purchase arithmetic up to its window. The Goods tests write small item
 * records, read them back through DataAssets and hand them to ShopController directly, so a limit
 * or a refusal can be tried without a window. The ShopWindow tests instantiate the authored window
 * prefab and press its buttons, following a good from its shelf through the preview to payment.
 * Random draws are seeded or checked by bounds. The game mode and the adventure record are global,
 * so the tests that change them have to put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../arena/ArenaKit.h"
#include "../player/PlayerFixture.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/ItemAmmo.h"
#include "game/frame/PurchaseableMiscItem.h"
#include "game/frame/RPGPlayerData.h"
#include "game/shop/PurchaseableItem.h"
#include "game/shop/ShopController.h"
#include "platform/core/DataAssets.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TestAssets.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::PlayerRig;

// Goods written for one test, read back as the game reads its records.
class Goods : public ::testing::Test {
protected:
    // Records are dropped both before and after a test, so goods written here cannot stand in for
    // the authored ones that the window tests load, nor the other way round.
    void SetUp() override { DataAssets::UnloadAllForTests(); }
    void TearDown() override {
        DataAssets::UnloadAllForTests();
        // The mode and the adventure record outlive a test. Resetting them here rather than at the
        // end of the test body also covers a body that a failed ASSERT leaves early.
        GlobalVariables::GameMode = GameMode::Arena;
        RPGPlayerData::SetInstance(nullptr);
    }
    // The fields string is pasted straight after "itemPrice": and must therefore start with a bare
    // number. For example 15, "currentHealthChange": 1 becomes "itemPrice": 15,
    // "currentHealthChange": 1 in the written record.
    const Item* Good(const std::string& name, const std::string& fields, const std::string& type = "Item") {
        assets.Write("data/items/" + name + ".json", R"({"type": ")" + type + R"(", "itemName": ")" + name +
                                                         R"(", "itemDescription": "d", "itemPrice": )" + fields + "}");
        // The record is asked for as an Item whatever its type field says, so ammunition and misc
        // goods come back through the same base pointer that ApplyPurchase takes.
        return DataAssets::Get<Item>("items/" + name);
    }
    gn::test::TestAssets assets;
};

// Every row starts from the same player: speed 5, rate 0.2, damage 4, two bombs and a maximum of 3
// hearts. Only money and health differ beforehand, so a deviation in any other value comes from
// the good itself.
TEST_F(Goods, APurchaseTakesThePriceAndAppliesEachChangeThroughTheLimits) {
    struct Case {
        const char* name;
        std::string fields;  // the price first, then the changes
        std::string type;
        int money, health;   // before (maximum 3)
        bool bought;
        int moneyAfter, healthAfter, maxAfter;
        // The defaults repeat the starting values set in the loop below, so a row names only what
        // its good changes; change one and the other must follow. Initialisation goes by position,
        // which is why the Bombs row has to spell out speed, rate and damage before it can reach
        // its bomb count.
        float speedAfter = 5.0f, rateAfter = 0.2f;
        int damageAfter = 4, bombsAfter = 2, shellsAfter = 0;
    };
    // Changes are added first and then limited: a maximum of 3 + 20 stops at 10, speed 5 - 9 stops
    // at 1 and 5 + 9 at 10. BiggerHeart needs the maximum raised before the healing, 3 to 4 and
    // then 3 + 1 = 4; the other way round the health would stay at 3. CappedHeart shows that a
    // higher maximum alone does not heal.
    const Case cases[] = {
        {"Bandage", R"(15, "currentHealthChange": 1)", "Item", 20, 1, true, 5, 2, 3},
        {"ExactlyEnough", R"(20, "currentHealthChange": 1)", "Item", 20, 1, true, 0, 2, 3},
        {"TooDear", R"(25, "currentHealthChange": 1)", "Item", 20, 1, false, 20, 1, 3},
        {"FullAlready", R"(5, "currentHealthChange": 3)", "Item", 20, 3, true, 15, 3, 3},
        {"BiggerHeart", R"(5, "totalHealthChange": 1, "currentHealthChange": 1)", "Item", 20, 3, true, 15, 4, 4},
        {"CappedHeart", R"(5, "totalHealthChange": 20)", "Item", 20, 3, true, 15, 3, 10},
        {"Shoes", R"(5, "movementSpeedChange": 9)", "Item", 20, 3, true, 15, 3, 3, 10.0f},
        {"SlowBoots", R"(5, "movementSpeedChange": -9)", "Item", 20, 3, true, 15, 3, 3, 1.0f},
        {"Oil", R"(5, "shootingRateChange": -1)", "Item", 20, 3, true, 15, 3, 3, 5.0f, 0.1f},
        {"Slugs", R"(5, "weaponDamageChange": 2)", "Item", 20, 3, true, 15, 3, 3, 5.0f, 0.2f, 6},
        {"Blunt", R"(5, "weaponDamageChange": -9)", "Item", 20, 3, true, 15, 3, 3, 5.0f, 0.2f, 2},
        {"Bombs", R"(5, "bombsChange": 3)", "Item", 20, 3, true, 15, 3, 3, 5.0f, 0.2f, 4, 5},
        {"Shells", R"(5, "ammoType": "Shotgun", "amount": 24)", "ItemAmmo", 20, 3, true, 15, 3, 3, 5.0f, 0.2f, 4, 2, 24},
        {"Free", R"(0)", "Item", 0, 3, true, 0, 3, 3},
    };
    for (const Case& c : cases) {
        // A new world for each row keeps one good's changes from adding to the next.
        HeadlessWorld w;
        PlayerRig<> rig(w);
        EasyStats& s = *rig.stats;
        // These two floors are what the Oil and Blunt rows run into: 0.2 - 1 ends at 0.1, and 4 -
        // 9 ends at 2.
        s.minimumShootingRate = 0.1f;
        s.minimumGunDamage = 2;
        s.SetMovementSpeed(5.0f);
        rig.gun->SetShootingRate(0.2f);
        rig.gun->SetBulletDamage(4);
        s.SetBombs(2);
        s.SetMoney(c.money);
        rig.health->SetHealthPoints(c.health);
        const Item* good = Good(c.name, c.fields, c.type);
        // The result tells whether the price was taken, not whether anything improved: FullAlready
        // pays 5 for healing that has no effect and still counts as bought.
        EXPECT_EQ(ShopController::ApplyPurchase(good, s), c.bought) << c.name;
        EXPECT_EQ(s.Money(), c.moneyAfter) << c.name;
        EXPECT_EQ(rig.health->HealthPoints(), c.healthAfter) << c.name;
        EXPECT_EQ(rig.health->MaxHealthPoints(), c.maxAfter) << c.name;
        EXPECT_FLOAT_EQ(s.MovementSpeed(), c.speedAfter) << c.name;
        // Rate and damage were set on the gun but are read through the stats, so this also checks
        // that both see the same weapon.
        EXPECT_FLOAT_EQ(s.MinigunShootingRate(), c.rateAfter) << c.name;
        EXPECT_EQ(s.MinigunDamage(), c.damageAfter) << c.name;
        EXPECT_EQ(s.Bombs(), c.bombsAfter) << c.name;
        EXPECT_EQ(s.CheckAmmoCount(Weapons::Shotgun), c.shellsAfter) << c.name;
    }
}

TEST_F(Goods, MiscGoodsNeedAFreeSlotInTheAdventureAndUnlockOnlyThere) {
    assets.Write("data/misc/Pizza.json", R"({"type": "MiscItem", "itemName": "Pizza", "itemDescription": "p",
        "itemType": "FishPizza"})");
    // The offer carries an unlock action although it goes into the backpack. That is deliberate:
    // the first adventure row expects no weapon unlocked after buying it.
    const Item* pizza = Good("PizzaOffer", R"(10, "purchasedItem": "misc/Pizza", "consumeMode": "AddToInventory",
        "consumeAction": "UnlockShotgun")", "PurchaseableMiscItem");
    const Item* shotgun = Good("ShotgunLicence", R"(10, "consumeMode": "ConsumeUponBuying", "consumeAction": "UnlockShotgun")",
                               "PurchaseableMiscItem");
    const Item* rifle = Good("RifleLicence", R"(10, "consumeMode": "ConsumeUponBuying", "consumeAction": "UnlockKalashnikov")",
                             "PurchaseableMiscItem");
    const Item* nothing = Good("Souvenir", R"(10, "consumeMode": "ConsumeUponBuying", "consumeAction": "None")",
                               "PurchaseableMiscItem");
    const MiscItem* pizzaItem = DataAssets::Get<MiscItem>("misc/Pizza");

    // In the arena there is no backpack to be full, and nothing to unlock.
    {
        // The inner scope ends the arena world before the adventure world below is built, so two
        // players never exist at once.
        HeadlessWorld w;
        PlayerRig<> rig(w);
        rig.stats->SetMoney(100);
        auto stale = std::make_unique<RPGPlayerData>();
        // Strength 0 leaves no backpack slot. If the arena consulted this record, the pizza below
        // would be refused.
        stale->strength = 0;
        RPGPlayerData::SetInstance(std::move(stale));  // left from an adventure: not this scene's
        EXPECT_TRUE(ShopController::ApplyPurchase(shotgun, *rig.stats));
        EXPECT_EQ(RPGPlayerData::Instance()->UnlockedWeapons().Count(), 0);
        EXPECT_TRUE(ShopController::ApplyPurchase(pizza, *rig.stats));
        // Both goods are paid for, 100 - 10 - 10 = 80, even though the licence unlocked nothing in
        // the record.
        EXPECT_EQ(rig.stats->Money(), 80);
    }
    // In the adventure: strength 1 is two slots.
    GlobalVariables::GameMode = GameMode::Adventure;
    HeadlessWorld w;
    PlayerRig<> rig(w);
    auto record = std::make_unique<RPGPlayerData>();
    record->strength = 1;
    RPGPlayerData::SetInstance(std::move(record));
    // The arena half only set its record; here it is also published for the scene, which marks it
    // as belonging to this player.
    RPGPlayerData::PublishLoadedForScene(rig.object);
    rig.stats->SetMoney(100);
    // The rows share one player and run in order, so each expected number is a running total and
    // not a change. Moving or inserting a row shifts all those after it.
    struct Case {
        const Item* good;
        int itemsAfter, unlockedAfter, moneyAfter;
        bool bought;
    };
    // Every good costs 10, so money falls from 100 by 10 for each accepted row and stands still on
    // the three refused ones. The last row shows that the free slot is demanded even of a good
    // that would not occupy one.
    const Case cases[] = {
        {pizza, 1, 0, 90, true},      // into the backpack; its action is ignored
        {shotgun, 1, 1, 80, true},    // unlocks, takes no slot
        {shotgun, 1, 1, 80, false},   // already unlocked: not paid for a second time
        {rifle, 1, 2, 70, true},
        {nothing, 1, 2, 60, true},
        {pizza, 2, 2, 50, true},      // the second slot
        {pizza, 2, 2, 50, false},     // full
        {nothing, 2, 2, 50, false},   // full, though nothing would go in
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShopController::ApplyPurchase(c.good, *rig.stats), c.bought) << c.good->ItemName();
        EXPECT_EQ(static_cast<int>(rig.stats->Items().size()), c.itemsAfter) << c.good->ItemName();
        EXPECT_EQ(RPGPlayerData::Instance()->UnlockedWeapons().Count(), c.unlockedAfter) << c.good->ItemName();
        EXPECT_EQ(rig.stats->Money(), c.moneyAfter) << c.good->ItemName();
    }
    // The backpack holds the misc record named by purchasedItem, not the offer that was bought.
    EXPECT_EQ(rig.stats->Items()[0], pizzaItem);
    EXPECT_TRUE(RPGPlayerData::Instance()->UnlockedWeapons().Contains(Weapons::Shotgun));
    EXPECT_TRUE(RPGPlayerData::Instance()->UnlockedWeapons().Contains(Weapons::Kalashnikov));
}

// Covers empty pools, repeated entries and requests larger than the pool, with and without the
// unique rule.
TEST_F(Goods, TheUniqueDrawEndsWithNoMoreThanTheDifferentGoods) {
    const Item* a = Good("A", "1");
    const Item* b = Good("B", "1");
    struct Case {
        std::vector<const Item*> pool;
        int amount;
        bool unique;
        size_t size, distinct;
    };
    // With the unique rule, a pool of a, a, b counts as two goods and a, a, a as one, so asking
    // for three of the latter yields one. Without it a good may be drawn again: four picks from a
    // pool of one give four entries, all the same.
    const Case cases[] = {
        {{}, 3, true, 0, 0},          {{}, 3, false, 0, 0},      {{a, b}, 5, true, 2, 2},
        {{a, a, b}, 2, true, 2, 2},   {{a, a, a}, 3, true, 1, 1}, {{a}, 4, false, 4, 1},
        {{a, b}, 0, true, 0, 0},
    };
    Random::InitState(3);
    for (const Case& c : cases) {
        auto picked = ShopController::ListOfItems(c.amount, c.pool, c.unique);
        EXPECT_EQ(picked.size(), c.size);
        // The set collapses repeated pointers, so its size is the number of different goods among
        // those picked.
        EXPECT_EQ(std::set<const Item*>(picked.begin(), picked.end()).size(), c.distinct);
    }
}

// The shop window of the arena as authored, beside a player with money.
struct ShopRig {
    PlayerRig<> rig;
    GameObject* window = nullptr;
    ShopController* shop = nullptr;
    // The player is built in the initialiser list, before the window is instantiated, so the shop
    // comes into a world that already has someone to sell to.
    explicit ShopRig(HeadlessWorld& w) : rig(w) {
        GameObject* prefab = w.GetWorld().GetSystem<PrefabLibrary>().Get("ui/ShopWindow");
        window = Instantiate(prefab);
        shop = window->GetComponent<ShopController>();
    }
    // Lists the shelves a player could press, in shop order. The reference is tested before the
    // active flag because a shelf from an earlier offer may already be destroyed.
    std::vector<PurchaseableItem*> Shown() const {
        std::vector<PurchaseableItem*> out;
        for (auto& s : shop->AllItemsInShop())
            if (s && s->ActiveSelf()) out.push_back(s->GetComponent<PurchaseableItem>());
        return out;
    }
    // Returns the first visible shelf with that good, or null once none is left, which is how the
    // tests recognise a sold one.
    PurchaseableItem* ShelfOf(const std::string& itemName) const {
        for (PurchaseableItem* p : Shown())
            if (p->GetItem()->ItemName() == itemName) return p;
        return nullptr;
    }
};

TEST(ShopWindow, SelectingAndBuyingAGoodHidesItsShelfAndRefusesWhatCannotBePaid) {
    HeadlessWorld w;
    // The seed comes before the configuration because that draws the offer; it keeps the same
    // goods on the shelves from run to run.
    Random::InitState(11);
    ShopRig r(w);
    r.shop->InitiateShopConfiguration();
    // Money is set while the window is still closed, so the "20$" expected below must have been
    // written when it opened.
    r.rig.stats->SetMoney(20);
    r.window->SetActive(true);
    w.Step();
    // Two healing goods, two improvements, one or two explosives, every kind of rounds.
    size_t shelves = r.Shown().size();
    EXPECT_GE(shelves, 9u);
    EXPECT_LE(shelves, 10u);
    EXPECT_EQ(r.shop->moneyCount->GetText(), "20$");

    std::vector<bool> verdicts;
    r.shop->OnItemPurchased.Subscribe([&](bool ok) { verdicts.push_back(ok); });
    PurchaseableItem* belt = r.ShelfOf("Minigun belt");
    ASSERT_NE(belt, nullptr);
    // The belt costs 20 and the player has 20, so an exact price must not be marked as too dear.
    EXPECT_FALSE(belt->tooExpensiveMark->ActiveSelf());
    r.shop->buyItemButton->Press();  // nothing selected: nothing happens
    EXPECT_TRUE(verdicts.empty());
    // Pressing a shelf only fills the preview; money moves when the buy button is pressed.
    belt->GetComponent<Button>()->Press();
    EXPECT_EQ(r.shop->itemPreviewPrice->GetText(), "20$");
    EXPECT_EQ(r.shop->itemPreviewDescription->PhraseKey(), "ItemMinigunBelt");
    // Read before the purchase because the gun may already hold rounds; only the 200 added by the
    // belt matter.
    int rounds = r.rig.stats->CheckAmmoCount(Weapons::Minigun);
    r.shop->buyItemButton->Press();
    EXPECT_EQ(verdicts, std::vector<bool>{true});
    EXPECT_EQ(r.rig.stats->Money(), 0);
    EXPECT_EQ(r.rig.stats->CheckAmmoCount(Weapons::Minigun), rounds + 200);
    EXPECT_EQ(r.ShelfOf("Minigun belt"), nullptr) << "its shelf is gone";
    EXPECT_EQ(r.Shown().size(), shelves - 1);
    EXPECT_EQ(r.shop->CurrentlyPreviewedItem(), nullptr) << "each purchase needs a fresh selection";
    EXPECT_EQ(r.shop->moneyCount->GetText(), "0$");

    // Exactly enough left nothing; what costs more is marked in words and refused.
    PurchaseableItem* dear = r.ShelfOf("Rifle magazines");
    ASSERT_NE(dear, nullptr);
    EXPECT_TRUE(dear->tooExpensiveMark->ActiveSelf());
    dear->GetComponent<Button>()->Press();
    EXPECT_EQ(r.shop->itemPreviewVerdict->PhraseKey(), "ShopTooExpensive");
    r.shop->buyItemButton->Press();
    // A refused purchase is reported as well, with false, whereas pressing with nothing selected
    // reported nothing at all.
    EXPECT_EQ(verdicts, (std::vector<bool>{true, false}));
    EXPECT_EQ(r.rig.stats->Money(), 0);
    EXPECT_NE(r.ShelfOf("Rifle magazines"), nullptr);
}

// Both shelves hold the same record pointer. The window therefore has to hide the selected shelf
// and not every shelf showing that good, or the second pass would find nothing to press.
TEST(ShopWindow, TwoShelvesOfOneGoodGoOneByOne) {
    HeadlessWorld w;
    ShopRig r(w);
    const Item* bomb = DataAssets::Get<Item>("items/Bomb");
    r.shop->RerollShop({bomb, bomb});
    r.rig.stats->SetMoney(100);
    r.rig.stats->SetBombs(2);
    r.window->SetActive(true);
    for (int i = 0; i < 2; ++i) {
        // The shelves are asked for again on each pass: after the first sale, index 0 is the
        // remaining bomb.
        r.Shown().at(0)->GetComponent<Button>()->Press();
        r.shop->buyItemButton->Press();
    }
    EXPECT_TRUE(r.Shown().empty());
    // Price and bomb count come from the record, so the test still holds when the good is
    // rebalanced, as long as 100 pays for two.
    EXPECT_EQ(r.rig.stats->Money(), 100 - 2 * bomb->ItemPrice());
    EXPECT_EQ(r.rig.stats->Bombs(), 2 + 2 * bomb->BombsChange());
    r.shop->buyItemButton->Press();  // no shelf left to select
    EXPECT_EQ(r.rig.stats->Money(), 100 - 2 * bomb->ItemPrice());
}

TEST(ShopWindow, AWatchedVideoEnablesOneClaimOfItsMoney) {
    HeadlessWorld w;
    ShopRig r(w);
    r.rig.stats->SetMoney(4);
    r.window->SetActive(true);
    // Called directly in place of a finished video. It only opens the claim window; the money
    // arrives with the claim, 4 + 15 = 19.
    r.shop->EnableRewardClaim();
    EXPECT_TRUE(r.shop->RewardClaimWindow->ActiveSelf());
    EXPECT_EQ(r.shop->rewardClaimWindowCashAmount->GetText(), "x15");
    r.shop->claimRewardButton->Press();
    EXPECT_EQ(r.rig.stats->Money(), 19);
    EXPECT_FALSE(r.shop->RewardClaimWindow->ActiveSelf());
    EXPECT_EQ(r.shop->moneyCount->GetText(), "19$");
    r.shop->ClaimReward();  // no second claim for one video
    EXPECT_EQ(r.rig.stats->Money(), 19);

    // In the adventure the luck skill adds to it.
    GlobalVariables::GameMode = GameMode::Adventure;
    auto record = std::make_unique<RPGPlayerData>();
    record->luck = 3;
    RPGPlayerData::SetInstance(std::move(record));
    RPGPlayerData::PublishLoadedForScene(r.rig.object);
    r.shop->EnableRewardClaim();
    // Each point of luck adds one here: 15 + 3 = 18, and the second claim brings 19 + 18 = 37.
    EXPECT_EQ(r.shop->rewardClaimWindowCashAmount->GetText(), "x18");
    r.shop->ClaimReward();
    EXPECT_EQ(r.rig.stats->Money(), 37);
    // There is no fixture to restore the globals in this test. The checks above are all EXPECT, so
    // a failing one still lets the body reach these two lines.
    GlobalVariables::GameMode = GameMode::Arena;
    RPGPlayerData::SetInstance(nullptr);
}

TEST_F(Goods, AKeepersOfferComesFromItsTradesPool) {
    HeadlessWorld w;
    // A bare component is enough, since the offer is generated without touching any window parts.
    GameObject* o = w.Create("Shop");
    auto* shop = o->AddComponent<ShopController>();
    const Item* pizza = Good("Pizza", "5");
    ShopAssortment food;
    food.assortmentType = ShopKeepers::FishPizza;
    food.availableItemPool = {pizza};
    shop->rpgAssortment = {food};
    // The bounds run from 1 to maxItems - 1: a limit of 2 gives exactly one good, 4 gives one to
    // three. The gun shop has no pool here and so offers nothing.
    struct Case {
        ShopKeepers trade;
        int maxItems;
        size_t low, high;
    };
    Random::InitState(5);
    for (Case c : {Case{ShopKeepers::FishPizza, 2, 1, 1}, Case{ShopKeepers::FishPizza, 4, 1, 3},
                   Case{ShopKeepers::GunShop, 4, 0, 0}}) {
        // The size is random, so each case is drawn twenty times. With a single good in the pool,
        // a longer offer can only repeat it.
        for (int i = 0; i < 20; ++i) {
            auto offer = shop->GenerateAssortment(c.trade, c.maxItems);
            EXPECT_GE(offer.size(), c.low);
            EXPECT_LE(offer.size(), c.high);
            for (const Item* good : offer) EXPECT_EQ(good, pizza);
        }
    }
}

TEST(ShopWindow, EveryWaveEndBringsANewOfferAndTheVideoButtonBack) {
    HeadlessWorld w;
    // One zombie in one miniwave makes the shortest wave, which KillAll can end at once.
    test::ArenaKit a(w, {.zombiesPerMiniWave = 1, .miniwavesPerWave = 1, .delay = 0.5f});
    GameObject* window = Instantiate(w.GetWorld().GetSystem<PrefabLibrary>().Get("ui/ShopWindow"), a.hub->GetTransform());
    // The hub must know the window before ConfigureShop and the shop button can reach it.
    a.hub->shopWindow = Ref<GameObject>(window);
    auto* shop = window->GetComponent<ShopController>();
    a.hub->ConfigureShop();
    // Taken by value on purpose: these references must keep pointing at the old shelves so that
    // they can be seen to expire after the new offer.
    auto before = shop->AllItemsInShop();
    ASSERT_FALSE(before.empty());
    a.shopButton->Press();
    ASSERT_TRUE(window->ActiveSelf());
    shop->watchAdButton->Press();
    w.Step();
    EXPECT_FALSE(shop->watchAdButton->GetGameObject()->ActiveSelf()) << "one video per opening";
    shop->CloseShop();
    // The wave has to start and be given steps to spawn before KillAll has anything to kill; the
    // steps afterwards let the game notice that the wave is over.
    a.startButton->Press();
    w.Step(3);
    a.KillAll();
    w.Step(3);
    ASSERT_FALSE(a.game->WaveRunning());
    EXPECT_TRUE(shop->watchAdButton->GetGameObject()->ActiveSelf());
    for (auto& old : before) EXPECT_FALSE(old) << "the old shelves are gone";
    // Equal counts mean that the container holds no leftover shelf that the shop has lost track
    // of.
    EXPECT_EQ(static_cast<int>(shop->AllItemsInShop().size()), shop->itemContainer->GetTransform()->ChildCount());
    EXPECT_FALSE(shop->AllItemsInShop().empty());
}

}  // namespace
}  // namespace gn::game
