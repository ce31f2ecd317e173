/*
 * Writes small JSON records into a temporary asset tree, loads them through DataAssets and checks
 * the typed fields, the identity of records and the errors for bad input. A record's "type" field
 * decides which class is made, and the type given to Get decides whether that class is acceptable.
 * Loaded records live in state shared by the whole process, so the fixture clears it around each
 * test. The final test needs no files: it checks the chance rule of LootItemWithChance over a full
 * set of draws.
 */
#include <gtest/gtest.h>

#include "game/frame/CraftableItem.h"
#include "game/frame/ItemAmmo.h"
#include "game/frame/LootItemWithChance.h"
#include "game/frame/MiscItemResource.h"
#include "game/frame/PurchaseableMiscItem.h"
#include "platform/core/AssetError.h"
#include "platform/core/DataAssets.h"
#include "support/TestAssets.h"

namespace gn::game {
namespace {

class Catalogue : public ::testing::Test {
protected:
    // Without this, an id used by two tests could give the second one the record loaded by the
    // first.
    void SetUp() override { DataAssets::UnloadAllForTests(); }
    void TearDown() override { DataAssets::UnloadAllForTests(); }
    // Members of a fixture are destroyed after TearDown, so the records are unloaded before this
    // helper goes away.
    gn::test::TestAssets assets;
};

TEST_F(Catalogue, EveryFamilyLoadsItsFields) {
    // The path under data/ without its extension is the id: this file is asked for below as
    // items/ShotgunShells.
    assets.Write("data/items/ShotgunShells.json", R"({"type": "ItemAmmo", "itemName": "Shells", "itemDescription": "shop.shells",
        "itemIcon": "icons/shells", "itemPrice": 40, "onHitEffects": ["Burn", "Freeze"], "movementSpeedChange": -0.5,
        "currentHealthChange": 1, "totalHealthChange": 2, "weaponDamageChange": 3, "shootingRateChange": -0.05,
        "bombsChange": 4, "ammoType": "Shotgun", "amount": 24})");
    assets.Write("data/misc/Skate.json", R"({"type": "MiscItem", "itemName": "Skate", "itemDescription": "inv.skate",
        "itemType": "SkateBoard"})");
    assets.Write("data/misc/Wood.json", R"({"type": "MiscItemResource", "itemName": "Wood", "itemDescription": "inv.wood",
        "itemType": "Resources", "resource": "Wood"})");
    // Price 0 is accepted, the lowest that is. The purchasedItem field names another record by its
    // id.
    assets.Write("data/items/SkateOffer.json", R"({"type": "PurchaseableMiscItem", "itemName": "Skate",
        "itemDescription": "shop.skate", "itemPrice": 0, "purchasedItem": "misc/Skate", "consumeMode": "AddToInventory",
        "consumeAction": "UnlockShotgun"})");
    assets.Write("data/furniture/Campfire.json", R"({"type": "CraftableItem", "itemName": "Campfire",
        "itemDescription": "craft.campfire", "itemType": "Campfire", "itemTemplate": "Campfire",
        "itemCost": [{"resourceType": "Wood", "requiredAmount": 3}, {"resourceType": "Stone", "requiredAmount": 1}]})");

    // No separate load step is needed: asking for an id reads its file.
    auto* shells = DataAssets::Get<ItemAmmo>("items/ShotgunShells");
    EXPECT_EQ(shells->ItemName(), "Shells");
    EXPECT_EQ(shells->ItemPrice(), 40);
    // The extra parentheses keep the macro from splitting the vector at its commas. The effects
    // keep the order of the file.
    EXPECT_EQ(shells->OnHitEffects(), (std::vector{OnHitEffects::Burn, OnHitEffects::Freeze}));
    EXPECT_FLOAT_EQ(shells->MovementSpeedChange(), -0.5f);
    EXPECT_EQ(shells->TotalHealthChange(), 2);
    EXPECT_FLOAT_EQ(shells->ShootingRateChange(), -0.05f);
    EXPECT_EQ(shells->BombsChange(), 4);
    EXPECT_EQ(shells->AmmoType(), Weapons::Shotgun);
    EXPECT_EQ(shells->Amount(), 24);

    auto* offer = DataAssets::Get<PurchaseableMiscItem>("items/SkateOffer");
    EXPECT_EQ(offer->PurchasedItem(), DataAssets::Get<MiscItem>("misc/Skate"));  // the same record
    EXPECT_EQ(offer->ConsumeMode(), ItemConsumeMode::AddToInventory);
    // A resource is a MiscItem too, and is told apart by its record type.
    const MiscItem* wood = DataAssets::Get<MiscItem>("misc/Wood");
    EXPECT_TRUE(wood->Type().IsA(MiscItemResource::StaticType()));
    // The static_cast checks nothing by itself; it relies on the record type tested just above.
    EXPECT_EQ(static_cast<const MiscItemResource*>(wood)->Resource(), CraftingResources::Wood);

    auto* campfire = DataAssets::Get<CraftableItem>("furniture/Campfire");
    EXPECT_EQ(campfire->ItemType(), CraftableItems::Campfire);
    EXPECT_EQ(campfire->ItemCost(), (std::vector{CraftingMaterialCost(CraftingResources::Wood, 3),
                                                 CraftingMaterialCost(CraftingResources::Stone, 1)}));
}

