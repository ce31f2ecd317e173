/*
 * Fires, empties and refills a gun's clip. TryShooting is the way in: it calls the virtual Shoot
 * when a bullet is available or ammunition is not used, and otherwise Reload, whose routine waits
 * and then draws a new clip from the player's stats. Shots and finished reloads announce the clip
 * through a static event, so listeners need not know which gun is held. The tuning numbers come
 * from the gun's data record through OnValidate.
 */
#include "game/combat/GunController.h"

#include "game/combat/GunData.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/PooledObjects.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataAssetTraits.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/Routine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"

namespace gn::game {

GN_REGISTER(GunController)

void GunController::OnValidate() {
    // When the record has already been applied, the fields are left alone, so numbers changed
    // since then survive another validation. Naming a different record overwrites them all, the
    // clip included.
    if (!gunData || gunData == appliedGunData) return;
    appliedGunData = gunData;
    bulletDamage = gunData->BulletDamage();
    shootingRate = gunData->ShootingRate();
    bulletSpeed = gunData->BulletSpeed();
    bulletSpread = gunData->BulletSpread();
    useAmmo = gunData->UseAmmo();
    ammoType = gunData->AmmoType();
    bulletsInClip = gunData->BulletsInClip();
    bulletsPerClip = gunData->BulletsPerClip();
    reloadTime = gunData->ReloadTime();
}

void GunController::Fields(FieldList& f) {
    f.Add("gunData", &GunController::gunData)
        .Add("appliedGunData", &GunController::appliedGunData, FieldNotAuthored)
        .Add("bulletDamage", &GunController::bulletDamage)
        .Add("shootingRate", &GunController::shootingRate)
        .Add("bulletSpeed", &GunController::bulletSpeed)
        .Add("bulletSpread", &GunController::bulletSpread)
        .Add("useAmmo", &GunController::useAmmo)
        .Add("ammoType", &GunController::ammoType)
        .Add("bulletsInClip", &GunController::bulletsInClip)
        .Add("bulletsPerClip", &GunController::bulletsPerClip)
        .Add("reloadTime", &GunController::reloadTime)
        .Add("barrelPoints", &GunController::barrelPoints)
        .Add("particles", &GunController::particles)
        .Add("shootingSounds", &GunController::shootingSounds)
        .Add("emptyClipSound", &GunController::emptyClipSound)
        .Add("reloadingSound", &GunController::reloadingSound);
}

namespace {
EasyStats* PlayerStats() {
    Player* p = Player::Instance();
    return p ? p->Stats() : nullptr;
}
void PlaySound(AudioSource* s) {
    if (s) s->Play();
}
}  // namespace

// A pull on an empty clip reloads instead of firing, and further pulls during that reload do
// nothing.
void GunController::TryShooting() {
    if (!useAmmo || HasBulletsInClip()) {
        Shoot();
    } else if (!isReloading) {
        Reload();
    }
}

void GunController::Reload() {
    // With no spare ammunition no routine starts and isReloading stays false, so each further pull
    // sounds the empty clip again.
    if (!HasAnyBulletsLeft()) {
        PlaySound(emptyClipSound.Get());
        return;
    }
    PlaySound(reloadingSound.Get());
    StartRoutine(ReloadingRoutine());
}

bool GunController::HasAnyBulletsLeft() const {
    EasyStats* s = PlayerStats();
    return s && s->HasAnyAmmo(ammoType);
}

float GunController::RandomSpread() const { return Random::Range(-bulletSpread, bulletSpread); }

void GunController::Shoot() {
    PooledObjects* pools = PooledObjects::Instance();
    ObjectPool* pool = pools ? pools->PlayerBullets() : nullptr;
    for (auto& point : barrelPoints) {
        Transform* barrel = point.Get();
        if (!barrel || !pool) continue;
        GameObject* bullet = pool->TakeFromPool();
        if (!bullet) continue;
        // The spread turns each bullet a little about the vertical, so wide guns scatter.
        Quaternion rotation = barrel->Rotation();
        // The spread stands on the left of the product, so it turns about the world's vertical,
        // not the barrel's own axis. A spread of 5 gives an angle between -5 and 5, drawn
        // separately for each barrel.
        if (bulletSpread > 0.0f) rotation = Quat::AngleAxis(RandomSpread(), Vec3::up) * rotation;
        bullet->GetTransform()->SetPositionAndRotation(barrel->Position(), rotation);
        if (Rigidbody* body = bullet->GetComponent<Rigidbody>()) {
            body->SetPosition(barrel->Position());
            body->SetRotation(rotation);
            // A pooled bullet may still carry the speed of its last flight; without this the new
            // push would add to it.
            body->SetVelocity(Vec3::zero);
            body->AddForce(rotation * Vec3::forward * bulletSpeed, ForceMode::Force);
        }
    }
    // One bullet is spent per shot whatever the number of barrels: with two barrel points a clip
    // of 30 drops to 29.
    if (useAmmo) --bulletsInClip;
    if (ParticleSystem* flash = particles.Get()) flash->Play();
    PlayShootingSound();
    OnBulletsCountChanged.Invoke(bulletsInClip);
}

void GunController::PlayShootingSound() {
    if (shootingSounds.empty()) return;
    // Brings an index outside the list back to the first sound before it is used.
    if (currentShootingSoundID < 0 || currentShootingSoundID >= static_cast<int>(shootingSounds.size()))
        currentShootingSoundID = 0;
    if (AudioSource* s = shootingSounds[static_cast<size_t>(currentShootingSoundID)].Get()) {
        s->pitch = Random::Range(0.9f, 1.1f);
        s->Play();
    }
    // Steps through the sounds in turn, 0, 1, 2, 0 with three of them. The division is by at least
    // 1, since an empty list returned above.
    currentShootingSoundID = (currentShootingSoundID + 1) % static_cast<int>(shootingSounds.size());
}

Routine GunController::ReloadingRoutine() {
    isReloading = true;
    OnReloadBegin.Invoke(reloadTime);
    co_await WaitSeconds{reloadTime};
    // Looked up after the wait rather than before it, as the player may have gone in the meantime;
    // the clip is then 0.
    EasyStats* s = PlayerStats();
    bulletsInClip = s ? s->GetAmmo(ammoType, bulletsPerClip) : 0;
    isReloading = false;
    OnBulletsCountChanged.Invoke(bulletsInClip);
}

void GunController::OnDisable() {
    // Deactivation ends the reload routine without refilling; the next pull starts anew.
    isReloading = false;
}

}  // namespace gn::game
