// Number keys 1-5 pick a weapon on a desktop; the mouse wheel and the controller's
// shoulder buttons step through the carried ones.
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

private:
    // +1 for the next weapon, -1 for the one before, 0 when none is asked for.
    static int StepAsked();
};

}  // namespace gn::game
