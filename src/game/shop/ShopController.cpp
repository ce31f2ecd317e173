/*
 * Runs the shop window: it draws goods, builds a shelf for each, previews the pressed one, sells
 * it and pays out video rewards. Offers come from the four authored lists or ready-made from a
 * caller, and both ways clear the old shelves before making new ones. A press on a shelf sets
 * currentlyPreviewedItem, which TryPurchasingItem reads later. CanBuy and ApplyPurchase are static
 * and use no window state, so the rules of a sale hold without a window. configured_ records that
 * the shelves have been set, so that opening the window does not draw over them.
 */
#include "game/shop/ShopController.h"

#include <algorithm>

#include "game/frame/GlobalVariables.h"
#include "game/frame/Item.h"
#include "game/frame/ItemAmmo.h"
#include "game/frame/PurchaseableMiscItem.h"
#include "game/frame/RPGPlayerData.h"
#include "game/frame/Utilities.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/shop/PurchaseableItem.h"
#include "platform/Log.h"
#include "platform/core/DataAssetTraits.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(ShopController)

void ShopController::Fields(FieldList& f) {
    // The current offers, the shelves and moneyRewardPerClaim are not listed here: the first two
    // are built at run time, and the reward keeps its default from the header unless code changes
    // it.
    f.Add("healingItems", &ShopController::healingItems)
        .Add("improvementItems", &ShopController::improvementItems)
        .Add("explosiveItems", &ShopController::explosiveItems)
        .Add("ammunitionItems", &ShopController::ammunitionItems)
        .Add("rpgAssortment", &ShopController::rpgAssortment)
        .Add("maxAmountOfHealingItems", &ShopController::maxAmountOfHealingItems)
        .Add("maxAmountOfImprovementItems", &ShopController::maxAmountOfImprovementItems)
        .Add("maxAmountOfBombs", &ShopController::maxAmountOfBombs)
        .Add("maxAmountOfAmmunitionItems", &ShopController::maxAmountOfAmmunitionItems)
        .Add("shopDefaultText", &ShopController::shopDefaultText)
        .Add("shopDefaultIcon", &ShopController::shopDefaultIcon)
        .Add("item", &ShopController::item)
        .Add("itemContainer", &ShopController::itemContainer)
        .Add("itemPreviewImage", &ShopController::itemPreviewImage)
        .Add("itemPreviewDescription", &ShopController::itemPreviewDescription)
        .Add("itemPreviewPrice", &ShopController::itemPreviewPrice)
        .Add("itemPreviewVerdict", &ShopController::itemPreviewVerdict)
        .Add("buyItemButton", &ShopController::buyItemButton)
        .Add("watchAdButton", &ShopController::watchAdButton)
        .Add("closeButton", &ShopController::closeButton)
        .Add("claimRewardButton", &ShopController::claimRewardButton)
        .Add("moneyCount", &ShopController::moneyCount)
        .Add("RewardClaimWindow", &ShopController::RewardClaimWindow)
        .Add("rewardClaimWindowCashAmount", &ShopController::rewardClaimWindowCashAmount)
        .Add("shopKeeper", &ShopController::shopKeeper)
        .Add("shopTitle", &ShopController::shopTitle)
        .Method("TryPurchasingItem", &ShopController::TryPurchasingItem)
        .Method("PlayRewardedAd", &ShopController::PlayRewardedAd)
        .Method("CloseShop", &ShopController::CloseShop)
        .Method("ClaimReward", &ShopController::ClaimReward);
}

