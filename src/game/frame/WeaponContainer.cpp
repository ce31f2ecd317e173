/*
 * Registers the weapon and its model reference as fields under their member names.
 */
#include "game/frame/WeaponContainer.h"

#include "platform/core/FieldTraits.h"

namespace gn::game {

void WeaponContainer::Fields(FieldList& f) {
    f.Add("weapon", &WeaponContainer::weapon).Add("weaponModelRef", &WeaponContainer::weaponModelRef);
}

}  // namespace gn::game
