// What every item record shows the player: its name, its description (a phrase key) and
// its icon. Shop goods, inventory items and craftable furniture add their own fields.
#pragma once
#include <string>

#include "platform/core/DataAsset.h"

namespace gn::game {

class ItemRecord : public DataAsset {
    GN_TYPE(ItemRecord, DataAsset)
public:
    static void Fields(FieldList& f);
    // The name and description must be written.
    void OnValidate() override;

    const std::string& ItemName() const { return itemName; }
    const std::string& ItemDescription() const { return itemDescription; }  // phrase key
    const std::string& ItemIcon() const { return itemIcon; }

protected:
    // Only as part of a kind of item: no asset is a bare record.
    ItemRecord() = default;

private:
    std::string itemName;
    std::string itemDescription;
    std::string itemIcon;
};

}  // namespace gn::game
