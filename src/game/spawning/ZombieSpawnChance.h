// One zombie kind of the arena spawner's list: its template, its weight, and the range
// of draws it owns (worked out when the spawner starts).
#pragma once
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"

namespace gn::game {

struct ZombieSpawnChance {
    Ref<GameObject> zombie;
    int spawnChance = 1;
    int spawnRangeLowerBound = 0;
    int spawnRangeUpperBound = 0;
    // Bosses to slay before this kind comes; -1 means its place in the list (one more
    // kind per boss).
    int unlockedAfterBosses = -1;

    static void Fields(FieldList& f) {
        f.Add("zombie", &ZombieSpawnChance::zombie)
            .Add("spawnChance", &ZombieSpawnChance::spawnChance)
            .Add("unlockedAfterBosses", &ZombieSpawnChance::unlockedAfterBosses);
    }
    GameObject* Zombie() const { return zombie.Get(); }
    int SpawnChance() const { return spawnChance; }
    int SpawnRangeLowerBound() const { return spawnRangeLowerBound; }
    void SetSpawnRangeLowerBound(int v) { spawnRangeLowerBound = v; }
    int SpawnRangeUpperBound() const { return spawnRangeUpperBound; }
    void SetSpawnRangeUpperBound(int v) { spawnRangeUpperBound = v; }
};

}  // namespace gn::game
