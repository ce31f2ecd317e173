#include "game/frame/Item.h"

#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(Item)

void Item::Fields(FieldList& f) {
    f.Add("itemName", &Item::itemName)
        .Add("itemDescription", &Item::itemDescription)
        .Add("itemIcon", &Item::itemIcon)
        .Add("itemPrice", &Item::itemPrice)
        .Add("onHitEffects", &Item::onHitEffects)
        .Add("movementSpeedChange", &Item::movementSpeedChange)
        .Add("currentHealthChange", &Item::currentHealthChange)
        .Add("totalHealthChange", &Item::totalHealthChange)
        .Add("weaponDamageChange", &Item::weaponDamageChange)
        .Add("shootingRateChange", &Item::shootingRateChange)
        .Add("bombsChange", &Item::bombsChange);
}

void Item::OnValidate() {
    catalogue::RequireText(itemName, "itemName");
    catalogue::RequireText(itemDescription, "itemDescription");
    catalogue::RequireNotNegative(itemPrice, "itemPrice");
}

}  // namespace gn::game
