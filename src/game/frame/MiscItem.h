// An item carried in the adventure inventory and used from the inventory window. Its
// kind decides what using it does and is what the adventure save stores for it.
#pragma once
#include <string>

#include "game/frame/CatalogueChecks.h"
#include "game/frame/Enumerations.h"
#include "platform/core/DataAsset.h"

namespace gn::game {

class MiscItem : public DataAsset {
    GN_TYPE(MiscItem, DataAsset)
public:
    static void Fields(FieldList& f);
    void OnValidate() override;

    const std::string& ItemName() const { return itemName; }
    const std::string& ItemDescription() const { return itemDescription; }  // phrase key
    const std::string& ItemIcon() const { return itemIcon; }
    Items ItemType() const { return itemType; }

private:
    std::string itemName;
    std::string itemDescription;
    std::string itemIcon;
    Items itemType = static_cast<Items>(catalogue::NotAuthored);
};

}  // namespace gn::game
