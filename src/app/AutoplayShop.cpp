#include "app/AutoplayShop.h"
#include "app/AutoplayWeapons.h"

#include <limits>

#include "game/arena/CanvasController.h"
#include "game/arena/GameController.h"
#include "game/combat/GunController.h"
#include "game/frame/Item.h"
#include "game/frame/ItemAmmo.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/shop/PurchaseableItem.h"
#include "game/shop/ShopController.h"
#include "platform/Log.h"
#include "platform/ads/RewardedVideos.h"
#include "platform/ui/Button.h"

namespace gn::app {
namespace {

using namespace gn::game;

// How much the bot wants a good now; 0 is not at all. Hearts first when hurt, then rounds
// for the gun in hand, then a bomb or two.
int Want(const Item* item, const EasyStats& stats, const GunController* gun, bool mustAfford = true) {
    if (mustAfford && !ShopController::CanBuy(item, stats)) return 0;
    int missing = stats.MaxPlayerHealth() - stats.GetPlayerHealth();
    if (const auto* ammo = dynamic_cast<const ItemAmmo*>(item)) {
        if (!gun || !gun->UseAmmo() || ammo->AmmoType() != gun->AmmoType()) return 0;
        int reserve = stats.CheckAmmoCount(ammo->AmmoType());
        // Enough for a couple of waves is enough; the rest of the money has other uses.
        return reserve < ammo->Amount() * 3 ? 90 : 0;
    }
    if (item->CurrentHealthChange() > 0 && item->TotalHealthChange() == 0)
        return missing > 0 ? 100 + std::min(missing, item->CurrentHealthChange()) : 0;
    // Bombs for when it is crowded; improvements are left to people.
    if (item->BombsChange() > 0) return stats.Bombs() < 2 ? 50 : 0;
    return 0;
}

bool Shown(GameObject* o) { return o && o->ActiveInHierarchy(); }

}  // namespace

bool AutoplayShop::Step(CanvasController* hub, GameController* game, Player* player, const Tap& tap) {
    if (!hub || !game || !player) return false;
    if (game->WaveRunning()) {
        stage_ = Stage::Idle;
        return false;
    }
    if (stage_ == Stage::Done) return false;
    GameObject* window = hub->shopWindow.Get();
    ShopController* shop = window ? window->GetComponent<ShopController>() : nullptr;
    EasyStats* stats = player->Stats();
    Button* open = hub->openShopButton.Get();
    if (!shop || !stats || !open) {
        stage_ = Stage::Done;
        return false;
    }
    // What the shop says was bought, not what was tapped.
    if (!bought_.Connected()) bought_ = Connect(shop->OnItemPurchased, [this](bool ok) { purchases_ += ok ? 1 : 0; });
    // A moment between taps, as a person's finger takes.
    if (wait_ > 0) {
        --wait_;
        return true;
    }
    wait_ = 6;
    if (!Shown(window)) {
        if (stage_ != Stage::Idle) {
            stage_ = Stage::Done;  // closed
            return false;
        }
        if (!Shown(open->GetGameObject())) return false;
        if (tap(open)) {
            stage_ = Stage::Opened;
            videoWait_ = 0;
        }
        return true;
    }
    // The video first: its money may pay for what is bought after.
    if (stage_ == Stage::Watching) {
        if (RewardedVideos::Get().IsShowing()) return true;
        if (Shown(shop->RewardClaimWindow.Get()) && tap(shop->claimRewardButton.Get())) ++videos_;
        stage_ = Stage::Opened;
        return true;
    }
    if (Shown(shop->RewardClaimWindow.Get())) {
        tap(shop->claimRewardButton.Get());
        return true;
    }
    const GunController* gun = AutoplayWeapons::GunToStock(player);
    // A video only when the money falls short of something needed now.
    bool shortOfMoney = false;
    for (const Ref<GameObject>& shelf : shop->AllItemsInShop()) {
        GameObject* s = shelf.Get();
        PurchaseableItem* p = s && s->ActiveSelf() ? s->GetComponent<PurchaseableItem>() : nullptr;
        if (p && p->GetItem() && Want(p->GetItem(), *stats, gun, false) >= 90 && !ShopController::CanBuy(p->GetItem(), *stats))
            shortOfMoney = true;
    }
    if (Button* watch = shop->watchAdButton.Get(); shortOfMoney && watch && Shown(watch->GetGameObject())) {
        if (watch->Interactable()) {
            if (tap(watch)) stage_ = Stage::Watching;
            return true;
        }
        // A video comes ready a moment after the first offer is seen.
        if (++videoWait_ < 30 && RewardedVideos::Get().VideosOffered()) return true;
    }
    if (stage_ == Stage::Selected) {
        if (shop->CurrentlyPreviewedItem() && tap(shop->buyItemButton.Get()))
            Log::Debug("autoplay: buys {}", shop->CurrentlyPreviewedItem()->ItemName());
        stage_ = Stage::Opened;
        return true;
    }
    // The good wanted most among the shelves still shown.
    PurchaseableItem* best = nullptr;
    int bestWant = 0;
    for (const Ref<GameObject>& shelf : shop->AllItemsInShop()) {
        GameObject* s = shelf.Get();
        PurchaseableItem* p = s && s->ActiveSelf() ? s->GetComponent<PurchaseableItem>() : nullptr;
        if (!p || !p->GetItem()) continue;
        int want = Want(p->GetItem(), *stats, gun);
        if (want > bestWant) {
            bestWant = want;
            best = p;
        }
    }
    if (best && tap(best->GetComponent<Button>())) {
        stage_ = Stage::Selected;
        return true;
    }
    if (!best) tap(shop->closeButton.Get());
    return true;
}

}  // namespace gn::app