void ShopController::OnValidate() {
    if (maxAmountOfHealingItems < 0) throw ValidationFailure("maxAmountOfHealingItems must not be negative");
    if (maxAmountOfImprovementItems < 0) throw ValidationFailure("maxAmountOfImprovementItems must not be negative");
    // The explosives draw counts from 1 upwards, so a limit below 1 would turn its range upside
    // down.
    if (maxAmountOfBombs < 1) throw ValidationFailure("maxAmountOfBombs must be at least 1");
    if (maxAmountOfAmmunitionItems < 0) throw ValidationFailure("maxAmountOfAmmunitionItems must not be negative");
    // A null good would become a blank shelf that CanBuy refuses, so it is caught in the data
    // instead.
    for (const auto* list : {&healingItems, &improvementItems, &explosiveItems, &ammunitionItems})
        for (const Item* good : *list)
            if (!good) throw ValidationFailure("a shop list names no item");
}

namespace {
// Null while there is no player. Callers then show no money and refuse the sale.
EasyStats* PlayerStats() {
    Player* p = Player::Instance();
    return p ? p->Stats() : nullptr;
}
}  // namespace

std::vector<const Item*> ShopController::ListOfItems(int amount, const std::vector<const Item*>& pool,
                                                     bool allItemsUnique) {
    std::vector<const Item*> picked;
    if (pool.empty() || amount <= 0) return picked;
    if (!allItemsUnique) {
        // Each draw covers the whole pool, so the same good can come up twice and amount may
        // exceed the pool's size.
        for (int i = 0; i < amount; ++i) picked.push_back(pool[Random::Range(0, static_cast<int>(pool.size()))]);
        return picked;
    }
    // Draw without putting back: never more than there are different goods, and it ends.
    std::vector<const Item*> left;
    // Repeats in the pool are dropped first, by pointer. A pool of A, A, B leaves A and B, so
    // asking for 3 unique goods gives 2, and A is no likelier to be drawn than B.
    for (const Item* good : pool)
        if (std::find(left.begin(), left.end(), good) == left.end()) left.push_back(good);
    while (static_cast<int>(picked.size()) < amount && !left.empty()) {
        // The upper bound is exclusive: with 2 goods left the index is 0 or 1. The drawn good is
        // erased, so the next draw cannot pick it again.
        int at = Random::Range(0, static_cast<int>(left.size()));
        picked.push_back(left[at]);
        left.erase(left.begin() + at);
    }
    return picked;
}

// The one test behind the sale and the preview's verdict. A new reason to refuse also needs its
// own phrase in RefreshItemDetailsView, which works out the reason by elimination.
bool ShopController::CanBuy(const Item* good, const EasyStats& stats) {
    if (!good) return false;
    // Having exactly the price is enough: 30 buys a good for 30, 29 does not.
    if (stats.Money() < good->ItemPrice()) return false;
    // Every such good needs a free slot, whatever it does; only the adventure has a
    // backpack to be full (elsewhere, or before its record is loaded, the test passes).
    if (dynamic_cast<const PurchaseableMiscItem*>(good) && RPGPlayerData::IsLoadedForScene() && !stats.CanPickupItem())
        return false;
    // A weapon the adventure has already unlocked is not sold a second time for nothing.
    if (IsAlreadyOwned(good)) return false;
    return true;
}

bool ShopController::IsAlreadyOwned(const Item* good) {
    const auto* misc = dynamic_cast<const PurchaseableMiscItem*>(good);
    const RPGPlayerData* record = RPGPlayerData::LoadedForScene();
    // Without an adventure record nothing counts as owned, so the arena is not affected. A good
    // that goes into the backpack is not owned in this sense either, whatever action it carries.
    if (!misc || !record || misc->ConsumeMode() != ItemConsumeMode::ConsumeUponBuying) return false;
    if (misc->ConsumeAction() == ConsumableActions::UnlockShotgun) return record->unlockedWeapons.Contains(Weapons::Shotgun);
    if (misc->ConsumeAction() == ConsumableActions::UnlockKalashnikov)
        return record->unlockedWeapons.Contains(Weapons::Kalashnikov);
    return false;
}

