// Number keys 1-5 (and the controller's shoulder buttons) pick a weapon on a desktop.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class WeaponEquipper;

class WeaponHotkeys : public Behaviour {
    GN_COMPONENT(WeaponHotkeys, Behaviour)
public:
    static void Fields(FieldList& f);
    void Update() override;

    Ref<WeaponEquipper> weaponEquipper;
};

}  // namespace gn::game
