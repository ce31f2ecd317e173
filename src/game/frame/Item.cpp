/*
 * Binds a shop good's price and player changes, and validates the price on top of the base
 * record's checks.
 */
#include "game/frame/Item.h"

#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(Item)

void Item::Fields(FieldList& f) {
    f.Add("itemPrice", &Item::itemPrice)
        .Add("onHitEffects", &Item::onHitEffects)
        .Add("movementSpeedChange", &Item::movementSpeedChange)
        .Add("currentHealthChange", &Item::currentHealthChange)
        .Add("totalHealthChange", &Item::totalHealthChange)
        .Add("weaponDamageChange", &Item::weaponDamageChange)
        .Add("shootingRateChange", &Item::shootingRateChange)
        .Add("bombsChange", &Item::bombsChange);
}

void Item::OnValidate() {
    ItemRecord::OnValidate();
    // A price left at its initial -1 is reported as missing, while 0 is accepted.
    catalogue::RequireNotNegative(itemPrice, "itemPrice");
}

}  // namespace gn::game