// The check comes before the first change, so a refused purchase leaves the stats as they were. It
// is repeated here even though the window has tested already, because this method can be called
// without one.
bool ShopController::ApplyPurchase(const Item* good, EasyStats& stats) {
    if (!CanBuy(good, stats)) return false;
    // Each change is a delta through the setters and their limits; a zero is no change,
    // so a stat already beyond an authored limit is not pulled back by an unrelated good.
    if (good->MovementSpeedChange() != 0.0f) stats.SetMovementSpeed(stats.MovementSpeed() + good->MovementSpeedChange());
    // The maximum first, so that a good raising both can fill up to the new maximum.
    if (good->TotalHealthChange() != 0) stats.SetMaxPlayerHealth(stats.MaxPlayerHealth() + good->TotalHealthChange());
    // Goes through the setter after the maximum has been raised. With 100 of 100 health, a good
    // giving 20 to both asks for 120 when the maximum has already been set to 120.
    if (good->CurrentHealthChange() != 0) stats.SetPlayerHealth(stats.GetPlayerHealth() + good->CurrentHealthChange());
    if (good->WeaponDamageChange() != 0) stats.SetMinigunDamage(stats.MinigunDamage() + good->WeaponDamageChange());
    if (good->ShootingRateChange() != 0.0f)
        stats.SetMinigunShootingRate(stats.MinigunShootingRate() + good->ShootingRateChange());
    // Bombs are kept at zero or above here: 1 bomb with a change of -3 gives 0, not -2.
    if (good->BombsChange() != 0) stats.SetBombs(std::max(0, stats.Bombs() + good->BombsChange()));
    if (const auto* ammo = dynamic_cast<const ItemAmmo*>(good)) stats.AddAmmo(ammo->AmmoType(), ammo->Amount());
    if (const auto* misc = dynamic_cast<const PurchaseableMiscItem*>(good)) {
        // A good either puts an item into the backpack or acts at once, not both. An action other
        // than the two unlocks changes nothing in this chain.
        if (misc->ConsumeMode() == ItemConsumeMode::AddToInventory) {
            if (misc->PurchasedItem()) stats.Items().push_back(misc->PurchasedItem());
        } else if (misc->ConsumeAction() == ConsumableActions::UnlockShotgun) {
            Utilities::UnlockWeapon(Weapons::Shotgun);
        } else if (misc->ConsumeAction() == ConsumableActions::UnlockKalashnikov) {
            Utilities::UnlockWeapon(Weapons::Kalashnikov);
        }
    }
    Utilities::ApplyItemOnHitEffects(good);
    // Paid for together with the effects; affordability was checked above, so the money
    // never goes below nothing.
    stats.SetMoney(stats.Money() - good->ItemPrice());
    return true;
}

// The buttons stay connected while the window is closed, since closing only deactivates it;
// OnDestroy undoes the connections and the installation.
void ShopController::Awake() {
    // Makes this window reachable as the arena's shop; OnDestroy passes the same pointer to
    // Uninstall, so the service does not keep a destroyed window.
    ArenaServices::shop.Install(this);
    if (Button* b = buyItemButton.Get()) buyClick_ = Connect(b->onClick, [this] { TryPurchasingItem(); });
    if (Button* b = watchAdButton.Get()) adClick_ = Connect(b->onClick, [this] { PlayRewardedAd(); });
    if (Button* b = closeButton.Get()) closeClick_ = Connect(b->onClick, [this] { CloseShop(); });
    if (Button* b = claimRewardButton.Get()) claimClick_ = Connect(b->onClick, [this] { ClaimReward(); });
}

void ShopController::OnDestroy() {
    buyClick_.Disconnect();
    adClick_.Disconnect();
    closeClick_.Disconnect();
    claimClick_.Disconnect();
    shelfSelected_.clear();
    ArenaServices::shop.Uninstall(this);
}

