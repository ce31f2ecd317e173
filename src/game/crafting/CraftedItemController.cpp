#include "game/crafting/CraftedItemController.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(CraftedItemController)

void CraftedItemController::Fields(FieldList& f) { f.Add("itemType", &CraftedItemController::itemType); }

}  // namespace gn::game
