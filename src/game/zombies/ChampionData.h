// How much a champion differs from its kind, as a designer tunes it:
// assets/data/champions/Champion.json. Every zombie's champion upgrade names it and
// takes these numbers when it is loaded.
#pragma once
#include "platform/Math.h"
#include "platform/core/DataAsset.h"

namespace gn::game {

class ChampionData : public DataAsset {
    GN_TYPE(ChampionData, DataAsset)
public:
    static void Fields(FieldList& f);
    void OnValidate() override;

    int HealthMultiplier() const { return healthMultiplier; }
    int DamageMultiplier() const { return damageMultiplier; }
    float MovementSpeedMultiplier() const { return movementSpeedMultiplier; }
    const Color& TankColor() const { return tankColor; }
    const Color& BerserkerColor() const { return berserkerColor; }
    float TankScaleFactor() const { return tankScaleFactor; }
    float BerserkerScaleFactor() const { return berserkerScaleFactor; }

private:
    // -1 until authored: each must be given.
    int healthMultiplier = -1;    // Tank: factor on hit points
    int damageMultiplier = -1;    // Berserker: factor on contact damage
    float movementSpeedMultiplier = -1.0f;  // both
    Color tankColor{0, 0, 0, -1.0f};
    Color berserkerColor{0, 0, 0, -1.0f};
    float tankScaleFactor = -1.0f;
    float berserkerScaleFactor = -1.0f;
};

}  // namespace gn::game
