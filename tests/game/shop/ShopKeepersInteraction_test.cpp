// The adventure's shopkeepers on the real map: where they stand, what each sells, the
// window once a day, the second visit, a new offer after the night, and purchases that
// reach the player and the adventure record.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "game/adventure/InformationWindowController.h"
#include "game/adventure/RPGSaveFileController.h"
#include "game/adventure/RPGameController.h"
#include "game/arena/CanvasController.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/Item.h"
#include "game/frame/MiscItem.h"
#include "game/frame/PeopleVoices.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/shop/PurchaseableItem.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopKeepersInteraction.h"
#include "platform/core/DataAssets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// Stands in for the voice player and keeps each sound with its pitch in the order asked, so a test
// can count the keepers' words without audio.
struct HeardVoices : IPeopleVoices {
    std::vector<std::pair<PeopleSounds, float>> heard;
    void PlayPeopleSound(PeopleSounds sound, float pitch) override { heard.emplace_back(sound, pitch); }
};

// Loads the real adventure map and prepares a player with an empty backpack, a published record
// and a hidden information window. The raw pointers below own nothing: they point into the loaded
// scene, the current record or the installed voices.
class Keepers : public ::testing::Test {
protected:
    void SetUp() override {
        w.LoadScene("SA_Demo");
        w.Step(2);
        GlobalVariables::GameMode = GameMode::Adventure;
        // A record already present after loading is kept; a new one is made only when there is
        // none, so the pointer taken next is never null.
        if (!RPGPlayerData::Instance()) RPGPlayerData::SetInstance(std::make_unique<RPGPlayerData>());
        record = RPGPlayerData::Instance();
        record->SetStrength(2);  // room in the backpack
        RPGPlayerData::PublishLoadedForScene(GameObject::Find("GameInit"));
        stats = Player::Instance()->Stats();
        // Emptied so that a test can count its own purchases from zero.
        stats->Items().clear();
        hub = CanvasController::Instance();
        // The information window, as the HUD will carry it.
        GameObject* info = w.Create("Info", hub->GetGameObject());
        Text* text = w.Create("Text", info)->AddComponent<Text>();
        messages = info->AddComponent<InformationWindowController>();
        messages->textInfo = Ref<Text>(text);
        // Hidden at first, so finding it active later proves that a keeper's greeting opened it.
        info->SetActive(false);
        hub->infoWindow = Ref<GameObject>(info);
        auto voices = std::make_unique<HeardVoices>();
        // The pointer must be taken before the move, which leaves the local unique_ptr empty. It
        // is good until TearDown resets the player.
        heard = voices.get();
        PeopleVoices::player.Install(std::move(voices));
    }
    void TearDown() override {
        PeopleVoices::player.Reset();
        RPGPlayerData::PublishLoadedForScene(nullptr);
        GlobalVariables::GameMode = GameMode::Arena;
    }
    // Gives the first keeper of the trade, or null. That there is no second one is checked by the
    // count in the first test.
    ShopKeepersInteraction* Keeper(ShopKeepers trade) {
        for (ShopKeepersInteraction* k : FindObjectsOfType<ShopKeepersInteraction>())
            if (k->ShopType() == trade) return k;
        return nullptr;
    }
    // Destroyed and hidden shelves are skipped, so after a sale the result has to be asked for
    // again.
    std::vector<PurchaseableItem*> Shelves(ShopController* shop) {
        std::vector<PurchaseableItem*> out;
        for (auto& s : shop->AllItemsInShop())
            if (s && s->ActiveSelf()) out.push_back(s->GetComponent<PurchaseableItem>());
        return out;
    }
    // Keeps shelf order, which lets the tests compare it with a keeper's offer by plain equality,
    // repeats included.
    std::vector<const Item*> ShownGoods(ShopController* shop) {
        std::vector<const Item*> out;
        for (PurchaseableItem* p : Shelves(shop)) out.push_back(p->GetItem());
        return out;
    }
    HeadlessWorld w;
    RPGPlayerData* record = nullptr;
    EasyStats* stats = nullptr;
    CanvasController* hub = nullptr;
    InformationWindowController* messages = nullptr;
    HeardVoices* heard = nullptr;
};

