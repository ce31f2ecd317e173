/*
 * Loads a gun's tuning record and rejects it with a message naming the field when a number is
 * missing or out of range. GunController copies the numbers from here into its own fields.
 */
#include "game/combat/GunData.h"

#include "game/frame/CatalogueChecks.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"

namespace gn::game {

GN_REGISTER(GunData)

void GunData::Fields(FieldList& f) {
    f.Add("bulletDamage", &GunData::bulletDamage)
        .Add("shootingRate", &GunData::shootingRate)
        .Add("bulletSpeed", &GunData::bulletSpeed)
        .Add("bulletSpread", &GunData::bulletSpread)
        .Add("useAmmo", &GunData::useAmmo)
        .Add("ammoType", &GunData::ammoType)
        .Add("bulletsInClip", &GunData::bulletsInClip)
        .Add("bulletsPerClip", &GunData::bulletsPerClip)
        .Add("reloadTime", &GunData::reloadTime);
}

namespace {
// The unauthored default of -1 is tested first, so it reads as missing, while -0.5 is reported as
// negative and 0 passes.
void RequireNotNegative(float value, const char* field) {
    if (value == -1.0f) throw ValidationFailure(std::string(field) + ": missing");
    if (value < 0.0f) throw ValidationFailure(std::string(field) + ": must not be negative");
}
}  // namespace

void GunData::OnValidate() {
    catalogue::RequireNotNegative(bulletDamage, "bulletDamage");
    if (shootingRate == -1.0f) throw ValidationFailure("shootingRate: missing");
    // Written as a negated comparison so that a NaN is refused along with 0 and negative values.
    if (!(shootingRate > 0.0f)) throw ValidationFailure("shootingRate: must be above 0 seconds");
    RequireNotNegative(bulletSpeed, "bulletSpeed");
    if (bulletSpread < 0.0f) throw ValidationFailure("bulletSpread: must not be negative");
    catalogue::RequireMember(ammoType, "ammoType");
    catalogue::RequireNotNegative(bulletsInClip, "bulletsInClip");
    catalogue::RequireNotNegative(bulletsPerClip, "bulletsPerClip");
    // A gun that uses no ammunition may have a clip size of 0.
    if (useAmmo && bulletsPerClip < 1) throw ValidationFailure("bulletsPerClip: a gun that uses ammunition needs 1 or more");
    RequireNotNegative(reloadTime, "reloadTime");
}

}  // namespace gn::game
