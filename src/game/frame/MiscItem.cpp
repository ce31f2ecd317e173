#include "game/frame/MiscItem.h"

#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(MiscItem)

void MiscItem::Fields(FieldList& f) {
    f.Add("itemName", &MiscItem::itemName)
        .Add("itemDescription", &MiscItem::itemDescription)
        .Add("itemIcon", &MiscItem::itemIcon)
        .Add("itemType", &MiscItem::itemType);
}

void MiscItem::OnValidate() {
    catalogue::RequireText(itemName, "itemName");
    catalogue::RequireText(itemDescription, "itemDescription");
    catalogue::RequireMember(itemType, "itemType");
}

}  // namespace gn::game
