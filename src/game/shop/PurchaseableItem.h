// One shelf of the shop window: the good's icon and price, and a mark that tells at a
// glance (not by colour alone) whether the player can pay for it. Tapping the shelf
// selects the good.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Button;
class Image;
class Text;
}

namespace gn::game {

class Item;

class PurchaseableItem : public Behaviour {
    GN_COMPONENT(PurchaseableItem, Behaviour)
public:
    static void Fields(FieldList& f);

    Event<const Item*> OnItemSelected;

    const ::gn::game::Item* GetItem() const { return item; }
    void SetItem(const ::gn::game::Item* value);
    // Shows the price and whether money covers it.
    void ShowAffordable(int money);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Image> itemImage;
    // Optional: the price label and the "too expensive" mark (a lock with a word).
    Ref<Text> priceText;
    Ref<GameObject> tooExpensiveMark;
    const ::gn::game::Item* item = nullptr;

private:
    void ShowItem();
    EventConnection click_;
};

}  // namespace gn::game
