/*
 * Lets a shopkeeper in the world open the shared shop window with its own offer, once a day. The
 * offer is drawn at the start and again after every night, and RerollShopContent also resets the
 * day's trade. Interact fills the window with that stored offer before activating it, then has the
 * keeper speak. A keeper that found no window earlier draws its offer on the first visit that
 * finds one.
 */
#include "game/shop/ShopKeepersInteraction.h"

#include "game/adventure/InformationWindowController.h"
#include "game/adventure/RPGameController.h"
#include "game/arena/CanvasController.h"
#include "game/frame/Item.h"
#include "game/frame/PeopleVoices.h"
#include "game/player/Interactions.h"
#include "game/shop/ShopController.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/core/DataAssetTraits.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(ShopKeepersInteraction)

void ShopKeepersInteraction::Fields(FieldList& f) {
    f.Add("shopType", &ShopKeepersInteraction::shopType)
        .Add("maxItems", &ShopKeepersInteraction::maxItems)
        .Add("positiveWelcomeKey", &ShopKeepersInteraction::positiveWelcomeKey)
        .Add("negativeWelcomeKey", &ShopKeepersInteraction::negativeWelcomeKey)
        .Add("sound", &ShopKeepersInteraction::sound)
        .Add("titleKey", &ShopKeepersInteraction::titleKey)
        .Add("shop", &ShopKeepersInteraction::shop)
        .Add("animator", &ShopKeepersInteraction::animator)
        .Add("greetTrigger", &ShopKeepersInteraction::greetTrigger);
}

void ShopKeepersInteraction::OnValidate() {
    // The offer holds 1 to maxItems - 1 goods: below 2 there would be no good to draw.
    if (maxItems < 2) throw ValidationFailure("maxItems must be at least 2 (the offer holds 1 to maxItems - 1 goods)");
    // Both are needed, as a keeper uses one on the first visit of the day and the other on later
    // ones.
    if (positiveWelcomeKey.empty() || negativeWelcomeKey.empty())
        throw ValidationFailure("a keeper needs both positiveWelcomeKey and negativeWelcomeKey");
}

ShopController* ShopKeepersInteraction::Shop() const {
    if (ShopController* s = shop.Get()) return s;
    CanvasController* hub = CanvasController::Instance();
    // The cast is needed because drawing an assortment and showing given goods belong to
    // ShopController itself, not to the arena's shop interface.
    return hub ? dynamic_cast<ShopController*>(hub->ShopController()) : nullptr;
}

void ShopKeepersInteraction::Start() {
    // First active: today's offer, then a new one at the end of every night.
    RerollShopContent();
    StartRoutine(ListenForNightsRoutine());
}

Routine ShopKeepersInteraction::ListenForNightsRoutine() {
    // The night controller may come after the keepers in the scene.
    while (!RPGameController::Instance()) co_await WaitEndOfFrame{};
    // Subscribes only once the controller exists, so the loop above must come first.
    if (RPGameController* nights = RPGameController::Instance())
        nightEnded_ = Connect(nights->OnNightEnded, [this] { RerollShopContent(); });
}

void ShopKeepersInteraction::RerollShopContent() {
    hasTradedToday = false;
    ShopController* window = Shop();
    // Remembers whether a window was there to draw from. An empty offer alone would not tell a
    // trade without goods from a draw that could not happen.
    offerDrawn_ = window != nullptr;
    currentOffer = window ? window->GenerateAssortment(shopType, maxItems) : std::vector<const Item*>{};
    // The night ended with this keeper's window open: the player has been carried home,
    // so the stall's window closes rather than sell on from afar.
    if (GameObject* opened = openedWindow_.Get(); opened && opened->ActiveSelf() && window)
        window->CloseShop();
    openedWindow_ = {};
}

void ShopKeepersInteraction::Interact() {
    ShopController* window = Shop();
    if (!hasTradedToday && !window) {
        // Nothing to open: not counted as today's trade, so the keeper opens once it can.
        Log::Warn("shopkeeper {}: no shop window to open", GetGameObject()->Name());
        return;
    }
    // Catches up on a draw that found no window. It is skipped after a trade, because drawing also
    // resets hasTradedToday.
    if (!offerDrawn_ && !hasTradedToday) RerollShopContent();
    if (Animator* a = animator.Get()) a->SetTrigger(greetTrigger);
    if (hasTradedToday) {
        Speak(negativeWelcomeKey);
        OnKeeperAsked(false);
        return;
    }
    // The window cannot be null here: the check at the top has returned in that case. Opening
    // counts as the day's trade even if nothing is bought.
    hasTradedToday = true;
    // Must come before the window is activated, as a window not yet configured would otherwise
    // fill itself from the arena's lists.
    window->RerollShop(currentOffer);
    if (Text* title = window->shopTitle.Get(); title && !titleKey.empty()) title->SetPhraseKey(titleKey);
    window->GetGameObject()->SetActive(true);
    // Remembered so that the end of the night can close the window if it is still open.
    openedWindow_ = Ref<GameObject>(window->GetGameObject());
    Speak(positiveWelcomeKey);
    OnKeeperAsked(true);
}

// The voice plays even when there is no information window to show the words in.
void ShopKeepersInteraction::Speak(const std::string& key) {
    PeopleVoices::Play(sound, 1.0f);
    CanvasController* hub = CanvasController::Instance();
    GameObject* info = hub ? hub->InfoWindow() : nullptr;
    if (auto* window = info ? info->GetComponent<InformationWindowController>() : nullptr)
        window->DisplayInfo(Localisation::Translate(key), false);
}

void ShopKeepersInteraction::OnVolumeEntered(Collider* other) { Interactions::ApproachInteraction(other, this); }
void ShopKeepersInteraction::OnVolumeLeft(Collider* other) { Interactions::LeaveInteraction(other, this); }
// Withdrawn here and in OnDestroy, so that the offer to interact does not outlast the keeper.
void ShopKeepersInteraction::OnDisable() { Interactions::WithdrawOffer(this); }
void ShopKeepersInteraction::OnDestroy() {
    // Disconnected only here, so a keeper that is merely disabled stays subscribed to the end of
    // the night.
    nightEnded_.Disconnect();
    Interactions::WithdrawOffer(this);
}

}  // namespace gn::game
