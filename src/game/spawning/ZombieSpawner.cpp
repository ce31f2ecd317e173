/*
 * Raises zombies around a fixed spot while the player is near. The trigger callbacks only set a
 * flag; the frame update checks it, the timer and the number alive before trying a spawn. An
 * attempt draws a kind allowed on the coming night, looks for ground that can be reached on foot
 * from the spawner, then sets health, movement and champion status before announcing the zombie.
 * Death and despawn events both lead back to removal from the list, which frees a slot for the
 * next one.
 */
#include "game/spawning/ZombieSpawner.h"

#include <algorithm>

#include "game/frame/GlobalVariables.h"
#include "game/spawning/SpawnedZombies.h"
#include "game/zombies/BaseZombieController.h"
#include "game/zombies/ChampionGenerator.h"
#include "game/zombies/ZombieGameLinks.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace gn::game {

GN_REGISTER(ZombieSpawner)

void ZombieSpawner::Fields(FieldList& f) {
    f.Add("baseZombieHp", &ZombieSpawner::baseZombieHp)
        .Add("empowerZombiesEachDay", &ZombieSpawner::empowerZombiesEachDay)
        .Add("zombies", &ZombieSpawner::zombies)
        .Add("nightZombies", &ZombieSpawner::nightZombies)
        .Add("championChance", &ZombieSpawner::championChance)
        .Add("spawnDelay", &ZombieSpawner::spawnDelay)
        .Add("maxZombieAmount", &ZombieSpawner::maxZombieAmount)
        .Add("spawnerTrigger", &ZombieSpawner::spawnerTrigger)
        .Add("maxPlacementAttempts", &ZombieSpawner::maxPlacementAttempts)
        .Add("groundLayers", &ZombieSpawner::groundLayers);
    f.Method("DespawnAllZombies", &ZombieSpawner::DespawnAllZombies);
}

// Guards only the night list; an empty entry in zombies passes here, and a draw that lands on it
// spawns nothing.
void ZombieSpawner::OnValidate() {
    for (const ZombieFromNight& entry : nightZombies) {
        if (!entry.zombie) throw ValidationFailure("nightZombies: an entry names no zombie");
        if (entry.firstNight < 1) throw ValidationFailure("nightZombies: firstNight counts from 1");
    }
}

// Every entry has the same chance, so a kind listed twice comes twice as often. With two plain
// kinds and one whose firstNight is 3, night 2 draws from two entries and night 3 from three.
std::vector<GameObject*> ZombieSpawner::KindsForNight(int night) const {
    std::vector<GameObject*> kinds;
    kinds.reserve(zombies.size() + nightZombies.size());
    for (const auto& z : zombies) kinds.push_back(z.Get());
    for (const ZombieFromNight& entry : nightZombies)
        if (night >= entry.firstNight) kinds.push_back(entry.zombie.Get());
    return kinds;
}

void ZombieSpawner::Start() {
    currentlySpawnedZombies.clear();
    // The first attempt can come as soon as the clock passes this moment with the player inside;
    // no initial spawnDelay is served.
    spawnTime = Time::time;
}

void ZombieSpawner::OnDestroy() { listening_.clear(); }

void ZombieSpawner::OnTriggerEnter(Collider* other) {
    if (other && other->CompareTag(GlobalVariables::PlayerTag)) isPlayerIn = true;
}

void ZombieSpawner::OnTriggerExit(Collider* other) {
    if (other && other->CompareTag(GlobalVariables::PlayerTag)) isPlayerIn = false;
}

void ZombieSpawner::Update() {
    if (!isPlayerIn || Time::time <= spawnTime) return;
    // Moved on before the count and the attempt, so a full spawner or a failed placement also
    // waits the whole delay. An attempt at 10 seconds with a delay of 3 allows the next one after
    // 13.
    spawnTime = Time::time + spawnDelay;
    if (static_cast<int>(currentlySpawnedZombies.size()) < maxZombieAmount) SpawnRandomZombie();
}

