// An adventure spawner: while the player is inside its sphere it raises a zombie every
// spawnDelay seconds, up to maxZombieAmount of its own alive at once. Its zombies follow
// paths, gain health with every night passed, and may become champions. Kinds listed in
// nightZombies join the draw only from their first night on, so the exploders and
// throwers wait until the player has found their feet.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"

namespace gn {
class SphereCollider;
}

namespace gn::game {

class ZombieHealth;

// A kind that an area spawner raises from the given night on (1 is the first night).
struct ZombieFromNight {
    Ref<GameObject> zombie;
    int firstNight = 1;

    static void Fields(FieldList& f) {
        f.Add("zombie", &ZombieFromNight::zombie).Add("firstNight", &ZombieFromNight::firstNight);
    }
};

class ZombieSpawner : public Behaviour {
    GN_COMPONENT(ZombieSpawner, Behaviour)
public:
    static void Fields(FieldList& f);

    // Every zombie a spawner makes, once it is set up (the adventure gives it experience).
    static inline Event<GameObject*> OnZombieSpawned;

    // The new zombie, or null when no reachable place was found this time.
    GameObject* SpawnRandomZombie();
    void DespawnAllZombies();
    const std::vector<Ref<GameObject>>& CurrentlySpawnedZombies() const { return currentlySpawnedZombies; }
    bool IsPlayerIn() const { return isPlayerIn; }

    // The kinds drawn from tonight: every one of zombies, then those of nightZombies whose
    // first night has come, in list order. The night is NightsPassed() + 1.
    std::vector<GameObject*> KindsForNight(int night) const;

    void OnValidate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    int baseZombieHp = 3;
    bool empowerZombiesEachDay = true;
    std::vector<Ref<GameObject>> zombies;
    std::vector<ZombieFromNight> nightZombies;
    int championChance = 5;
    float spawnDelay = 3.0f;
    int maxZombieAmount = 5;
    Ref<SphereCollider> spawnerTrigger;
    double spawnTime = 0.0;
    bool isPlayerIn = false;
    std::vector<Ref<GameObject>> currentlySpawnedZombies;
    // Places tried per spawn before this spawn is skipped.
    int maxPlacementAttempts = 64;
    // The downward ray finds the ground on these layers only (never triggers or bodies).
    LayerMask groundLayers{1 << 8};

private:
    bool FindPlace(Vector3& out);
    void Remove(GameObject* zombie);
    struct Listening {
        Ref<ZombieHealth> health;
        EventConnection death, despawn;
    };
    std::vector<Listening> listening_;
    bool warnedPlacement_ = false;
};

}  // namespace gn::game
