/*
 * Ties the shop good's three stored fields to their names and checks them on validation after the
 * base item's own checks, so a good meant for the inventory cannot lack its item.
 */
#include "game/frame/PurchaseableMiscItem.h"

#include "platform/core/DataAssetTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"

namespace gn::game {

GN_REGISTER(PurchaseableMiscItem)

void PurchaseableMiscItem::Fields(FieldList& f) {
    f.Add("purchasedItem", &PurchaseableMiscItem::purchasedItem)
        .Add("consumeMode", &PurchaseableMiscItem::consumeMode)
        .Add("consumeAction", &PurchaseableMiscItem::consumeAction);
}

void PurchaseableMiscItem::OnValidate() {
    Item::OnValidate();
    // The field starts as NotAuthored, not as a real mode, so an unset one can be told apart.
    catalogue::RequireMember(consumeMode, "consumeMode");
    // Buying would append nothing to the inventory.
    if (consumeMode == ItemConsumeMode::AddToInventory && !purchasedItem)
        throw ValidationFailure("purchasedItem: missing, and consumeMode is AddToInventory");
}

}  // namespace gn::game