// Walks over the five trades, checking place, window and pool, and then makes sure that no good is
// shared between trades.
TEST_F(Keepers, EachTradeHasOneKeeperAtItsPlaceSellingFromItsOwnPool) {
    struct Case {
        ShopKeepers trade;
        Vector3 place;  // the map plan's place
        float within;
    };
    const Case cases[] = {
        {ShopKeepers::Ammunition, {120, 0, -20}, 16},  // the petrol station
        {ShopKeepers::FishPizza, {15, 0, 25}, 12},     // the town square
        {ShopKeepers::GunShop, {70, 0, 95}, 20},       // by the police station
        {ShopKeepers::Schematics, {150, 0, 160}, 25},  // the junkyard
        {ShopKeepers::MovementItems, {0, 0, -95}, 15}, // the road south to the fields
    };
    // The total equals the number of trades listed, and the loop finds a keeper for each, so no
    // trade can have two.
    EXPECT_EQ(FindObjectsOfType<ShopKeepersInteraction>().size(), std::size(cases));
    for (const Case& c : cases) {
        ShopKeepersInteraction* k = Keeper(c.trade);
        ASSERT_NE(k, nullptr) << EnumName(c.trade);
        Vector3 at = k->GetTransform()->Position();
        // Height is dropped from the keeper's position, so a stall on raised ground is measured
        // only by its distance on the map.
        EXPECT_LT(Vec3::Distance({at.x, 0, at.z}, c.place), c.within) << EnumName(c.trade);
        ShopController* shop = k->Shop();
        ASSERT_NE(shop, nullptr) << "the HUD's window";
        const ShopAssortment* pool = nullptr;
        for (const ShopAssortment& a : shop->rpgAssortment)
            if (!pool && a.AssortmentType() == c.trade) pool = &a;
        ASSERT_NE(pool, nullptr) << EnumName(c.trade);
        ASSERT_FALSE(pool->AvailableItemPool().empty());
        // Drawn at the start: 1 to maxItems - 1 goods, all from the trade's own pool.
        for (int day = 0; day < 12; ++day) {
            // Fetched anew on each pass because the reroll at the end of the loop replaces the
            // offer.
            const auto& offer = k->CurrentOffer();
            EXPECT_GE(offer.size(), 1u) << EnumName(c.trade);
            EXPECT_LE(offer.size(), static_cast<size_t>(k->MaxItems() - 1)) << EnumName(c.trade);
            for (const Item* good : offer) {
                const auto& goods = pool->AvailableItemPool();
                EXPECT_NE(std::find(goods.begin(), goods.end(), good), goods.end()) << EnumName(c.trade);
                EXPECT_GT(good->ItemPrice(), 0);
            }
            // Rerolling last lets the first pass see the offer drawn at the start; the other
            // eleven see redrawn ones.
            k->RerollShopContent();
        }
    }
    // The goods of one trade are not sold by another.
    std::map<const Item*, ShopKeepers> seller;
    for (const ShopAssortment& a : Keeper(ShopKeepers::Ammunition)->Shop()->rpgAssortment)
        for (const Item* good : a.AvailableItemPool()) {
            // emplace leaves an existing entry alone and reports it as not fresh. A good listed
            // twice within one trade passes, while one listed under two trades fails on the
            // second.
            auto [it, fresh] = seller.emplace(good, a.AssortmentType());
            EXPECT_TRUE(fresh || it->second == a.AssortmentType()) << good->ItemName();
        }
}

