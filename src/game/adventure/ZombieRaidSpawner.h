// A raid: switched on by the world's events, it sends a wave of zombies at the base and
// tells everyone when the raid begins and ends. The raid lasts until every zombie of the
// wave has been sent and has died; then the spawner switches itself off, ready for a new
// full raid the next time it is switched on. Raid zombies never despawn and stay over
// the end of a night.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class ZombieHealth;

class ZombieRaidSpawner : public Behaviour {
    GN_COMPONENT(ZombieRaidSpawner, Behaviour)
public:
    static void Fields(FieldList& f);

    // True when a raid begins, false when its last zombie has died.
    static inline Event<bool> OnRaidStateChanged;

    const std::vector<Ref<GameObject>>& CurrentlySpawnedZombies() const { return currentlySpawnedZombies; }
    int SpawnedZombiesInRaid() const { return spawnedZombiesInRaid; }
    // Whether a raid of this spawner is running (it is switched on and not yet over).
    bool IsRaiding() const { return raiding_; }
    // The health every raid zombie gets: one per night passed, and never less than one,
    // since a zombie at 0 health ignores damage and the raid could never end.
    static int RaidZombieHealth(int nightsPassed) { return nightsPassed < 1 ? 1 : nightsPassed; }

    GameObject* SendZombie();
    void RemoveZombie(GameObject* zombie);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnValidate() override;

    std::vector<Ref<GameObject>> zombies;
    float spawnDelay = 2.0f;
    int maxZombieAmount = 5;
    // Percent chance that a sent zombie becomes a champion (the late raids bring some).
    int championChance = 0;
    double spawnTime = 0.0;
    std::vector<Ref<GameObject>> currentlySpawnedZombies;
    int spawnedZombiesInRaid = 0;

private:
    void TryEndingRaid();
    void EndRaid();
    struct Listening {
        Ref<ZombieHealth> health;
        EventConnection death;
    };
    std::vector<Listening> listening_;
    bool raiding_ = false;
};

}  // namespace gn::game
