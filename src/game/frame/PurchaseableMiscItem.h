// A shop good that unlocks a weapon when bought, or puts an inventory item into the
// buyer's inventory. Buying one always needs a free inventory slot.
#pragma once
#include "game/frame/Item.h"
#include "game/frame/MiscItem.h"

namespace gn::game {

class PurchaseableMiscItem : public Item {
    GN_TYPE(PurchaseableMiscItem, Item)
public:
    static void Fields(FieldList& f);
    void OnValidate() override;

    // Given to the buyer with AddToInventory.
    const MiscItem* PurchasedItem() const { return purchasedItem; }
    ItemConsumeMode ConsumeMode() const { return consumeMode; }
    // Used with ConsumeUponBuying only.
    ConsumableActions ConsumeAction() const { return consumeAction; }

private:
    const MiscItem* purchasedItem = nullptr;
    ItemConsumeMode consumeMode = static_cast<ItemConsumeMode>(catalogue::NotAuthored);
    ConsumableActions consumeAction = ConsumableActions::None;
};

}  // namespace gn::game
