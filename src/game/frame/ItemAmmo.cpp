/*
 * Binds and validates an ammunition good: its weapon must be a real member, its amount goes
 * unchecked.
 */
#include "game/frame/ItemAmmo.h"

#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(ItemAmmo)

void ItemAmmo::Fields(FieldList& f) { f.Add("ammoType", &ItemAmmo::ammoType).Add("amount", &ItemAmmo::amount); }

void ItemAmmo::OnValidate() {
    Item::OnValidate();
    catalogue::RequireMember(ammoType, "ammoType");
}

}  // namespace gn::game