void ShopController::OnEnable() {
    // Only a window whose shelves have not been set yet draws from the authored lists. A
    // shopkeeper calls RerollShop before activating the window, which sets configured_; without
    // that, the keeper's offer would be replaced here.
    if (!configured_) InitiateShopConfiguration();
    if (GameObject* keeper = shopKeeper.Get()) keeper->SetActive(true);
    currentlyPreviewedItem = nullptr;
    ShowDefaultInformation();
    // Money may have changed while the window was closed, so the total and the marks on the
    // shelves are worked out again.
    RefreshMoney();
    // A claim earned but not taken is still waiting for its button.
    if (GameObject* claim = RewardClaimWindow.Get()) claim->SetActive(pendingClaims_ > 0);
}

void ShopController::OnDisable() {
    if (GameObject* keeper = shopKeeper.Get()) keeper->SetActive(false);
}

// Builds the first offer. Unlike RerollShop it leaves the video button as it is.
void ShopController::InitiateShopConfiguration() {
    configured_ = true;
    currentlyOfferedHealingItems.clear();
    currentlyOfferedImprovementItems.clear();
    currentlyOfferedExplosiveItems.clear();
    currentlyOfferedAmmunitionItems.clear();
    ClearShelves();
    FillStoreShelves();
}

void ShopController::FillStoreShelves() {
    currentlyOfferedHealingItems = ListOfItems(maxAmountOfHealingItems, healingItems, true);
    currentlyOfferedImprovementItems = ListOfItems(maxAmountOfImprovementItems, improvementItems, true);
    // The upper bound is exclusive, so the default limit of 2 gives one explosive and a limit of 4
    // gives 1 to 3. Repeats are allowed here, unlike in the other three lists.
    currentlyOfferedExplosiveItems = ListOfItems(Random::Range(1, maxAmountOfBombs), explosiveItems, false);
    currentlyOfferedAmmunitionItems = ListOfItems(maxAmountOfAmmunitionItems, ammunitionItems, true);
    MakeShelves(currentlyOfferedHealingItems);
    MakeShelves(currentlyOfferedImprovementItems);
    MakeShelves(currentlyOfferedExplosiveItems);
    MakeShelves(currentlyOfferedAmmunitionItems);
    // Must come after the shelves are made: a new shelf knows its good but not yet the player's
    // money.
    RefreshMoney();
}

// Replaces the whole offer, sold shelves included, and brings back the video button that the last
// press hid.
void ShopController::RerollShop() {
    configured_ = true;
    ShowWatchAdButton();
    ClearShelves();
    FillStoreShelves();
}

// Shows goods chosen by the caller. The currentlyOffered lists belong to the draw from the
// authored lists and are not changed here, so allItemsInShop is the one to ask for what is on
// show.
void ShopController::RerollShop(const std::vector<const Item*>& goods) {
    configured_ = true;
    ShowWatchAdButton();
    ClearShelves();
    MakeShelves(goods);
    RefreshMoney();
}

std::vector<const Item*> ShopController::GenerateAssortment(ShopKeepers shopType, int maxItems) const {
    // The first entry for the trade wins, and a trade without an entry gets an empty offer. With
    // maxItems 4 the offer has 1 to 3 goods, possibly the same one twice.
    for (const ShopAssortment& a : rpgAssortment)
        if (a.AssortmentType() == shopType) return ListOfItems(Random::Range(1, maxItems), a.AvailableItemPool(), false);
    return {};
}

// Empties the container completely, not just the shelves made here, so the shelf template must not
// be kept inside it.
void ShopController::ClearShelves() {
    shelfSelected_.clear();
    allItemsInShop.clear();
    if (GameObject* container = itemContainer.Get()) {
        // The children are fetched once and walked from the back, because each pass takes a shelf
        // out of the container.
        const auto children = container->GetTransform()->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            GameObject* shelf = (*it)->GetGameObject();
            // Gone at the end of the frame: out of the way of the new shelves now.
            shelf->SetActive(false);
            shelf->GetTransform()->SetParent(nullptr, false);
            Destroy(shelf);
        }
    }
    // The previewed good may no longer be on offer. Left set, it could still be bought, since
    // TryPurchasingItem looks at the preview and not at the shelves.
    if (currentlyPreviewedItem) {
        currentlyPreviewedItem = nullptr;
        ShowDefaultInformation();
    }
}

