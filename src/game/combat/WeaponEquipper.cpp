#include "game/combat/WeaponEquipper.h"

#include "game/combat/GunController.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(WeaponEquipper)

void WeaponEquipper::Fields(FieldList& f) {
    f.Add("weaponList", &WeaponEquipper::weaponList).Add("currentWeapon", &WeaponEquipper::currentWeapon);
}

void WeaponEquipper::DisableAllModels() {
    for (auto& w : weaponList)
        if (GameObject* m = w.WeaponModelRef()) m->SetActive(false);
}

void WeaponEquipper::EquipWeapon(Weapons weapon) {
    size_t index = static_cast<size_t>(weapon);
    if (index >= weaponList.size() || !weaponList[index].WeaponModelRef()) return;
    DisableAllModels();
    GameObject* model = weaponList[index].WeaponModelRef();
    model->SetActive(true);
    GunController* gun = model->GetComponentInChildren<GunController>();
    if (Player* p = Player::Instance()) {
        p->SetGunController(gun);
        if (EasyStats* s = p->Stats()) s->SetCurrentGun(gun);
    }
    currentWeapon = weapon;
    OnWeaponChanged.Invoke();
}

}  // namespace gn::game
