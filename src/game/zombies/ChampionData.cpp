/*
 * Names the champion numbers under which a record is authored, and refuses a record that leaves
 * one out or makes it unusable. OnValidate goes through the values in turn and throws
 * ValidationFailure at the first bad one, so later ones are not reported in the same pass.
 */
#include "game/zombies/ChampionData.h"

#include "game/frame/CatalogueChecks.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"

namespace gn::game {

GN_REGISTER(ChampionData)

void ChampionData::Fields(FieldList& f) {
    f.Add("healthMultiplier", &ChampionData::healthMultiplier)
        .Add("damageMultiplier", &ChampionData::damageMultiplier)
        .Add("movementSpeedMultiplier", &ChampionData::movementSpeedMultiplier)
        .Add("tankColor", &ChampionData::tankColor)
        .Add("berserkerColor", &ChampionData::berserkerColor)
        .Add("tankScaleFactor", &ChampionData::tankScaleFactor)
        .Add("berserkerScaleFactor", &ChampionData::berserkerScaleFactor);
}

namespace {
void RequirePositive(float value, const char* field) {
    // -1 is the header's default, so exactly -1 reads as missing; -2 gets the range message below.
    if (value == -1.0f) throw ValidationFailure(std::string(field) + ": missing");
    // The negated test refuses NaN too, which value <= 0 would let through.
    if (!(value > 0.0f)) throw ValidationFailure(std::string(field) + ": must be above 0");
}
void RequireColor(const Color& c, const char* field) {
    // The default colour has alpha -1, so the alpha alone tells whether one was given.
    if (c.a < 0.0f) throw ValidationFailure(std::string(field) + ": missing");
}
}  // namespace

void ChampionData::OnValidate() {
    // A factor of 0 would leave a champion with no hit points or no bite.
    catalogue::RequireNotNegative(healthMultiplier, "healthMultiplier");
    // 1 is accepted and leaves the hit points as they are.
    if (healthMultiplier < 1) throw ValidationFailure("healthMultiplier: must be at least 1");
    catalogue::RequireNotNegative(damageMultiplier, "damageMultiplier");
    if (damageMultiplier < 1) throw ValidationFailure("damageMultiplier: must be at least 1");
    RequirePositive(movementSpeedMultiplier, "movementSpeedMultiplier");
    RequireColor(tankColor, "tankColor");
    RequireColor(berserkerColor, "berserkerColor");
    RequirePositive(tankScaleFactor, "tankScaleFactor");
    RequirePositive(berserkerScaleFactor, "berserkerScaleFactor");
}

}  // namespace gn::game
