// An item carried in the adventure inventory and used from the inventory window. Its
// kind decides what using it does and is what the adventure save stores for it.
#pragma once
#include <string>

#include "game/frame/CatalogueChecks.h"
#include "game/frame/Enumerations.h"
#include "game/frame/ItemRecord.h"

namespace gn::game {

class MiscItem : public ItemRecord {
    GN_TYPE(MiscItem, ItemRecord)
public:
    static void Fields(FieldList& f);
    void OnValidate() override;

    Items ItemType() const { return itemType; }

private:
    Items itemType = static_cast<Items>(catalogue::NotAuthored);
};

}  // namespace gn::game