// Adds to what is there, so callers that replace an offer run ClearShelves first. Without a
// template or a container no shelf is made, though the offer lists stay filled.
void ShopController::MakeShelves(const std::vector<const Item*>& goods) {
    GameObject* shelfTemplate = item.Get();
    GameObject* container = itemContainer.Get();
    if (!shelfTemplate || !container) return;
    for (const Item* good : goods) {
        GameObject* shelf = Instantiate(shelfTemplate, container->GetTransform());
        shelf->SetName("Shelf");
        // Needed when the template itself is kept inactive in the scene.
        shelf->SetActive(true);
        if (PurchaseableItem* p = shelf->GetComponent<PurchaseableItem>()) {
            p->SetItem(good);
            // A press leads straight to the preview. The connections are kept together so that
            // ClearShelves can drop them along with their shelves.
            shelfSelected_.push_back(Connect(p->OnItemSelected, [this](const Item* i) { RefreshItemDetailsView(i); }));
        }
        allItemsInShop.emplace_back(shelf);
    }
}

// The state with nothing selected; the buy button is switched off because there is nothing to buy.
void ShopController::ShowDefaultInformation() {
    if (Image* image = itemPreviewImage.Get()) image->sprite = shopDefaultIcon;
    if (Text* t = itemPreviewPrice.Get()) t->SetText("");
    // The default text may be a phrase key, as every text a player reads should be.
    if (Text* t = itemPreviewDescription.Get()) {
        if (Localisation::HasKey(shopDefaultText))
            t->SetPhraseKey(shopDefaultText);
        else
            t->SetText(shopDefaultText);
    }
    if (Text* t = itemPreviewVerdict.Get()) t->SetText("");
    if (Button* b = buyItemButton.Get()) b->SetInteractable(false);
}

void ShopController::RefreshItemDetailsView(const Item* selected) {
    currentlyPreviewedItem = selected;
    if (!selected) {
        ShowDefaultInformation();
        return;
    }
    if (Image* image = itemPreviewImage.Get())
        image->sprite = selected->ItemIcon().empty() ? shopDefaultIcon : Sprite::Load(selected->ItemIcon());
    if (Text* t = itemPreviewPrice.Get()) t->SetText(std::to_string(selected->ItemPrice()) + "$");
    if (Text* t = itemPreviewDescription.Get()) t->SetPhraseKey(selected->ItemDescription());
    EasyStats* stats = PlayerStats();
    bool buyable = stats && CanBuy(selected, *stats);
    if (Text* t = itemPreviewVerdict.Get()) {
        // The order matters. After buyable and already owned are ruled out, having enough money
        // leaves a full backpack as the only reason to refuse. With no player the last phrase is
        // shown.
        if (buyable)
            t->SetPhraseKey("ShopAffordable");
        else if (IsAlreadyOwned(selected))
            t->SetPhraseKey("ShopAlreadyOwned");
        else if (stats && stats->Money() >= selected->ItemPrice())
            t->SetPhraseKey("ShopBackpackFull");
        else
            t->SetPhraseKey("ShopTooExpensive");
    }
    // Stays pressable even for a good that cannot be bought: the press then reaches
    // TryPurchasingItem, which reports a failed purchase for the keeper to answer.
    if (Button* b = buyItemButton.Get()) b->SetInteractable(true);
}

// Tests again at the press, because money or backpack may have changed since the good was
// selected.
void ShopController::TryPurchasingItem() {
    const Item* selected = currentlyPreviewedItem;
    if (!selected) return;
    EasyStats* stats = PlayerStats();
    if (!stats || !CanBuy(selected, *stats)) {
        OnItemPurchased(false);
        return;
    }
    // Raised before the price is taken, so a listener that reads the stats here sees them as they
    // were before the sale.
    OnItemPurchased(true);
    PurchaseAndApplyItem(selected);
    RefreshMoney();
}