TEST_F(Catalogue, RecordsAreTheSameExactlyWhenTheyAreTheSameAsset) {
    // Both files hold identical text, yet make two records. The comparison is between pointers:
    // one id asked for twice gives one address, two ids give two.
    const char* text = R"({"type": "MiscItem", "itemName": "Food", "itemDescription": "inv.food", "itemType": "CannedFood"})";
    assets.Write("data/misc/FoodA.json", text);
    assets.Write("data/misc/FoodB.json", text);
    EXPECT_EQ(DataAssets::Get<MiscItem>("misc/FoodA"), DataAssets::Get<MiscItem>("misc/FoodA"));
    EXPECT_NE(DataAssets::Get<MiscItem>("misc/FoodA"), DataAssets::Get<MiscItem>("misc/FoodB"));
}

TEST_F(Catalogue, ABrokenRecordNamesItsFileAndField) {
    struct Case {
        const char* type;
        const char* fields;  // after the type
        const char* message;
    };
    // The messages start with the path to the field: the second entry of a list is
    // onHitEffects[1], and a field in the first cost line is itemCost[0].resourceType. Enum fields
    // take numbers too, so ammoType 5 fails for its range, while consumeMode 1 passes and leaves
    // purchasedItem to be reported. That row ends at the colon, so it pins the field but not the
    // reason.
    const Case cases[] = {
        {"Item", R"("itemDescription": "d", "itemPrice": 1)", "itemName: missing"},
        {"Item", R"("itemName": "n", "itemPrice": 1)", "itemDescription: missing"},
        {"Item", R"("itemName": "n", "itemDescription": "d")", "itemPrice: missing"},
        {"Item", R"("itemName": "n", "itemDescription": "d", "itemPrice": -5)", "itemPrice: must not be negative"},
        {"Item", R"("itemName": "n", "itemDescription": "d", "itemPrice": "ten")", "itemPrice: expected a whole number"},
        {"Item", R"("itemName": "n", "itemDescription": "d", "itemPrice": 1, "onHitEffects": ["Burn", "Ice"])",
         "onHitEffects[1]: unknown value \"Ice\""},
        {"Item", R"("itemName": "n", "itemDescription": "d", "itemPrice": 1, "itemPrise": 2)", "itemPrise: unknown field"},
        {"ItemAmmo", R"("itemName": "n", "itemDescription": "d", "itemPrice": 1, "amount": 5)", "ammoType: missing"},
        {"ItemAmmo", R"("itemName": "n", "itemDescription": "d", "itemPrice": 1, "ammoType": "Laser")", "ammoType: unknown value"},
        {"ItemAmmo", R"("itemName": "n", "itemDescription": "d", "itemPrice": 1, "ammoType": 5)", "ammoType: value out of range"},
        {"MiscItem", R"("itemName": "n", "itemDescription": "d")", "itemType: missing"},
        {"MiscItemResource", R"("itemName": "n", "itemDescription": "d", "itemType": "Resources")", "resource: missing"},
        {"PurchaseableMiscItem", R"("itemName": "n", "itemDescription": "d", "itemPrice": 1, "consumeMode": "AddToInventory")",
         "purchasedItem: missing"},
        {"PurchaseableMiscItem", R"("itemName": "n", "itemDescription": "d", "itemPrice": 1)", "consumeMode: missing"},
        {"PurchaseableMiscItem",
         R"("itemName": "n", "itemDescription": "d", "itemPrice": 1, "consumeMode": 1, "purchasedItem": "misc/Nowhere")",
         "purchasedItem: "},
        {"CraftableItem", R"("itemName": "n", "itemDescription": "d", "itemType": "Desk")", "itemTemplate: missing"},
        {"CraftableItem", R"("itemName": "n", "itemDescription": "d", "itemTemplate": "Desk")", "itemType: missing"},
        {"CraftableItem",
         R"("itemName": "n", "itemDescription": "d", "itemType": "Desk", "itemTemplate": "Desk", "itemCost": [{"resourceType": "Gold"}])",
         "itemCost[0].resourceType: unknown value"},
        {"CraftableItem",
         R"("itemName": "n", "itemDescription": "d", "itemType": "Desk", "itemTemplate": "Desk", "itemCost": [{"requiredAmount": -1}])",
         "itemCost[0].requiredAmount: must not be negative"},
    };
    int i = 0;
    for (const auto& c : cases) {
        // Each row gets its own id, from broken/Case0 on, so none can meet what an earlier row
        // left behind.
        std::string id = "broken/Case" + std::to_string(i++);
        // The first row becomes {"type": "Item", "itemDescription": "d", "itemPrice": 1}.
        assets.Write("data/" + id + ".json", std::string("{\"type\": \"") + c.type + "\", " + c.fields + "}");
        // The catch is written out, where EXPECT_THROW would do for the type alone, because the
        // message has to be read. A row that loads is reported and the loop goes on.
        try {
            // Asking for the base type DataAsset means that a refusal comes from the record's
            // fields and not from a type mismatch, which the next test covers.
            DataAssets::Load(id, DataAsset::StaticType());
            ADD_FAILURE() << c.type << " " << c.fields << ": loaded";
        } catch (const AssetError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(id + ".json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << c.fields << ": got " << what;
        }
    }
}

TEST_F(Catalogue, ARecordOfAnotherFamilyIsRefused) {
    assets.Write("data/items/Shells.json",
                 R"({"type": "ItemAmmo", "itemName": "n", "itemDescription": "d", "itemPrice": 1, "ammoType": "Minigun"})");
    // The record itself is valid; only the requested type is wrong, since ItemAmmo is an Item but
    // not a MiscItem. The refusal must not spoil the id for the next request.
    EXPECT_THROW(DataAssets::Get<MiscItem>("items/Shells"), AssetError);
    EXPECT_NO_THROW(DataAssets::Get<Item>("items/Shells"));
}

TEST(LootItemWithChance, DropsWhenTheChanceBeatsTheDraw) {
    struct Case {
        float chance;
        int drops;  // out of the draws 0..99
        int highestDropping;
    };
    // The chance has to be strictly greater than the draw: 50 beats 0 to 49, which makes 50 draws,
    // while 50.5 also beats 50 and makes 51. A chance of 0 beats nothing, and 250 does no more
    // than 100 because the highest draw is 99.
    for (auto c : {Case{0.0f, 0, -1}, Case{100.0f, 100, 99}, Case{250.0f, 100, 99}, Case{0.5f, 1, 0}, Case{50.5f, 51, 50},
                   Case{50.0f, 50, 49}}) {
        LootItemWithChance line;
        line.SetChanceToGet(c.chance);
        int drops = 0, highest = -1;
        for (int draw = 0; draw < 100; ++draw)
            if (line.DropsOn(draw)) {
                ++drops;
                highest = draw;
            }
        EXPECT_EQ(drops, c.drops) << c.chance;
        // Count and highest draw together fix the exact set: when the count is highest + 1, every
        // draw from 0 to the highest dropped, without a gap.
        EXPECT_EQ(highest, c.highestDropping) << c.chance;
    }
}

}  // namespace
}  // namespace gn::game