// Follows two keepers through one day and the following night. The steps build on each other: the
// refusal needs the first visit, and the closing at night needs the courier's window to be still
// open.
TEST_F(Keepers, TheWindowOpensOnceADayAndTheNextNightBringsANewOffer) {
    ShopKeepersInteraction* cook = Keeper(ShopKeepers::FishPizza);
    ASSERT_NE(cook, nullptr);
    ShopController* shop = cook->Shop();
    GameObject* window = shop->GetGameObject();
    ASSERT_FALSE(window->ActiveSelf());
    std::vector<bool> asked;
    // Each visit reports once: true when the window opened, false when the keeper only answered.
    cook->OnKeeperAsked.Subscribe([&](bool opened) { asked.push_back(opened); });

    cook->Interact();
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_TRUE(cook->HasTradedToday());
    EXPECT_EQ(ShownGoods(shop), cook->CurrentOffer()) << "today's offer, in its order";
    EXPECT_EQ(shop->shopTitle->PhraseKey(), cook->titleKey) << "the stall's name over the window";
    EXPECT_TRUE(messages->GetGameObject()->ActiveSelf());
    EXPECT_EQ(messages->CurrentText(), Localisation::Translate(cook->positiveWelcomeKey));
    EXPECT_EQ(Time::timeScale, 1.0f) << "the greeting does not stop time";

    // The second visit the same day: only the keeper's word, and the window stays shut.
    shop->CloseShop();
    // Copied, so that a redraw caused by the second visit would show up in the comparison below.
    auto offer = cook->CurrentOffer();
    cook->Interact();
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_EQ(messages->CurrentText(), Localisation::Translate(cook->negativeWelcomeKey));
    EXPECT_EQ(cook->CurrentOffer(), offer);
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
    ASSERT_EQ(heard->heard.size(), 2u);
    // Welcome and refusal use the keeper's one sound at unchanged pitch; only the text differs.
    for (auto [sound, pitch] : heard->heard) {
        EXPECT_EQ(sound, cook->sound);
        EXPECT_FLOAT_EQ(pitch, 1.0f);
    }

    // Another keeper trades on its own day.
    ShopKeepersInteraction* courier = Keeper(ShopKeepers::MovementItems);
    // The trading day belongs to the keeper but the window is shared. The cook's refusal must not
    // bind the courier, and the shelves and title must change over to the new stall.
    courier->Interact();
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_EQ(ShownGoods(shop), courier->CurrentOffer());
    EXPECT_EQ(shop->shopTitle->PhraseKey(), courier->titleKey);

    // The night ends with the courier's window open: it closes, and both keepers open again
    // with a new draw.
    Random::InitState(77);
    // Called directly instead of playing through a night. A new draw may by chance equal the old
    // one, so the checks below compare the window with the current offer and do not demand a
    // different one.
    RPGameController::Instance()->OnNightEnded();
    EXPECT_FALSE(window->ActiveSelf()) << "the player has been carried home";
    EXPECT_FALSE(cook->HasTradedToday());
    EXPECT_FALSE(courier->HasTradedToday());
    cook->Interact();
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_EQ(ShownGoods(shop), cook->CurrentOffer());
    EXPECT_EQ(asked.back(), true);
}

// Buys a licence, which changes the record, and a schematic, which changes the backpack, then
// saves and looks at both in the record.
TEST_F(Keepers, PurchasesReachThePlayerAndTheAdventureRecord) {
    ShopKeepersInteraction* smith = Keeper(ShopKeepers::GunShop);
    ShopKeepersInteraction* tinkerer = Keeper(ShopKeepers::Schematics);
    ShopController* shop = smith->Shop();
    const Item* licence = DataAssets::Get<Item>("items/KeeperShotgunLicence");
    const Item* schematic = DataAssets::Get<Item>("items/KeeperSchematic");
    // Enough for one licence and one schematic with 5 left over, so a second payment for the
    // licence would show in the remaining money.
    stats->SetMoney(licence->ItemPrice() + schematic->ItemPrice() + 5);
    // A record that already had the shotgun would make even the first licence a refused one.
    record->UnlockedWeapons().Remove(Weapons::Shotgun);

    // The same licence may be drawn twice: the second is not paid for.
    smith->currentOffer = {licence, licence};
    smith->Interact();
    auto shelves = Shelves(shop);
    ASSERT_EQ(shelves.size(), 2u);
    shelves[0]->GetComponent<Button>()->Press();
    shop->buyItemButton->Press();
    EXPECT_TRUE(record->UnlockedWeapons().Contains(Weapons::Shotgun));
    EXPECT_EQ(stats->Money(), schematic->ItemPrice() + 5);
    // One of the two equal licences is gone, so the list is taken again and its first entry is now
    // the unsold one.
    shelves = Shelves(shop);
    ASSERT_EQ(shelves.size(), 1u);
    shelves[0]->GetComponent<Button>()->Press();
    // The refusal is already shown on selection, before the buy button is pressed.
    EXPECT_EQ(shop->itemPreviewVerdict->PhraseKey(), "ShopAlreadyOwned");
    shop->buyItemButton->Press();
    EXPECT_EQ(stats->Money(), schematic->ItemPrice() + 5);
    // A refused good keeps its shelf.
    EXPECT_EQ(Shelves(shop).size(), 1u);
    shop->CloseShop();

    // A schematic goes into the backpack and, with the money, into the saved record.
    tinkerer->currentOffer = {schematic};
    tinkerer->Interact();
    Shelves(shop).at(0)->GetComponent<Button>()->Press();
    shop->buyItemButton->Press();
    EXPECT_EQ(stats->Money(), 5);
    ASSERT_EQ(stats->Items().size(), 1u);
    EXPECT_EQ(stats->Items()[0]->ItemType(), Items::CraftingSchematic);
    auto* save = GameObject::Find("Night")->GetComponent<RPGSaveFileController>();
    // The unlock was in the record at once, but money and goods are looked for there only after
    // this save.
    ASSERT_TRUE(save->SaveGameToFile());
    EXPECT_EQ(record->Money(), 5);
    EXPECT_TRUE(record->OwnedItems().Contains(Items::CraftingSchematic));
}

