/*
 * Keeps the clip and spare ammunition texts in step with the equipped gun. Two static events drive
 * it while enabled: a count change rewrites the numbers through ShowCount, and a weapon change
 * first decides whether the counter is visible, then does the same. The gun and the spare amount
 * are looked up anew through the player each time, so no gun pointer is kept between events.
 */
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
    f.Add("ammoCounter", &AmmoCounterController::ammoCounter)
        .Add("ammoCounterIcon", &AmmoCounterController::ammoCounterIcon)
        .Add("reserveCounter", &AmmoCounterController::reserveCounter);
}

void AmmoCounterController::OnEnable() {
    countConnection_ = Connect(GunController::OnBulletsCountChanged, [this](int n) { ShowCount(n); });
    weaponConnection_ = Connect(WeaponEquipper::OnWeaponChanged, [this] { OnWeaponChanged(); });
    // The gun may have announced its clip before the HUD listened.
    if (GunController* gun = EquippedGun(); gun && gun->UseAmmo()) ShowCount(gun->BulletsInClip());
}

void AmmoCounterController::OnDisable() {
    countConnection_.Disconnect();
    weaponConnection_.Disconnect();
}

namespace {
EasyStats* TheStats() {
    Player* p = Player::Instance();
    return p ? p->Stats() : nullptr;
}
}  // namespace

// Null when there is no player, no stats, or the held gun is not a GunController.
GunController* AmmoCounterController::EquippedGun() {
    EasyStats* s = TheStats();
    return s ? GunController::Held(s->CurrentGun()) : nullptr;
}

// Stops at the first entry whose weapon type matches the gun's ammunition type, so a second entry
// of that type would not be added in.
int AmmoCounterController::ReserveOfEquippedGun() {
    EasyStats* s = TheStats();
    GunController* gun = EquippedGun();
    if (!s || !gun) return 0;
    for (const Ammunition& a : s->GetAmmunition())
        if (a.WeaponType() == gun->AmmoType()) return a.Amount();
    return 0;
}

void AmmoCounterController::ShowCount(int bullets) {
    if (Text* t = ammoCounter.Get()) t->SetText(std::to_string(bullets));
    // A clip count changes on every shot and reload, the spare amount with each reload.
    if (Text* t = reserveCounter.Get()) t->SetText("/ " + std::to_string(ReserveOfEquippedGun()));
}

void AmmoCounterController::OnWeaponChanged() {
    GunController* gun = EquippedGun();
    // A true value implies a non-null gun, which the dereference at the end of the method relies
    // on.
    bool show = gun && gun->UseAmmo();
    if (GameObject* icon = ammoCounterIcon.Get()) icon->SetActive(show);
    if (Text* t = ammoCounter.Get()) t->GetGameObject()->SetActive(show);
    if (Text* t = reserveCounter.Get()) t->GetGameObject()->SetActive(show);
    if (show) ShowCount(gun->BulletsInClip());
}

}  // namespace gn::game
