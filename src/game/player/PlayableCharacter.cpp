/*
 * Ties a character's data fields to its members and rejects a record that is incomplete or out of
 * range. Required numbers start at values that fail their checks, so a field left out is still
 * caught in OnValidate. The first failed check throws, so one problem is reported at a time.
 */
#include "game/player/PlayableCharacter.h"

#include "game/frame/CatalogueChecks.h"
#include "platform/core/DataAssetTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"

namespace gn::game {

GN_REGISTER(PlayableCharacter)

void PlayableCharacter::Fields(FieldList& f) {
    f.Add("characterName", &PlayableCharacter::characterName)
        .Add("characterUnlockCost", &PlayableCharacter::characterUnlockCost)
        .Add("healthPoints", &PlayableCharacter::healthPoints)
        .Add("movementSpeed", &PlayableCharacter::movementSpeed)
        .Add("damage", &PlayableCharacter::damage)
        .Add("shootingRate", &PlayableCharacter::shootingRate)
        .Add("money", &PlayableCharacter::money)
        .Add("bombs", &PlayableCharacter::bombs)
        .Add("items", &PlayableCharacter::items)
        .Add("weapon", &PlayableCharacter::weapon)
        .Add("subWeapon", &PlayableCharacter::subWeapon)
        .Add("characterID", &PlayableCharacter::characterID)
        .Add("characterModelName", &PlayableCharacter::characterModelName);
}

void PlayableCharacter::OnValidate() {
    catalogue::RequireText(characterName, "characterName");
    catalogue::RequireNotNegative(characterUnlockCost, "characterUnlockCost");
    // The test for a missing value comes first because the starting value is also below 1, and the
    // range message would otherwise hide the real cause.
    if (healthPoints == catalogue::NotAuthored) throw ValidationFailure("healthPoints: missing");
    if (healthPoints < 1) throw ValidationFailure("healthPoints: must be at least 1");
    if (movementSpeed == catalogue::NotAuthored) throw ValidationFailure("movementSpeed: missing");
    if (movementSpeed < 1) throw ValidationFailure("movementSpeed: must be at least 1");
    catalogue::RequireNotNegative(damage, "damage");
    if (shootingRate == -1.0f) throw ValidationFailure("shootingRate: missing");
    // Written as a negated comparison so that NaN fails too; a test for <= 0 would let it through.
    if (!(shootingRate > 0.0f)) throw ValidationFailure("shootingRate: must be above 0 seconds");
    catalogue::RequireNotNegative(money, "money");
    catalogue::RequireNotNegative(bombs, "bombs");
    // An empty list passes. An entry that resolved to nothing is named by its index from 0, so the
    // third one is reported as "items[2]".
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i]) throw ValidationFailure("items[" + std::to_string(i) + "]: names no item");
    catalogue::RequireMember(weapon, "weapon");
    catalogue::RequireMember(subWeapon, "subWeapon");
    catalogue::RequireMember(characterID, "characterID");
    catalogue::RequireText(characterModelName, "characterModelName");
    // Compares two fields, so it runs after each has been checked alone. None passes with any
    // weapon, and Katana passes with any look.
    if (subWeapon != SubWeapons::None && !IsMeleeWeapon(weapon))
        throw ValidationFailure("subWeapon: " + EnumName(subWeapon) + " is a melee look, but the weapon " +
                                EnumName(weapon) + " is not a melee weapon");
}

}  // namespace gn::game