// A stall and window built by hand, without any assortment, so the gun shop finds no pool for its
// trade.
TEST(KeeperRules, AKeeperWithoutItsTradesPoolOffersNothingAndTooSmallAnOfferIsRefused) {
    HeadlessWorld w;
    GameObject* windowObject = w.Create("Shop");
    // Closed before the visit, so that being active afterwards is the keeper's doing.
    windowObject->SetActive(false);
    auto* shop = windowObject->AddComponent<ShopController>();
    GameObject* stall = w.Create("Stall");
    auto* keeper = stall->AddComponent<ShopKeepersInteraction>();
    keeper->shopType = ShopKeepers::GunShop;
    keeper->maxItems = 4;
    keeper->positiveWelcomeKey = "a";
    keeper->negativeWelcomeKey = "b";
    keeper->shop = Ref<ShopController>(shop);
    // The steps give the keeper time to start up and make its first draw, which has to cope with
    // the missing pool.
    w.Step(2);
    EXPECT_TRUE(keeper->CurrentOffer().empty());
    keeper->Interact();
    EXPECT_TRUE(windowObject->ActiveSelf()) << "the window opens, empty";
    EXPECT_TRUE(shop->AllItemsInShop().empty());
    // Opening the window counts as trading, even when there was nothing to buy.
    EXPECT_TRUE(keeper->HasTradedToday());

    struct Case {
        int maxItems;
        const char* positive;
        bool valid;
    };
    // An offer has at most maxItems - 1 goods, so 1 or 0 would leave no room for a single one and
    // 2 is the smallest that works. The last case has a valid 3, so its empty greeting alone
    // causes the refusal.
    for (Case c : {Case{1, "a", false}, Case{0, "a", false}, Case{2, "a", true}, Case{3, "", false}}) {
        // Both fields are written on each pass, so no case inherits a bad value from the one
        // before.
        keeper->maxItems = c.maxItems;
        keeper->positiveWelcomeKey = c.positive;
        if (c.valid) {
            EXPECT_NO_THROW(keeper->OnValidate()) << c.maxItems;
        } else {
            EXPECT_THROW(keeper->OnValidate(), ValidationFailure) << c.maxItems;
        }
    }
}

// The keeper is given greetings but no shop, in a world that holds no window either. The visit
// must end in a log message and leave the day open for trading.
TEST(KeeperRules, WithNoWindowToOpenTheKeeperDoesNotCountTheDayAsTraded) {
    HeadlessWorld w;
    auto* keeper = w.Create("Stall")->AddComponent<ShopKeepersInteraction>();
    keeper->positiveWelcomeKey = "a";
    keeper->negativeWelcomeKey = "b";
    w.Step(2);
    keeper->Interact();
    EXPECT_FALSE(keeper->HasTradedToday());
    EXPECT_TRUE(w.GetLog().ContainsSubstring("no shop window to open"));
}

}  // namespace
}  // namespace gn::game