// The shelf is cleared only once ApplyPurchase reports success.
void ShopController::PurchaseAndApplyItem(const Item* bought) {
    EasyStats* stats = PlayerStats();
    if (!stats || !ApplyPurchase(bought, *stats)) return;
    if (GameObject* container = itemContainer.Get())
        for (Transform* child : container->GetTransform()->Children()) {
            GameObject* shelf = child->GetGameObject();
            PurchaseableItem* p = shelf->GetComponent<PurchaseableItem>();
            // Shelves are matched by good, and the loop stops at the first active one. With two
            // shelves of the same explosive, one purchase hides one shelf and the second is still
            // for sale.
            if (shelf->ActiveSelf() && p && p->GetItem() == bought) {
                shelf->SetActive(false);
                break;
            }
        }
    // Selling clears the preview, so a second press on the buy button does not buy the good again.
    currentlyPreviewedItem = nullptr;
    ShowDefaultInformation();
}

// Run after anything here that changes money or shelves. Sold shelves are still in allItemsInShop,
// merely inactive, so updating them does no harm.
void ShopController::RefreshMoney() {
    EasyStats* stats = PlayerStats();
    int money = stats ? stats->Money() : 0;
    if (Text* t = moneyCount.Get()) t->SetText(std::to_string(money) + "$");
    for (const Ref<GameObject>& shelf : allItemsInShop)
        if (GameObject* s = shelf.Get())
            if (PurchaseableItem* p = s->GetComponent<PurchaseableItem>()) p->ShowAffordable(money);
}

void ShopController::ShowWatchAdButton() {
    if (Button* b = watchAdButton.Get()) b->GetGameObject()->SetActive(true);
}

// Pays nothing itself: the claim is granted through EnableRewardClaim.
void ShopController::PlayRewardedAd() {
    // Hidden once this press has gone round every listener of the button: hiding it now
    // would switch off the part that asks for the reward before it has heard the press.
    StartRoutine(HideWatchAdButtonRoutine());
}

Routine ShopController::HideWatchAdButtonRoutine() {
    co_await WaitEndOfFrame{};
    if (Button* b = watchAdButton.Get()) b->GetGameObject()->SetActive(false);
}

// Deactivating keeps shelves and open claims, so the same offer is there when the window opens
// again, unless it is rerolled first.
void ShopController::CloseShop() { GetGameObject()->SetActive(false); }

int ShopController::CalculatedMoneyReward() const {
    // Outside the adventure no skills count, whatever record may be left in memory.
    const RPGPlayerData* record = RPGPlayerData::LoadedForScene();
    // With the default 15 and a luck of 3 a claim is worth 18; without an adventure record it is
    // 15.
    return moneyRewardPerClaim + (record ? record->Luck() : 0);
}

void ShopController::EnableRewardClaim() {
    // Claims add up, but the label shows the worth of one. ClaimReward works the amount out anew,
    // so a change in luck in between changes the payment.
    ++pendingClaims_;
    if (Text* t = rewardClaimWindowCashAmount.Get()) t->SetText("x" + std::to_string(CalculatedMoneyReward()));
    if (GameObject* claim = RewardClaimWindow.Get()) claim->SetActive(true);
}

void ShopController::ClaimReward() {
    // One claim per watched video, however often the button is pressed.
    if (pendingClaims_ > 0) {
        --pendingClaims_;
        if (EasyStats* stats = PlayerStats()) stats->SetMoney(stats->Money() + CalculatedMoneyReward());
    }
    RefreshMoney();
    // With two claims waiting, the first press pays one and leaves the claim window open, the
    // second pays the other and closes it.
    if (GameObject* claim = RewardClaimWindow.Get()) claim->SetActive(pendingClaims_ > 0);
}

}  // namespace gn::game
