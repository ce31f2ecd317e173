// The shop window, one for both game modes. In the arena it offers healing goods,
// improvements and explosives drawn from authored lists, drawn anew after every wave; the
// adventure's shopkeepers show their own offers in it. The player selects a good to see
// its icon, price and description and buys it when the money covers it: the price is
// taken and the effects applied together, through the stats' setters and their limits.
// One rewarded video per opening earns a money claim.
#pragma once
#include <string>
#include <vector>

#include "game/arena/ArenaServices.h"
#include "game/frame/Enumerations.h"
#include "game/shop/ShopAssortment.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/Sprite.h"

namespace gn {
class Button;
class Image;
class Text;
}

namespace gn::game {

class EasyStats;
class Item;
class PurchaseableItem;

class ShopController : public Behaviour, public IArenaShop {
    GN_COMPONENT(ShopController, Behaviour)
public:
    static void Fields(FieldList& f);

    Event<bool> OnItemPurchased;

    // amount goods from pool; unique ones are all different, so at most as many as the
    // pool holds distinct goods. An empty pool gives an empty list.
    static std::vector<const Item*> ListOfItems(int amount, const std::vector<const Item*>& pool, bool allItemsUnique);
    // Whether stats can buy item now: money covers the price, for goods that go through
    // the inventory a slot is free, and a weapon it unlocks is not owned already.
    static bool CanBuy(const Item* item, const EasyStats& stats);
    // Whether item unlocks a weapon the adventure has unlocked already.
    static bool IsAlreadyOwned(const Item* item);
    // Takes the price and applies every effect of item, or changes nothing when it cannot
    // be bought. Shelves are the window's business, not this one's.
    static bool ApplyPurchase(const Item* item, EasyStats& stats);

    void InitiateShopConfiguration() override;
    void RerollShop() override;
    void RerollShop(const std::vector<const Item*>& items);
    std::vector<const Item*> GenerateAssortment(ShopKeepers shopType, int maxItems) const;
    void EnableRewardClaim() override;
    int CalculatedMoneyReward() const;

    void TryPurchasingItem();
    void PlayRewardedAd();
    void CloseShop();
    void ClaimReward();
    void RefreshItemDetailsView(const Item* selected);

    const Item* CurrentlyPreviewedItem() const { return currentlyPreviewedItem; }
    const std::vector<Ref<GameObject>>& AllItemsInShop() const { return allItemsInShop; }
    int PendingClaims() const { return pendingClaims_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnValidate() override;

    std::vector<const Item*> healingItems;
    std::vector<const Item*> improvementItems;
    std::vector<const Item*> explosiveItems;
    // The arena also sells rounds for the guns, so that a careful player never runs dry.
    std::vector<const Item*> ammunitionItems;
    std::vector<ShopAssortment> rpgAssortment;
    int maxAmountOfHealingItems = 1;
    int maxAmountOfImprovementItems = 1;
    int maxAmountOfBombs = 2;
    int maxAmountOfAmmunitionItems = 0;
    std::string shopDefaultText;
    Sprite shopDefaultIcon;
    Ref<GameObject> item;
    Ref<GameObject> itemContainer;
    Ref<Image> itemPreviewImage;
    Ref<Text> itemPreviewDescription;
    Ref<Text> itemPreviewPrice;
    // Optional: says in words whether the selected good can be bought.
    Ref<Text> itemPreviewVerdict;
    Ref<Button> buyItemButton;
    Ref<Button> watchAdButton;
    Ref<Button> closeButton;
    Ref<Button> claimRewardButton;
    Ref<Text> moneyCount;
    Ref<GameObject> RewardClaimWindow;
    Ref<Text> rewardClaimWindowCashAmount;
    Ref<GameObject> shopKeeper;
    // Optional: the window's title, which a shopkeeper opening the window sets to its stall.
    Ref<Text> shopTitle;
    const Item* currentlyPreviewedItem = nullptr;
    std::vector<const Item*> currentlyOfferedHealingItems;
    std::vector<const Item*> currentlyOfferedImprovementItems;
    std::vector<const Item*> currentlyOfferedExplosiveItems;
    std::vector<const Item*> currentlyOfferedAmmunitionItems;
    std::vector<Ref<GameObject>> allItemsInShop;
    int moneyRewardPerClaim = 15;

private:
    void FillStoreShelves();
    void ClearShelves();
    void MakeShelves(const std::vector<const Item*>& goods);
    void PurchaseAndApplyItem(const Item* bought);
    void ShowDefaultInformation();
    void RefreshMoney();
    void ShowWatchAdButton();
    Routine HideWatchAdButtonRoutine();
    EventConnection buyClick_, adClick_, closeClick_, claimClick_;
    std::vector<EventConnection> shelfSelected_;
    int pendingClaims_ = 0;
    bool configured_ = false;
};

}  // namespace gn::game
