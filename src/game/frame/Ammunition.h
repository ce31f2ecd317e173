// One ammunition stock: a weapon and its number of rounds. Element of the player's
// ammunition list and of the adventure save.
#pragma once
#include "game/frame/Enumerations.h"

namespace gn {
class FieldList;
}

namespace gn::game {

class Ammunition {
public:
    Ammunition() = default;
    Ammunition(Weapons type, int amount) : weaponType(type), amount(amount) {}
    static void Fields(FieldList& f);

    Weapons WeaponType() const { return weaponType; }
    void SetWeaponType(Weapons value) { weaponType = value; }
    int Amount() const { return amount; }
    void SetAmount(int value) { amount = value; }

    bool operator==(const Ammunition&) const = default;

private:
    Weapons weaponType = Weapons::Minigun;
    int amount = 0;
};

}  // namespace gn::game
