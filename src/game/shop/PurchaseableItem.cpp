/*
 * Draws one good on a shelf and passes a press on to whoever listens to OnItemSelected. The good
 * arrives through SetItem or the field list, and Awake shows one that was already set.
 * ShowAffordable is separate because money changes while the good stays.
 */
#include "game/shop/PurchaseableItem.h"

#include <string>

#include "game/frame/Item.h"
#include "platform/core/DataAssetTraits.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(PurchaseableItem)

void PurchaseableItem::Fields(FieldList& f) {
    f.Add("itemImage", &PurchaseableItem::itemImage)
        .Add("priceText", &PurchaseableItem::priceText)
        .Add("tooExpensiveMark", &PurchaseableItem::tooExpensiveMark)
        .Add("item", &PurchaseableItem::item);
}

void PurchaseableItem::SetItem(const ::gn::game::Item* value) {
    item = value;
    ShowItem();
}

void PurchaseableItem::ShowItem() {
    if (!item) return;
    if (Image* image = itemImage.Get(); image && !item->ItemIcon().empty()) image->sprite = Sprite::Load(item->ItemIcon());
    if (Text* t = priceText.Get()) t->SetText(std::to_string(item->ItemPrice()) + "$");
}

void PurchaseableItem::ShowAffordable(int money) {
    // Money equal to the price is enough; a shelf without a good counts as not affordable.
    bool affordable = item && money >= item->ItemPrice();
    if (GameObject* mark = tooExpensiveMark.Get()) mark->SetActive(!affordable);
    if (Image* image = itemImage.Get()) image->color = affordable ? Color::White() : Color(1.0f, 1.0f, 1.0f, 0.7f);
}

void PurchaseableItem::Awake() { ShowItem(); }

void PurchaseableItem::OnEnable() {
    // The good is read at the press, so a later SetItem needs no new connection.
    if (Button* b = GetComponent<Button>()) click_ = Connect(b->onClick, [this] { OnItemSelected(item); });
}

void PurchaseableItem::OnDisable() { click_.Disconnect(); }

}  // namespace gn::game
