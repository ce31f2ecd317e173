// A zombie kind as a designer tunes it: assets/data/zombies/<Kind>.json holds its body,
// numbers and look, and its place in the arena's list. The kind's prefab
// ("zombies/<Kind>") is the shared zombie prefab with these values laid over it, so a
// new kind is one record (plus a model when it has a look of its own).
#pragma once
#include <nlohmann/json.hpp>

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

    // A kind's place in the arena's list and the number of bosses that must fall before
    // it comes.
    struct ArenaPlace {
        const ZombieKind* kind = nullptr;
        int unlockedAfterBosses = 0;
    };
    // Every kind of a folder under assets/data/ ("zombies"), in the arena's unlock
    // order: each boss slain brings the next kind, and the kinds that name it in
    // "unlocksWith" come along with it. Throws AssetError for a broken record, two kinds
    // sharing a place or a kind joining one that is not there.
    static std::vector<ArenaPlace> ArenaList(const std::string& folder);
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
    const std::string& UnlocksWith() const { return unlocksWith; }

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
    // Optional: the id of a kind ("zombies/Bellhop") this one arrives together with,
    // instead of taking a boss of its own.
    std::string unlocksWith;
    // Optional: the numbers of the kind's traits, laid over its prefab as an instance's
    // overrides are: {"Thrower": {"ThrowingObject": {"attackRate": 3}}}.
    nlohmann::json traits = nlohmann::json::object();
};

}  // namespace gn::game
