/*
 * Registers the item type, binds its one field and extends the base record's validation with a
 * check of the kind.
 */
#include "game/frame/MiscItem.h"

#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(MiscItem)

void MiscItem::Fields(FieldList& f) {
    f.Add("itemType", &MiscItem::itemType);
}

void MiscItem::OnValidate() {
    ItemRecord::OnValidate();
    catalogue::RequireMember(itemType, "itemType");
}

}  // namespace gn::game
