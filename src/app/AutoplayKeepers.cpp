/*
 * Turns the bot aside to shopkeepers on its way out and trades in their window. Visit is called
 * with the walk's target and returns either that or the position of the keeper in heading_. Each
 * call first deals with an open shop and the keeper's greeting, then keeps, drops or searches for
 * a heading. Keepers that took too long to reach stay in skipped_ until the night changes.
 */
#include "app/AutoplayKeepers.h"

#include <algorithm>
#include <limits>

#include "app/AutoplayPath.h"
#include "game/adventure/InformationWindowController.h"
#include "game/adventure/RPGameController.h"
#include "game/arena/CanvasController.h"
#include "game/frame/Item.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/shop/PurchaseableItem.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopKeepersInteraction.h"
#include "platform/Log.h"
#include "platform/core/World.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/Button.h"

namespace gn::app {
namespace {

using namespace gn::game;

constexpr float kVisitRange = 35.0f;   // metres: a keeper this close is on the way
constexpr int kGiveUpFrames = 60 * 25;  // a counter not reached in this long is out of reach

ShopController* OpenShop() {
    CanvasController* hub = CanvasController::Instance();
    auto* shop = hub ? dynamic_cast<ShopController*>(hub->ShopController()) : nullptr;
    return shop && shop->GetGameObject()->ActiveInHierarchy() ? shop : nullptr;
}

EasyStats* Stats() {
    Player* p = Player::Instance();
    return p ? p->Stats() : nullptr;
}

// The stall's name is preferred, as the interaction object sits beneath it; without a parent its
// own name serves.
std::string KeeperName(const ShopKeepersInteraction* k) {
    Transform* stall = k->GetTransform()->Parent();
    return stall ? stall->GetGameObject()->Name() : k->GetGameObject()->Name();
}

void Press(Button* b) {
    if (b) b->Press();
}

}  // namespace

// True means a shop window was open and has been dealt with, even if nothing was bought.
bool AutoplayKeepers::TradeInOpenWindow() {
    ShopController* shop = OpenShop();
    EasyStats* stats = Stats();
    if (!shop || !stats) return false;
    // Held in a local vector, so purchases that change the shop's own list cannot upset the loop.
    const std::vector<Ref<GameObject>> shelves = shop->AllItemsInShop();
    for (const Ref<GameObject>& s : shelves) {
        GameObject* shelf = s.Get();
        auto* p = shelf && shelf->ActiveSelf() ? shelf->GetComponent<PurchaseableItem>() : nullptr;
        const Item* good = p ? p->GetItem() : nullptr;
        // Asked shelf by shelf after the earlier presses, so money already spent is taken into
        // account.
        if (!good || !ShopController::CanBuy(good, *stats)) continue;
        Press(shelf->GetComponent<Button>());
        Press(shop->buyItemButton.Get());
        // The shelf switching itself off is the sign of a sale; a press that leaves it active is
        // not counted.
        if (!shelf->ActiveSelf()) {
            ++purchases_;
            Log::Info("autoplay: bought {} for {}$ from the {} keeper, {}$ left", good->ItemName(), good->ItemPrice(),
                      lastKeeper_, stats->Money());
        }
    }
    if (Button* close = shop->closeButton.Get())
        close->Press();
    else
        shop->CloseShop();
    return true;
}

void AutoplayKeepers::PickKeeper(const Vector3& me) {
    EasyStats* stats = Stats();
    if (!stats) return;
    // The range doubles as the first distance to beat. With keepers at 30 and 12 metres, the first
    // lowers best to 30 and the second then wins; one at 35 or more is ignored.
    float best = kVisitRange;
    for (ShopKeepersInteraction* k : FindObjectsOfType<ShopKeepersInteraction>()) {
        if (k->HasTradedToday() || k->CurrentOffer().empty()) continue;
        bool skipped = false;
        for (const Ref<GameObject>& g : skipped_) skipped = skipped || g.Get() == k->GetGameObject();
        if (skipped) continue;
        int cheapest = std::numeric_limits<int>::max();
        for (const Item* good : k->CurrentOffer()) cheapest = std::min(cheapest, good->ItemPrice());
        // One affordable good is enough for a visit: with 20$ a keeper offering goods at 15$ and
        // 80$ qualifies.
        if (stats->Money() < cheapest) continue;
        float d = Vec3::Distance(Flat(me), Flat(k->GetTransform()->Position()));
        if (d < best) {
            best = d;
            heading_ = Ref<GameObject>(k->GetGameObject());
            headingFrames_ = 0;
            lastKeeper_ = KeeperName(k);
        }
    }
    // Visit empties heading_ before calling, so a heading here was found by this search.
    if (heading_) Log::Info("autoplay: turning aside to the {} keeper with {}$", lastKeeper_, stats->Money());
}

Vector3 AutoplayKeepers::Visit(const Vector3& me, bool walkingOut, const Vector3& target) {
    // The keeper's word in the information window: noted, and dismissed once read.
    CanvasController* hub = CanvasController::Instance();
    GameObject* info = hub ? hub->InfoWindow() : nullptr;
    auto* messages = info && info->ActiveInHierarchy() ? info->GetComponent<InformationWindowController>() : nullptr;
    const ShopKeepersInteraction* speaking = nullptr;
    if (messages)
        for (ShopKeepersInteraction* k : FindObjectsOfType<ShopKeepersInteraction>())
            if (messages->CurrentText() == Localisation::Translate(k->positiveWelcomeKey) ||
                messages->CurrentText() == Localisation::Translate(k->negativeWelcomeKey))
                speaking = k;
    // Set before trading, because the purchase log names the keeper from lastKeeper_. The greeting
    // is dismissed only after the trade.
    if (speaking) lastKeeper_ = KeeperName(speaking);
    bool traded = TradeInOpenWindow();
    if (speaking && messages) {
        if (messages->okButton)
            messages->okButton->Press();
        else
            messages->DismissMessage();
    }
    // A finished trade ends the detour, whatever was bought.
    if (traded) heading_ = {};

    const RPGameController* nights = RPGameController::Instance();
    int night = nights ? nights->NightsPassed() : 0;
    if (night != skippedNight_) {
        skipped_.clear();
        skippedNight_ = night;
    }
    // Trading is already done by this point, so an open shop is served on the way home too, but no
    // new detour begins.
    if (!walkingOut) {
        heading_ = {};
        return target;
    }
    if (GameObject* g = heading_.Get()) {
        auto* k = g->GetComponent<ShopKeepersInteraction>();
        if (!k || k->HasTradedToday() || !g->ActiveInHierarchy()) {
            heading_ = {};
        } else if (++headingFrames_ > kGiveUpFrames) {
            // The limit is 60 * 25 = 1500 frames, counted from when the keeper was picked. Without
            // the entry in skipped_, the next search could choose the same keeper again.
            Log::Info("autoplay: could not reach the {} keeper", lastKeeper_);
            skipped_.push_back(heading_);
            heading_ = {};
        } else {
            return g->GetTransform()->Position();
        }
    }
    heading_ = {};
    // Only calls without a heading advance frame_, and every thirtieth of them searches, which
    // spares a scan of the world's keepers each frame.
    if (++frame_ % 30 == 0) PickKeeper(me);
    if (GameObject* g = heading_.Get()) return g->GetTransform()->Position();
    return target;
}

}  // namespace gn::app
