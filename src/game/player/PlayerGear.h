// The player and its stats hold the gun in hand and the weapon rack through these bases:
// the player sits below combat, so it knows only what it asks of them, and the combat
// components (GunController, WeaponEquipper) derive from them.
#pragma once
#include "game/frame/Enumerations.h"
#include "platform/core/Behaviour.h"

namespace gn::game {

// The gun the player fires and whose values the stats read and limit.
class PlayerGun : public Behaviour {
    GN_COMPONENT(PlayerGun, Behaviour)
public:
    virtual void TryShooting() = 0;
    virtual float ShootingRate() const = 0;
    virtual void SetShootingRate(float value) = 0;
    virtual int BulletDamage() const = 0;
    virtual void SetBulletDamage(int value) = 0;
    virtual float BulletSpread() const = 0;
    virtual void SetBulletSpread(float value) = 0;
};

// The carried weapons, of which one is shown and fired.
class PlayerWeapons : public Behaviour {
    GN_COMPONENT(PlayerWeapons, Behaviour)
public:
    virtual Weapons CurrentWeapon() const = 0;
    virtual void EquipWeapon(Weapons weapon) = 0;
    // Puts the melee weapon into the hand that is active in the shown model.
    virtual void AdjustHandReference() {}
    // The equipped weapon, which must be a melee weapon, takes the look subType.
    virtual void ApplyWeaponSubType(SubWeapons subType) { (void)subType; }
    // Whether the weapon's model carries a blade rather than a gun barrel.
    virtual bool IsMeleeWeapon(Weapons weapon) const {
        (void)weapon;
        return false;
    }
};

}  // namespace gn::game
