#include "game/combat/AmmoCounterController.h"

#include <string>

#include "game/combat/GunController.h"
#include "game/combat/WeaponEquipper.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(AmmoCounterController)

void AmmoCounterController::Fields(FieldList& f) {
    f.Add("ammoCounter", &AmmoCounterController::ammoCounter).Add("ammoCounterIcon", &AmmoCounterController::ammoCounterIcon);
}

void AmmoCounterController::OnEnable() {
    countConnection_ = Connect(GunController::OnBulletsCountChanged, [this](int n) { ShowCount(n); });
    weaponConnection_ = Connect(WeaponEquipper::OnWeaponChanged, [this] { OnWeaponChanged(); });
}

void AmmoCounterController::OnDisable() {
    countConnection_.Disconnect();
    weaponConnection_.Disconnect();
}

void AmmoCounterController::ShowCount(int bullets) {
    if (Text* t = ammoCounter.Get()) t->SetText(std::to_string(bullets));
}

void AmmoCounterController::OnWeaponChanged() {
    Player* p = Player::Instance();
    EasyStats* s = p ? p->Stats() : nullptr;
    GunController* gun = s ? GunController::Held(s->CurrentGun()) : nullptr;
    bool show = gun && gun->UseAmmo();
    if (GameObject* icon = ammoCounterIcon.Get()) icon->SetActive(show);
    if (Text* t = ammoCounter.Get()) t->GetGameObject()->SetActive(show);
    if (show) ShowCount(gun->BulletsInClip());
}

}  // namespace gn::game
