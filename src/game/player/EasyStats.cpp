/*
 * Stands between callers and the objects that own the values. Speed, health and gun values are not
 * stored here: getters read them from the player, its health or the current gun, returning 0 if
 * that object is missing, and setters apply the limit, where there is one, before passing the
 * value on. Bombs, money, ammunition and items are kept in this object. Changing the current gun
 * therefore changes what the gun getters report.
 */
#include "game/player/EasyStats.h"

#include "game/frame/MiscItem.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/Player.h"
#include "game/player/PlayerGear.h"
#include "game/player/PlayerHealth.h"
#include "game/player/StatsDisplay.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/DataAssetTraits.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(EasyStats)

void EasyStats::Fields(FieldList& f) {
    f.Add("maximumMovementSpeed", &EasyStats::maximumMovementSpeed)
        .Add("minimumMovementSpeed", &EasyStats::minimumMovementSpeed)
        .Add("minimumShootingRate", &EasyStats::minimumShootingRate)
        .Add("minimumBulletSpread", &EasyStats::minimumBulletSpread)
        .Add("maxHealthPoints", &EasyStats::maxHealthPoints)
        .Add("minimumGunDamage", &EasyStats::minimumGunDamage)
        .Add("player", &EasyStats::player)
        .Add("playerHealth", &EasyStats::playerHealth)
        .Add("gunController", &EasyStats::gunController)
        .Add("bombs", &EasyStats::bombs)
        .Add("money", &EasyStats::money)
        .Add("ammunition", &EasyStats::ammunition)
        .Add("items", &EasyStats::items)
        .Add("weaponEquipper", &EasyStats::weaponEquipper)
        .Add("bombObject", &EasyStats::bombObject)
        .Add("characterName", &EasyStats::characterName);
}

void EasyStats::SetCurrentGun(PlayerGun* gun) { gunController = Ref<PlayerGun>(gun); }

float EasyStats::MovementSpeed() const { return player ? player->MovementSpeed() : 0.0f; }

// With limits of 2 and 6, a value of 8 becomes 6, 1 becomes 2 and 4 is kept. Without a player the
// value is lost, not remembered.
void EasyStats::SetMovementSpeed(float value) {
    if (!player) return;
    if (value >= maximumMovementSpeed)
        value = maximumMovementSpeed;
    else if (value < minimumMovementSpeed)
        value = minimumMovementSpeed;
    player->SetMovementSpeed(value);
}

int EasyStats::GetPlayerHealth() const { return playerHealth ? playerHealth->HealthPoints() : 0; }

void EasyStats::SetPlayerHealth(int value) {
    if (playerHealth) playerHealth->SetHealthPoints(value);
}

int EasyStats::MaxPlayerHealth() const { return playerHealth ? playerHealth->MaxHealthPoints() : 0; }

void EasyStats::SetMaxPlayerHealth(int value) {
    if (playerHealth) playerHealth->SetMaxHealthPoints(std::min(value, maxHealthPoints));
}

int EasyStats::MinigunDamage() const { return gunController ? gunController->BulletDamage() : 0; }

void EasyStats::SetMinigunDamage(int value) {
    if (gunController) gunController->SetBulletDamage(std::max(value, minimumGunDamage));
}

float EasyStats::MinigunShootingRate() const { return gunController ? gunController->ShootingRate() : 0.0f; }

void EasyStats::SetMinigunShootingRate(float value) {
    if (gunController) gunController->SetShootingRate(value <= minimumShootingRate ? minimumShootingRate : value);
}

float EasyStats::MinigunBulletSpread() const { return gunController ? gunController->BulletSpread() : 0.0f; }

void EasyStats::SetMinigunBulletSpread(float value) {
    if (gunController) gunController->SetBulletSpread(std::max(value, minimumBulletSpread));
}

// Go through the setter and not the field, or the display is not told of the change.
void EasyStats::SetBombs(int value) {
    bombs = value;
    StatsDisplay::ShowBombs(bombs);
}

void EasyStats::SetMoney(int value) {
    money = value;
    StatsDisplay::ShowCash(money);
}

// The pointer aims into the vector, so it is good only until an entry is added or the list is
// replaced.
Ammunition* EasyStats::FindAmmo(Weapons weapon) {
    for (auto& a : ammunition)
        if (a.WeaponType() == weapon) return &a;
    return nullptr;
}

const Ammunition* EasyStats::FindAmmo(Weapons weapon) const {
    for (auto& a : ammunition)
        if (a.WeaponType() == weapon) return &a;
    return nullptr;
}

// The amount is added to an existing entry, so a weapon gets a new one only when it has none.
void EasyStats::AddAmmo(Weapons weapon, int amount) {
    if (Ammunition* a = FindAmmo(weapon))
        a->SetAmount(a->Amount() + amount);
    else
        ammunition.emplace_back(weapon, amount);
}

// Takes what is there, up to the amount asked for: with 12 left, a request for 30 returns 12 and
// leaves 0. The caller must count on the returned number, not on the one it asked for.
int EasyStats::GetAmmo(Weapons weapon, int targetAmount) {
    Ammunition* a = FindAmmo(weapon);
    if (!a) return 0;
    int taken = std::min(targetAmount, a->Amount());
    a->SetAmount(a->Amount() - taken);
    return taken;
}

int EasyStats::CheckAmmoCount(Weapons weapon) const {
    const Ammunition* a = FindAmmo(weapon);
    return a ? a->Amount() : 0;
}

bool EasyStats::HasAnyAmmo(Weapons weapon) const {
    for (auto& a : ammunition)
        if (a.WeaponType() == weapon && a.Amount() > 0) return true;
    return false;
}

bool EasyStats::CanPickupItem() const {
    // Outside an adventure there is no backpack, and in one it waits for the record of
    // this scene: a record left from an earlier adventure says nothing about this one.
    const RPGPlayerData* record = RPGPlayerData::LoadedForScene();
    // Without a record strength is 0, and 0 items is not fewer than 0, so nothing can be picked
    // up. A strength of 3 allows a pickup while up to 5 items are carried.
    int strength = record ? record->Strength() : 0;
    return static_cast<int>(items.size()) < strength * 2;
}

}  // namespace gn::game
