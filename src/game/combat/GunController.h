// A gun on a weapon model: launches one pooled bullet from each barrel point per shot,
// spends a bullet of its clip when it uses ammunition, and reloads from the player's
// spare ammunition when the clip is empty. The player's shot gating decides when.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/player/PlayerGear.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class AudioSource;
class ParticleSystem;
class Routine;
}

namespace gn::game {

class GunData;

class GunController : public PlayerGun {
    GN_COMPONENT(GunController, PlayerGun)
public:
    static void Fields(FieldList& f);

    // Shared by all guns: only the equipped one fires or reloads.
    static inline Event<float> OnReloadBegin;
    static inline Event<int> OnBulletsCountChanged;

    bool UseAmmo() const { return useAmmo; }
    int BulletsInClip() const { return bulletsInClip; }
    float ShootingRate() const override { return shootingRate; }
    void SetShootingRate(float v) override { shootingRate = v; }
    float BulletSpeed() const { return bulletSpeed; }
    void SetBulletSpeed(float v) { bulletSpeed = v; }
    int BulletDamage() const override { return bulletDamage; }
    void SetBulletDamage(int v) override { bulletDamage = v; }
    float BulletSpread() const override { return bulletSpread; }
    void SetBulletSpread(float v) override { bulletSpread = v; }
    bool IsReloading() const { return isReloading; }
    Weapons AmmoType() const { return ammoType; }

    void TryShooting() override;
    void Reload();
    bool HasBulletsInClip() const { return bulletsInClip > 0; }
    bool HasAnyBulletsLeft() const;
    float RandomSpread() const;

    void OnDisable() override;
    // Takes the numbers of gunData the first time it is set (copies keep theirs).
    void OnValidate() override;

    // The gun the player holds, when it is one of these.
    static GunController* Held(PlayerGun* gun) { return dynamic_cast<GunController*>(gun); }

    // The gun's tuning record ("guns/Minigun"); its numbers replace the fields below
    // when the gun is loaded, so a copy or an override that changes them keeps its own.
    const GunData* gunData = nullptr;
    // The record whose numbers the fields hold.
    const GunData* appliedGunData = nullptr;
    int bulletDamage = 1;
    float shootingRate = 0.2f;
    float bulletSpeed = 1000.0f;
    float bulletSpread = 0.0f;
    bool useAmmo = true;
    Weapons ammoType = Weapons::Minigun;
    int bulletsInClip = 0;
    int bulletsPerClip = 30;
    float reloadTime = 1.5f;
    std::vector<Ref<Transform>> barrelPoints;
    Ref<ParticleSystem> particles;
    std::vector<Ref<AudioSource>> shootingSounds;
    Ref<AudioSource> emptyClipSound;
    Ref<AudioSource> reloadingSound;
    bool isReloading = false;
    int currentShootingSoundID = 0;

protected:
    virtual void Shoot();
    void PlayShootingSound();

private:
    Routine ReloadingRoutine();
};

}  // namespace gn::game