bool ZombieSpawner::FindPlace(Vector3& out) {
    SphereCollider* area = spawnerTrigger.Get();
    Vector3 s = GetTransform()->LossyScale();
    // The largest axis of the scale stretches the radius: radius 5 under a scale of 1, 2, 1
    // reaches 10. Without a trigger sphere the radius is 0 and every try is made straight above
    // the spawner.
    float radius = area ? area->Radius() * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}) : 0.0f;
    Vector3 origin = GetTransform()->Position();
    // A spawner off the mesh, or with no reachable ground in reach, would otherwise
    // search forever; after the allowed tries this spawn is skipped.
    int attempts = std::max(maxPlacementAttempts, 1);
    for (int i = 0; i < attempts; ++i) {
        // The lift of 10 lets the downward ray start above ground that is higher than the spawner.
        // If the ray hits nothing, the raised point itself goes on to the path test.
        Vector3 p = origin + Random::InsideUnitSphere() * radius + Vector3(0.0f, 10.0f, 0.0f);
        RaycastHit hit;
        if (Physics::Raycast(p, Vector3(0.0f, -1.0f, 0.0f), hit, Physics::Infinity, groundLayers,
                             QueryTriggerInteraction::Ignore))
            p = hit.point;
        NavMeshPath path;
        NavMesh::CalculatePath(origin, p, NavMesh::AllAreas, path);
        // Only a complete path counts; a partial one would leave the zombie somewhere cut off from
        // the spawner. On failure out is left untouched.
        if (path.status == NavMeshPathStatus::PathComplete) {
            out = p;
            return true;
        }
    }
    if (!warnedPlacement_) {
        warnedPlacement_ = true;
        Log::Warn("{}: no reachable spawn point in {} tries; spawn skipped", Name(), attempts);
    }
    return false;
}

GameObject* ZombieSpawner::SpawnRandomZombie() {
    // Before any late kind's night the draw is the plain one over zombies, number for number.
    std::vector<GameObject*> kinds = KindsForNight(ZombieGameLinks::NightsPassed() + 1);
    if (kinds.empty()) return nullptr;
    // The upper bound is exclusive, which keeps the index inside the list.
    GameObject* kind = kinds[static_cast<size_t>(Random::Range(0, static_cast<int>(kinds.size())))];
    if (!kind) return nullptr;
    Vector3 place;
    if (!FindPlace(place)) return nullptr;
    GameObject* zombie = Instantiate(kind, place, Quat::identity);
    if (!zombie) return nullptr;
    currentlySpawnedZombies.emplace_back(zombie);
    auto* health = zombie->GetComponent<ZombieHealth>();
    if (health) {
        health->SetHealthPoints(baseZombieHp);
        health->SetMaxHealthPoints(baseZombieHp);
        Ref<ZombieSpawner> self(this);
        auto remove = [self](GameObject* z) {
            if (ZombieSpawner* s = self.Get()) s->Remove(z);
        };
        // Listens to both events, because a zombie that is put away without dying must free its
        // slot too. A zombie without ZombieHealth has neither connection and keeps its slot until
        // DespawnAllZombies.
        listening_.push_back({Ref<ZombieHealth>(health), Connect(health->OnZombieDeath, remove),
                              Connect(health->OnZombieDespawned, remove)});
        if (empowerZombiesEachDay) {
            int nights = ZombieGameLinks::NightsPassed();
            // Current and maximum health rise together: a base of 3 after four nights gives 7 of
            // 7.
            health->SetHealthPoints(health->HealthPoints() + nights);
            health->SetMaxHealthPoints(health->MaxHealthPoints() + nights);
        }
    }
    auto* controller = zombie->GetComponent<BaseZombieController>();
    if (controller && !controller->IsStationary()) controller->GainIntelligence();
    // The roll is one of 0 to 100, so a chance of 5 wins on 0 to 4 and a chance of 0 never wins.
    if (Random::Range(0, 101) < championChance)
        if (auto* champion = zombie->GetComponentInChildren<ChampionGenerator>(true)) champion->ChangeToChampion();
    // Raised last, so listeners meet the zombie with its health and champion status settled.
    OnZombieSpawned(zombie);
    return zombie;
}

void ZombieSpawner::Remove(GameObject* zombie) {
    ForgetSpawnedZombie(listening_, currentlySpawnedZombies, zombie);
}

void ZombieSpawner::DespawnAllZombies() {
    if (currentlySpawnedZombies.empty()) return;
    // Connections go first, so that an event raised by the destruction cannot call Remove and
    // change the list while the loop walks it.
    listening_.clear();
    for (auto& z : currentlySpawnedZombies)
        if (z) Destroy(z.Get());
    currentlySpawnedZombies.clear();
}

}  // namespace gn::game
