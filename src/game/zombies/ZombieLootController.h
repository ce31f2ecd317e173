// What a zombie leaves behind: on death each line of the mode's loot table is rolled on
// its own, and every line that comes up lends a loot object from the scene's loot pool,
// tells it its kind and lays it near the body. Adventure champions roll a third table.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/frame/LootItemWithChance.h"
#include "platform/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class ChampionGenerator;
class ZombieHealth;

// What the loot pool's objects offer the dropper; the looted item of the crafting
// subsystem fills it, so zombies need not know it.
class ILootedItem {
public:
    virtual ~ILootedItem() = default;
    // GetType, not Type: every component already has a Type(), its type information.
    virtual LootType GetType() const = 0;
    virtual void SetType(LootType value) = 0;
    virtual void SetupItem() = 0;
};

class ZombieLootController : public Behaviour {
    GN_COMPONENT(ZombieLootController, Behaviour)
public:
    static void Fields(FieldList& f);

    void DropLoot(GameObject* zombie);
    // Rolls one table; returns how many objects it dropped.
    int TryToDropLoot(const std::vector<LootItemWithChance>& list);

    // Where a drop at `spot` can be picked up: on the walkable mesh (not inside a wall or
    // a prop) and joined to the mesh under `walker`, within `searchDistance`; at `spot`'s
    // height. `spot` itself when the scene has no walkable mesh or none lies that near.
    static Vector3 ReachablePlace(const Vector3& spot, const Vector3* walker, float searchDistance);

    void OnEnable() override;
    void OnDisable() override;

    Ref<ZombieHealth> zombieHealth;
    Ref<ChampionGenerator> championGenerator;
    std::vector<LootItemWithChance> possibleLoot;
    std::vector<LootItemWithChance> possibleAdventureLoot;
    std::vector<LootItemWithChance> possibleChampionLoot;
    float lootRadius = 1.0f;
    // How far from where it fell a drop may be moved to lie within the player's reach.
    float reachSearchDistance = 10.0f;

private:
    bool IsChampion() const;
    EventConnection death_;
};

}  // namespace gn::game
