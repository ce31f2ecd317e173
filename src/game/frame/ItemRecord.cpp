/*
 * Binds the name, description and icon that catalogue records share, and requires both texts.
 */
#include "game/frame/ItemRecord.h"

#include "game/frame/CatalogueChecks.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(ItemRecord)

void ItemRecord::Fields(FieldList& f) {
    f.Add("itemName", &ItemRecord::itemName)
        .Add("itemDescription", &ItemRecord::itemDescription)
        .Add("itemIcon", &ItemRecord::itemIcon);
}

// Derived records call this first, so a missing name is reported before their own fields.
void ItemRecord::OnValidate() {
    catalogue::RequireText(itemName, "itemName");
    catalogue::RequireText(itemDescription, "itemDescription");
}

}  // namespace gn::game
