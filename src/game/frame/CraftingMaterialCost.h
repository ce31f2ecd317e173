// A crafting resource and a number of units: one line of a furniture recipe, or one
// entry of the resources chest's stock in the adventure save.
#pragma once
#include "game/frame/Enumerations.h"

namespace gn {
class FieldList;
}

namespace gn::game {

class CraftingMaterialCost {
public:
    CraftingMaterialCost() = default;
    CraftingMaterialCost(CraftingResources resource, int amount) : resourceType(resource), requiredAmount(amount) {}
    static void Fields(FieldList& f);

    CraftingResources ResourceType() const { return resourceType; }
    void SetResourceType(CraftingResources value) { resourceType = value; }
    // In a recipe the units needed; in the chest the units in stock.
    int RequiredAmount() const { return requiredAmount; }
    void SetRequiredAmount(int value) { requiredAmount = value; }

    bool operator==(const CraftingMaterialCost&) const = default;

private:
    CraftingResources resourceType = CraftingResources::Junk;
    int requiredAmount = 0;
};

}  // namespace gn::game
