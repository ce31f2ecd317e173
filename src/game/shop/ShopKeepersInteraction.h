// A shopkeeper standing in the adventure's world. Each keeper has a trade, draws a fresh
// offer from that trade's pool at the start and at the end of every night, and opens the
// shop window with it once a day; asked again the same day it only says it has traded
// already. Both answers come as a message in the information window and a voice.
#pragma once
#include <string>
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/player/IInteractable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn {
class Animator;
}

namespace gn::game {

class Item;
class ShopController;

class ShopKeepersInteraction : public Behaviour, public IInteractable {
    GN_COMPONENT(ShopKeepersInteraction, Behaviour)
public:
    static void Fields(FieldList& f);

    // Raised on every interaction with whether the window opened (false: traded already).
    Event<bool> OnKeeperAsked;

    ShopKeepers ShopType() const { return shopType; }
    int MaxItems() const { return maxItems; }
    const std::vector<const Item*>& CurrentOffer() const { return currentOffer; }
    bool HasTradedToday() const { return hasTradedToday; }
    // The window this keeper opens: the authored one, else the HUD hub's.
    ShopController* Shop() const;

    // Daily redraw: a new offer and the window may open again.
    void RerollShopContent();
    void Interact() override;
    void OnVolumeEntered(Collider* other) override;
    void OnVolumeLeft(Collider* other) override;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnValidate() override;
    void OnTriggerEnter(Collider* other) override { OnVolumeEntered(other); }
    void OnTriggerExit(Collider* other) override { OnVolumeLeft(other); }

    ShopKeepers shopType = ShopKeepers::Ammunition;
    int maxItems = 2;
    std::string positiveWelcomeKey;
    std::string negativeWelcomeKey;
    PeopleSounds sound = PeopleSounds::MaleLaugh;
    // Optional: phrase key of the stall's name, shown as the window's title.
    std::string titleKey;
    // Optional: the window to open, when it is not the HUD hub's.
    Ref<ShopController> shop;
    // Optional: the figure's animator, which greets (trigger "Greet") when asked.
    Ref<Animator> animator;
    std::string greetTrigger = "Greet";
    std::vector<const Item*> currentOffer;
    bool hasTradedToday = false;

private:
    Routine ListenForNightsRoutine();
    void Speak(const std::string& key);
    EventConnection nightEnded_;
    // Whether the offer was drawn from a window (none may exist yet when first active).
    bool offerDrawn_ = false;
    // The window this keeper opened today, closed when the night ends under it.
    Ref<GameObject> openedWindow_;
};

}  // namespace gn::game
