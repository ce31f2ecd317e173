/*
 * Turns key, shoulder button and wheel input into calls to WeaponEquipper::EquipWeapon, once a
 * frame at most. Number keys come first and end the frame's handling; otherwise StepAsked gives a
 * direction and Update walks the list that way to the next slot with a model.
 */
#include "game/combat/WeaponHotkeys.h"

#include <string>

#include "game/combat/WeaponEquipper.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/input/Input.h"

namespace gn::game {

GN_REGISTER(WeaponHotkeys)

void WeaponHotkeys::Fields(FieldList& f) { f.Add("weaponEquipper", &WeaponHotkeys::weaponEquipper); }

int WeaponHotkeys::StepAsked() {
    if (Input::GetButtonDown("RightShoulder")) return 1;
    if (Input::GetButtonDown("LeftShoulder")) return -1;
    // The wheel turned away from the player walks down the rack, towards it back up.
    float wheel = Input::MouseScrollDelta().y;
    if (wheel < 0.0f) return 1;
    if (wheel > 0.0f) return -1;
    return 0;
}

void WeaponHotkeys::Update() {
    WeaponEquipper* e = weaponEquipper.Get();
    if (!e) return;
    int count = static_cast<int>(e->WeaponList().size());
    for (int i = 0; i < count && i < 9; ++i)
        if (Input::GetKeyDown(std::to_string(i + 1))) {
            // An empty slot's key still ends the update, so it changes nothing.
            if (e->WeaponList()[static_cast<size_t>(i)].WeaponModelRef()) e->EquipWeapon(static_cast<Weapons>(i));
            return;
        }
    int step = StepAsked();
    if (step == 0 || count == 0) return;
    // Skip slots without a model; with none anywhere, stay.
    int current = static_cast<int>(e->CurrentWeapon());
    for (int tries = 0; tries < count; ++tries) {
        // Adding count keeps the remainder from going negative: with 5 slots, stepping -1 from 0
        // gives (0 - 1 + 5) % 5 = 4.
        current = (current + step + count) % count;
        if (e->WeaponList()[static_cast<size_t>(current)].WeaponModelRef()) {
            // The last try returns to the starting slot, so a lone weapon is not equipped again.
            if (static_cast<Weapons>(current) != e->CurrentWeapon()) e->EquipWeapon(static_cast<Weapons>(current));
            return;
        }
    }
}

}  // namespace gn::game
