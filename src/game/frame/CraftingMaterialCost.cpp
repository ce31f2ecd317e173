/*
 * Binds the two keys of a cost entry to its members, checking neither value.
 */
#include "game/frame/CraftingMaterialCost.h"

#include "platform/core/FieldTraits.h"

namespace gn::game {

void CraftingMaterialCost::Fields(FieldList& f) {
    f.Add("resourceType", &CraftingMaterialCost::resourceType).Add("requiredAmount", &CraftingMaterialCost::requiredAmount);
}

}  // namespace gn::game
