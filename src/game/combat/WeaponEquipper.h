// Switches which of the carried weapon models is shown and makes its gun the one the
// player fires. (Hands and melee looks come with the melee weapons.)
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/frame/WeaponContainer.h"
#include "game/player/PlayerGear.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gn::game {

class WeaponEquipper : public PlayerWeapons {
    GN_COMPONENT(WeaponEquipper, PlayerWeapons)
public:
    static void Fields(FieldList& f);

    static inline Event<> OnWeaponChanged;

    const std::vector<WeaponContainer>& WeaponList() const { return weaponList; }
    Weapons CurrentWeapon() const override { return currentWeapon; }
    void SetCurrentWeapon(Weapons w) { currentWeapon = w; }

    void EquipWeapon(Weapons weapon) override;
    void DisableAllModels();

    std::vector<WeaponContainer> weaponList;
    Weapons currentWeapon = Weapons::Minigun;
};

}  // namespace gn::game
