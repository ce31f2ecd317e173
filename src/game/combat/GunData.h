// A gun's numbers as a designer tunes them: assets/data/guns/<Gun>.json. The gun on the
// weapon model names its record, and takes these numbers from it when it is loaded;
// the model keeps only its layout (barrels, flash, sounds).
#pragma once
#include "game/frame/Enumerations.h"
#include "platform/core/DataAsset.h"

namespace gn::game {

class GunData : public DataAsset {
    GN_TYPE(GunData, DataAsset)
public:
    static void Fields(FieldList& f);
    void OnValidate() override;

    int BulletDamage() const { return bulletDamage; }
    float ShootingRate() const { return shootingRate; }
    float BulletSpeed() const { return bulletSpeed; }
    float BulletSpread() const { return bulletSpread; }
    bool UseAmmo() const { return useAmmo; }
    Weapons AmmoType() const { return ammoType; }
    int BulletsInClip() const { return bulletsInClip; }
    int BulletsPerClip() const { return bulletsPerClip; }
    float ReloadTime() const { return reloadTime; }

private:
    // -1 (and an ammunition out of range) until authored: each must be given.
    int bulletDamage = -1;
    float shootingRate = -1.0f;  // seconds between shots
    float bulletSpeed = -1.0f;   // push given to each bullet
    float bulletSpread = 0.0f;
    bool useAmmo = true;
    Weapons ammoType = static_cast<Weapons>(-1);
    int bulletsInClip = -1;  // the clip the gun starts with
    int bulletsPerClip = -1;
    float reloadTime = -1.0f;
};

}  // namespace gn::game
