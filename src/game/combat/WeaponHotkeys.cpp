#include "game/combat/WeaponHotkeys.h"

#include <string>

#include "game/combat/WeaponEquipper.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/input/Input.h"

namespace gn::game {

GN_REGISTER(WeaponHotkeys)

void WeaponHotkeys::Fields(FieldList& f) { f.Add("weaponEquipper", &WeaponHotkeys::weaponEquipper); }

void WeaponHotkeys::Update() {
    WeaponEquipper* e = weaponEquipper.Get();
    if (!e) return;
    int count = static_cast<int>(e->WeaponList().size());
    for (int i = 0; i < count && i < 9; ++i)
        if (Input::GetKeyDown(std::to_string(i + 1))) e->EquipWeapon(static_cast<Weapons>(i));
    int step = Input::GetButtonDown("RightShoulder") ? 1 : Input::GetButtonDown("LeftShoulder") ? -1 : 0;
    if (step != 0 && count > 0) {
        // Skip slots without a model.
        int current = static_cast<int>(e->CurrentWeapon());
        for (int tries = 0; tries < count; ++tries) {
            current = (current + step + count) % count;
            if (e->WeaponList()[static_cast<size_t>(current)].WeaponModelRef()) break;
        }
        e->EquipWeapon(static_cast<Weapons>(current));
    }
}

}  // namespace gn::game
