// The arena's zombie source: picks kinds by weight from a list that opens up with every
// boss defeated, scatters them over a rectangle away from the player, scales their
// health, makes some champions, prepares and spawns the bosses, and pays out the points
// of every zombie it made when that zombie dies.
#pragma once
#include <string>
#include <vector>

#include "game/spawning/ZombieSpawnChance.h"
#include "game/zombies/BossData.h"
#include "platform/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class BossHpController;
class BossPuppetScript;
class ZombieHealth;

class ZombieSpawnController : public Behaviour {
    GN_COMPONENT(ZombieSpawnController, Behaviour)
public:
    static void Fields(FieldList& f);

    Event<> OnZombieSpawned;
    Event<> OnZombieRemoved;

    // Returns the new zombie (null when the list is empty or its template is missing).
    GameObject* SpawnZombie();
    void GenerateNextBoss();
    GameObject* SpawnBossZombie();
    void ForceKillAllCurrentlySpawnedZombies();
    // A place in the rectangle, on the ground, away from the player.
    Vector3 RandomPositionInArena();
    // The list entry a draw of r picks (the first one if none owns r).
    size_t KindForDraw(int r) const;
    // How many draws are in play with this many bosses defeated.
    int UsableDrawRange(int slainBosses) const;
    int ChampionChance(int slainBosses) const;

    GameObject* BossGO() const { return bossGO.Get(); }
    const BossData& NextBossData() const { return nextBossData; }
    const std::vector<Ref<GameObject>>& CurrentlySpawnedZombies() const { return currentlySpawnedZombies; }
    int TotalZombiePoints() const { return totalZombiePoints; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::vector<Ref<Transform>> borderTransforms;
    float minimumDistanceToPlayer = 10.0f;
    float minXpos = 0, maxXpos = 0, minZpos = 0, maxZpos = 0;
    std::vector<ZombieSpawnChance> zombiesList;
    // A folder of zombie-kind records under assets/data/ ("zombies"): when set, the list
    // is made of its kinds when the spawner starts, so a new record joins the arena.
    std::string zombieKinds;
    std::vector<Ref<GameObject>> currentlySpawnedZombies;
    Ref<GameObject> bossZombie;
    float bossMinScale = 1.5f;
    float bossMaxScale = 2.0f;
    int maxChampionSpawnChance = 25;
    int championChancePerWave = 10;
    int totalZombiePoints = 0;
    BossData nextBossData;
    Ref<GameObject> bossGO;
    // Draws per placement before settling for the farthest one.
    int maxPlacementAttempts = 64;
    // Optional: found in the scene when not set.
    Ref<BossPuppetScript> bossPuppet;
    Ref<BossHpController> bossHpController;

private:
    void Prepare();
    void Track(GameObject* zombie);
    void HandleDeath(GameObject* zombie);
    GameObject* PlayerObject();
    BossPuppetScript* Puppet();
    struct Listening {
        Ref<ZombieHealth> health;
        EventConnection death;
    };
    std::vector<Listening> listening_;
    Ref<GameObject> player_;
    bool prepared_ = false;
    bool warnedPlacement_ = false;
};

}  // namespace gn::game
