// A piece of base furniture offered by the crafting window: its kind, its resource cost
// and the template object that crafting places in the world.
#pragma once
#include <string>
#include <vector>

#include "game/frame/CatalogueChecks.h"
#include "game/frame/CraftingMaterialCost.h"
#include "game/frame/Enumerations.h"
#include "game/frame/ItemRecord.h"

namespace gn {
class GameObject;
}

namespace gn::game {

class CraftableItem : public ItemRecord {
    GN_TYPE(CraftableItem, ItemRecord)
public:
    static void Fields(FieldList& f);
    void OnValidate() override;

    // The furniture's identity in schematics, placed furniture and look-ups.
    CraftableItems ItemType() const { return itemType; }
    // The template's root (a prefab), loaded on first use; null if it cannot be loaded.
    GameObject* ItemTemplate() const;
    const std::string& ItemTemplateName() const { return itemTemplate; }
    // Resources not listed cost nothing.
    const std::vector<CraftingMaterialCost>& ItemCost() const { return itemCost; }

private:
    CraftableItems itemType = static_cast<CraftableItems>(catalogue::NotAuthored);
    std::string itemTemplate;  // prefab name
    std::vector<CraftingMaterialCost> itemCost;
};

}  // namespace gn::game
