// A zombie kind as a designer tunes it: assets/data/zombies/<Kind>.json holds its body,
// numbers and look, and its place in the arena's list. The kind's prefab
// ("zombies/<Kind>") is the shared zombie prefab with these values laid over it, so a
// new kind is one record (plus a model when it has a look of its own).
#pragma once
#include <string>
#include <vector>

#include "platform/core/DataAsset.h"

namespace gn::game {

class ZombieKind : public DataAsset {
    GN_TYPE(ZombieKind, DataAsset)
public:
    static void Fields(FieldList& f);
    void OnValidate() override;
    bool PrefabDocument(nlohmann::json& doc) const override;

    // Every kind of a folder under assets/data/ ("zombies"), in the arena's unlock
    // order; throws AssetError for a broken record or two kinds sharing a place.
    static std::vector<const ZombieKind*> ArenaOrder(const std::string& folder);

    // The prefab of the kind has the record's id: "zombies/Bellhop".
    const std::string& PrefabName() const { return Id(); }
    const std::string& BasePrefab() const { return prefab; }
    const std::string& ModelName() const { return model; }
    int HealthPoints() const { return healthPoints; }
    float BaseWalkingSpeed() const { return baseWalkingSpeed; }
    int ContactDamage() const { return contactDamage; }
    int ZombiePoints() const { return zombiePoints; }
    int SpawnChance() const { return spawnChance; }
    int UnlockOrder() const { return unlockOrder; }

private:
    // The prefab the kind varies: its layout of body, health, movement, dust, blood,
    // sounds and champion upgrade.
    std::string prefab = "zombies/Zombie";
    std::string model;
    int healthPoints = -1;
    float baseWalkingSpeed = -1.0f;
    int contactDamage = -1;
    int zombiePoints = -1;
    // The body's build, as its model was made: the collider, the blood, the damage
    // number and the groan's pitch follow it. Doubles, so the derived sizes round the
    // same way the models' generator rounds them.
    double width = 1.0;
    double height = 1.0;
    std::string groanSound;
    // The arena: weight of the kind among those unlocked, and its place in the list
    // (the first kind is there from the start, each boss slain unlocks the next).
    int spawnChance = -1;
    int unlockOrder = -1;
    // Optional: the kind never burns or never freezes (its clothes say why).
    bool immuneToFire = false;
    bool immuneToFreeze = false;
};

}  // namespace gn::game
