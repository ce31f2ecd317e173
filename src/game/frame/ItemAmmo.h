// A shop good that also adds rounds to one weapon's ammunition.
#pragma once
#include "game/frame/Item.h"

namespace gn::game {

class ItemAmmo : public Item {
    GN_TYPE(ItemAmmo, Item)
public:
    static void Fields(FieldList& f);
    void OnValidate() override;

    Weapons AmmoType() const { return ammoType; }
    int Amount() const { return amount; }

private:
    Weapons ammoType = static_cast<Weapons>(catalogue::NotAuthored);
    int amount = 0;
};

}  // namespace gn::game
