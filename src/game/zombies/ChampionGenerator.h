// Turns an ordinary zombie into a champion when a spawner says so: a Tank (bigger, more
// hit points) or a Berserker (harder bite), each tinted in its own colour and faster.
#pragma once
#include "game/frame/Enumerations.h"
#include "platform/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class BaseZombieController;
class ChampionData;
class ZombieHealth;
class ZombieOnHitEffectController;

class ChampionGenerator : public Behaviour {
    GN_COMPONENT(ChampionGenerator, Behaviour)
public:
    using ChampionModes = ::gn::game::ChampionModes;
    static void Fields(FieldList& f);

    void ChangeToChampion();
    // Takes the numbers of championData the first time it is set (copies keep theirs).
    void OnValidate() override;
    bool IsChampion() const { return isChampion; }
    ChampionModes ChampionMode() const { return championMode; }

    // The champions' tuning record ("champions/Champion"); its numbers replace the fields
    // below when the zombie is loaded, so a copy or an override keeps its own.
    const ChampionData* championData = nullptr;
    // The record whose numbers the fields hold.
    const ChampionData* appliedChampionData = nullptr;
    int healthMultiplier = 2;
    int damageMultiplier = 2;
    float movementSpeedMultiplier = 1.25f;
    Color tankColor{0.25f, 0.3f, 0.45f, 1.0f};
    Color berserkerColor{0.75f, 0.15f, 0.1f, 1.0f};
    float tankScaleFactor = 1.3f;
    float berserkerScaleFactor = 1.1f;
    Ref<ZombieHealth> zombieHealth;
    Ref<BaseZombieController> zombieController;
    Ref<ZombieOnHitEffectController> zombieModel;
    bool isChampion = false;
    ChampionModes championMode = ChampionModes::Tank;

private:
    void Tint(const Color& c);
    void ScaleRoot(float factor);
};

}  // namespace gn::game
