// One weapon and its model on the player character; the model carries the weapon's gun.
// The weapon equipper holds one per weapon, at the position of the weapon's value.
#pragma once
#include "game/frame/Enumerations.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class WeaponContainer {
public:
    static void Fields(FieldList& f);

    WeaponContainer() = default;
    WeaponContainer(Weapons weapon, GameObject* model) : weapon(weapon), weaponModelRef(model) {}

    Weapons Weapon() const { return weapon; }
    GameObject* WeaponModelRef() const { return weaponModelRef.Get(); }

private:
    Weapons weapon = Weapons::Minigun;
    Ref<GameObject> weaponModelRef;
};

}  // namespace gn::game
