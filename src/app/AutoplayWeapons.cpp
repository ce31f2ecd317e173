#include "app/AutoplayWeapons.h"

#include <array>

#include "game/arena/GameController.h"
#include "game/combat/GunController.h"
#include "game/combat/WeaponEquipper.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "platform/Log.h"
#include "platform/core/EnumTraits.h"
#include "platform/input/Input.h"

namespace gn::app {
namespace {

using namespace gn::game;

// Best first: the belt-fed gun clears crowds, the rifle reaches, the shotgun stops what is
// close, the flamer only what is very close.
constexpr std::array<Weapons, 4> kGunsByPreference{Weapons::Minigun, Weapons::Kalashnikov, Weapons::Shotgun,
                                                   Weapons::Flamethrower};
// Frames a change is given to show before the next one is asked for.
constexpr int kSettleSteps = 20;

WeaponEquipper* Equipper(Player* player) {
    EasyStats* stats = player ? player->Stats() : nullptr;
    return stats ? dynamic_cast<WeaponEquipper*>(stats->GetWeaponEquipper()) : nullptr;
}

// The carried gun in the slot, or null (no model there, or the slot holds the blade).
GunController* GunIn(WeaponEquipper* e, Weapons w) {
    auto slot = static_cast<size_t>(w);
    if (!e || slot >= e->WeaponList().size() || e->IsMeleeWeapon(w)) return nullptr;
    GameObject* model = e->WeaponList()[slot].WeaponModelRef();
    return model ? model->GetComponent<GunController>() : nullptr;
}

int RoundsLeft(const GunController* gun, const EasyStats* stats) {
    if (!gun) return 0;
    if (!gun->UseAmmo()) return 1;
    return gun->BulletsInClip() + (stats ? stats->CheckAmmoCount(gun->AmmoType()) : 0);
}

bool CarriesBlade(WeaponEquipper* e) {
    auto slot = static_cast<size_t>(Weapons::Katana);
    return e && slot < e->WeaponList().size() && e->WeaponList()[slot].WeaponModelRef() &&
           e->MeleeController(Weapons::Katana);
}

}  // namespace

void AutoplayWeapons::Step(Player* player, GameController* game) {
    if (!heldKey_.empty()) {
        Input::ReleaseKey(heldKey_);
        heldKey_.clear();
    }
    if (settle_ > 0) {
        --settle_;
        return;
    }
    WeaponEquipper* e = Equipper(player);
    EasyStats* stats = player ? player->Stats() : nullptr;
    if (!e || !stats) return;
    Weapons current = e->CurrentWeapon();
    bool holdingBlade = e->IsMeleeWeapon(current);
    int currentRounds = holdingBlade ? 0 : RoundsLeft(GunIn(e, current), stats);
    // Between waves there is time to take up the best gun again; in a fight a gun that
    // still shoots is kept.
    bool calm = game && !game->WaveRunning();
    if (!holdingBlade && currentRounds > 0 && !calm) return;
    Weapons wanted = current;
    bool found = false;
    for (Weapons w : kGunsByPreference)
        if (RoundsLeft(GunIn(e, w), stats) > 0) {
            wanted = w;
            found = true;
            break;
        }
    if (!found && CarriesBlade(e)) wanted = Weapons::Katana;
    if (wanted == current) return;
    heldKey_ = std::to_string(static_cast<int>(wanted) + 1);
    Input::PressKey(heldKey_);
    settle_ = kSettleSteps;
    ++switches_;
    Log::Debug("autoplay: takes up the {}", EnumName(wanted));
}

const GunController* AutoplayWeapons::GunToStock(Player* player) {
    // The best gun carried, dry or not: its rounds are the cheapest way to keep killing, and
    // it is taken up again once it has them.
    WeaponEquipper* e = Equipper(player);
    for (Weapons w : kGunsByPreference)
        if (const GunController* gun = GunIn(e, w); gun && gun->UseAmmo()) return gun;
    return player ? GunController::Held(player->GetGunController()) : nullptr;
}

bool AutoplayWeapons::OutOfRounds(Player* player) {
    WeaponEquipper* e = Equipper(player);
    EasyStats* stats = player ? player->Stats() : nullptr;
    if (!e) {
        const GunController* held = player ? GunController::Held(player->GetGunController()) : nullptr;
        return held && held->UseAmmo() && !held->HasBulletsInClip() && !held->HasAnyBulletsLeft();
    }
    for (Weapons w : kGunsByPreference)
        if (RoundsLeft(GunIn(e, w), stats) > 0) return false;
    return true;
}

}  // namespace gn::app
