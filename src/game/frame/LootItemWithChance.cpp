/*
 * Binds the two members of a loot line to the names "item" and "chanceToGet".
 */
#include "game/frame/LootItemWithChance.h"

#include "platform/core/FieldTraits.h"

namespace gn::game {

void LootItemWithChance::Fields(FieldList& f) {
    f.Add("item", &LootItemWithChance::item).Add("chanceToGet", &LootItemWithChance::chanceToGet);
}

}  // namespace gn::game
