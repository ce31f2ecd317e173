/*
 * Shows one carried item's icon and turns a tap on the slot's button into OnItemSelected with that
 * item, wired only while the slot is enabled.
 */
#include "game/crafting/EquipmentItem.h"

#include "game/frame/MiscItem.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace gn::game {

GN_REGISTER(EquipmentItem)

void EquipmentItem::Fields(FieldList& f) { f.Add("itemImage", &EquipmentItem::itemImage); }

void EquipmentItem::OnEnable() {
    SetupItem();
    if (Button* b = GetComponent<Button>()) click_ = Connect(b->onClick, [this] { OnItemSelected(item); });
}

void EquipmentItem::OnDisable() { click_.Disconnect(); }

void EquipmentItem::SetupItem() {
    Image* image = itemImage.Get();
    if (!image) return;
    // No item, or one without an icon, clears the sprite, so a reused slot drops its former
    // picture.
    image->sprite = item && !item->ItemIcon().empty() ? Sprite::Load(item->ItemIcon()) : Sprite{};
}

}  // namespace gn::game
