/*
 * Lists a stock's weapon and round count under their field names.
 */
#include "game/frame/Ammunition.h"

#include "platform/core/FieldTraits.h"

namespace gn::game {

void Ammunition::Fields(FieldList& f) { f.Add("weaponType", &Ammunition::weaponType).Add("amount", &Ammunition::amount); }

}  // namespace gn::game
