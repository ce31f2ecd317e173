/*
 * Holds a zombie's champion numbers and, on request, makes it one of two kinds. OnValidate copies
 * the numbers from the shared record; ChangeToChampion later rolls the kind and passes them to
 * Tint, ScaleRoot and the health, damage and speed setters. The factors work on whatever the
 * zombie has at that moment, so they should be applied after its base values are set. Each further
 * call compounds them: with a factor of 2, 10 hit points become 20, then 40.
 */
#include "game/zombies/ChampionGenerator.h"

#include "game/zombies/BaseZombieController.h"
#include "game/zombies/ChampionData.h"
#include "game/zombies/ZombieHealth.h"
#include "game/zombies/ZombieOnHitEffectController.h"
#include "platform/core/DataAssetTraits.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(ChampionGenerator)

void ChampionGenerator::Fields(FieldList& f) {
    f.Add("championData", &ChampionGenerator::championData)
        .Add("appliedChampionData", &ChampionGenerator::appliedChampionData, FieldNotAuthored)
        .Add("healthMultiplier", &ChampionGenerator::healthMultiplier)
        .Add("damageMultiplier", &ChampionGenerator::damageMultiplier)
        .Add("movementSpeedMultiplier", &ChampionGenerator::movementSpeedMultiplier)
        .Add("tankColor", &ChampionGenerator::tankColor)
        .Add("berserkerColor", &ChampionGenerator::berserkerColor)
        .Add("tankScaleFactor", &ChampionGenerator::tankScaleFactor)
        .Add("berserkerScaleFactor", &ChampionGenerator::berserkerScaleFactor)
        .Add("zombieHealth", &ChampionGenerator::zombieHealth)
        .Add("zombieController", &ChampionGenerator::zombieController)
        .Add("zombieModel", &ChampionGenerator::zombieModel);
}

void ChampionGenerator::OnValidate() {
    // Records are compared, not numbers. Once the fields are filled from a record, validating
    // again with that record leaves them alone, so a value overridden since then survives; a
    // different record replaces all of them.
    if (!championData || championData == appliedChampionData) return;
    appliedChampionData = championData;
    healthMultiplier = championData->HealthMultiplier();
    damageMultiplier = championData->DamageMultiplier();
    movementSpeedMultiplier = championData->MovementSpeedMultiplier();
    tankColor = championData->TankColor();
    berserkerColor = championData->BerserkerColor();
    tankScaleFactor = championData->TankScaleFactor();
    berserkerScaleFactor = championData->BerserkerScaleFactor();
}

void ChampionGenerator::Tint(const Color& c) {
    // A zombie without an effect component keeps its colours; size and numbers still change.
    ZombieOnHitEffectController* effects = zombieModel.Get();
    if (!effects) return;
    effects->SetModelColor(c);
    effects->SetOriginalModelColor(c);
}

void ChampionGenerator::ScaleRoot(float factor) {
    // The parent is scaled when there is one, so everything beneath it grows together. The factor
    // multiplies the present scale: 1.1 by 1.3 gives 1.43.
    Transform* root = GetTransform()->Parent() ? GetTransform()->Parent() : GetTransform();
    root->SetLocalScale(root->LocalScale() * factor);
}

void ChampionGenerator::ChangeToChampion() {
    isChampion = true;
    // A roll of 49 makes a Berserker and 50 a Tank.
    championMode = Random::Range(0, 100) < 50 ? ChampionModes::Berserker : ChampionModes::Tank;
    BaseZombieController* controller = zombieController.Get();
    if (championMode == ChampionModes::Tank) {
        Tint(tankColor);
        ScaleRoot(tankScaleFactor);
        if (ZombieHealth* h = zombieHealth.Get()) h->SetHealthPoints(h->HealthPoints() * healthMultiplier);
    } else {
        Tint(berserkerColor);
        ScaleRoot(berserkerScaleFactor);
        if (controller) controller->SetContactDamage(controller->ContactDamage() * damageMultiplier);
    }
    // Both kinds get the pace factor. FastRunningZombie multiplies and divides this same base
    // speed, so the two combine in either order: 2 becomes 2.5 here at 1.25, and 5 in a sprint at
    // 2.
    if (controller) controller->SetBaseWalkingSpeed(controller->BaseWalkingSpeed() * movementSpeedMultiplier);
}

}  // namespace gn::game
