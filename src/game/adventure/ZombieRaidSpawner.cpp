/*
 * Runs a raid from enable to its last zombie. Update sends zombies one at a time, spawnDelay
 * apart, until maxZombieAmount have been sent; SendZombie prepares each one and listens for its
 * death. Deaths, vanished zombies and failed copies all lead to TryEndingRaid, the one place that
 * decides whether the raid is over. raiding_ makes sure the end is announced once, whether the
 * raid finishes or is called off.
 */
#include "game/adventure/ZombieRaidSpawner.h"

#include <algorithm>

#include "game/adventure/RPGameController.h"
#include "game/progression/ExperienceGiver.h"
#include "game/zombies/BaseZombieController.h"
#include "game/zombies/ChampionGenerator.h"
#include "game/zombies/ZombieDespawnerController.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/Log.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace gn::game {

GN_REGISTER(ZombieRaidSpawner)

void ZombieRaidSpawner::Fields(FieldList& f) {
    f.Add("zombies", &ZombieRaidSpawner::zombies)
        .Add("spawnDelay", &ZombieRaidSpawner::spawnDelay)
        .Add("maxZombieAmount", &ZombieRaidSpawner::maxZombieAmount)
        .Add("championChance", &ZombieRaidSpawner::championChance);
}

void ZombieRaidSpawner::OnValidate() {
    if (zombies.empty()) throw ValidationFailure("a raid needs at least one zombie kind in zombies");
    if (maxZombieAmount < 1) throw ValidationFailure("maxZombieAmount must be at least 1");
    if (spawnDelay < 0.0f) throw ValidationFailure("spawnDelay must not be negative");
}

void ZombieRaidSpawner::OnEnable() {
    raiding_ = true;
    OnRaidStateChanged(true);
}

void ZombieRaidSpawner::Start() {
    currentlySpawnedZombies.clear();
    // Update waits for a time strictly later than this, so the first zombie comes as soon as the
    // clock has moved on, without a spawnDelay before it.
    spawnTime = Time::time;
}

void ZombieRaidSpawner::OnDisable() {
    // Called off before its end (something else switched the raid off): the base must not
    // keep its raid layout for ever. Its zombies stay in the world as ordinary ones. When
    // the scene itself goes, nobody is told.
    if (raiding_ && !GetGameObject()->IsDestroying()) {
        raiding_ = false;
        Log::Info("{}: the raid is called off", Name());
        OnRaidStateChanged(false);
    }
    raiding_ = false;
    listening_.clear();
    currentlySpawnedZombies.clear();
    // Switching the spawner on again starts a new full raid.
    spawnedZombiesInRaid = 0;
}

void ZombieRaidSpawner::OnDestroy() { listening_.clear(); }

void ZombieRaidSpawner::Update() {
    // A raid zombie that went without dying (removed by anything else) must not hold the
    // raid open for ever.
    size_t before = currentlySpawnedZombies.size();
    // The sent count is not lowered here, so a zombie that vanished is not replaced.
    std::erase_if(currentlySpawnedZombies, [](const Ref<GameObject>& z) { return !z; });
    if (currentlySpawnedZombies.size() != before) {
        std::erase_if(listening_, [](const Listening& l) { return !l.health; });
        TryEndingRaid();
        // Ending the raid switches the spawner off, and OnDisable puts the sent count back to 0;
        // going on from here would send the first zombie of a new wave.
        if (!raiding_) return;
    }
    if (Time::time > spawnTime && spawnedZombiesInRaid < maxZombieAmount) {
        // With a delay of 2 and a wave of 5, the last zombie leaves about 8 seconds after the
        // first.
        spawnTime = Time::time + spawnDelay;
        SendZombie();
    }
}

GameObject* ZombieRaidSpawner::SendZombie() {
    // Counted before anything can fail, so a wave of 5 with one empty kind brings 4 zombies and
    // can still end.
    ++spawnedZombiesInRaid;
    if (zombies.empty()) return nullptr;
    GameObject* kind = zombies[static_cast<size_t>(Random::Range(0, static_cast<int>(zombies.size())))].Get();
    GameObject* zombie = kind ? Instantiate(kind, GetTransform()->Position(), Quat::identity) : nullptr;
    if (!zombie) {
        // Nothing came of this one; it must not be waited for.
        TryEndingRaid();
        return nullptr;
    }
    currentlySpawnedZombies.emplace_back(zombie);
    RPGameController* night = RPGameController::Instance();
    int health = RaidZombieHealth(night ? night->NightsPassed() : 0);
    if (auto* h = zombie->GetComponent<ZombieHealth>()) {
        // Current and maximum health are set together, so the zombie starts at full health: 1
        // after no nights, 7 after seven.
        h->SetHealthPoints(health);
        h->SetMaxHealthPoints(health);
        // The handler holds a Ref rather than a bare pointer, because a zombie can outlive the
        // spawner that sent it.
        Ref<ZombieRaidSpawner> self(this);
        listening_.push_back({Ref<ZombieHealth>(h), Connect(h->OnZombieDeath, [self](GameObject* z) {
                                  if (ZombieRaidSpawner* s = self.Get()) s->RemoveZombie(z);
                              })});
    }
    if (auto* despawner = zombie->GetComponentInChildren<ZombieDespawnerController>(true)) despawner->SetEnabled(false);
    auto* controller = zombie->GetComponent<BaseZombieController>();
    // Stationary zombies get neither the added intelligence nor an experience giver.
    if (controller && !controller->IsStationary()) {
        controller->GainIntelligence();
        ExperienceGiver::AttachTo(zombie);
    }
    // A chance of 20 passes for draws 0 to 19. This comes last, so a champion is made from a
    // zombie whose raid health is already set.
    if (championChance > 0 && Random::Range(0, 100) < championChance)
        if (auto* champion = zombie->GetComponentInChildren<ChampionGenerator>(true)) champion->ChangeToChampion();
    return zombie;
}

void ZombieRaidSpawner::RemoveZombie(GameObject* zombie) {
    auto* health = zombie ? zombie->GetComponent<ZombieHealth>() : nullptr;
    std::erase_if(listening_, [health](const Listening& l) { return !l.health || l.health.Get() == health; });
    // The dead zombie is matched by pointer because its object may still exist when its death is
    // reported.
    std::erase_if(currentlySpawnedZombies, [zombie](const Ref<GameObject>& z) { return !z || z.Get() == zombie; });
    TryEndingRaid();
}

void ZombieRaidSpawner::TryEndingRaid() {
    // An empty list alone is not enough: with 3 of 5 sent and all 3 dead, the raid goes on.
    if (raiding_ && spawnedZombiesInRaid >= maxZombieAmount && currentlySpawnedZombies.empty()) EndRaid();
}

void ZombieRaidSpawner::EndRaid() {
    // Cleared before switching off, or OnDisable would take this for a raid called off and
    // announce the end a second time.
    raiding_ = false;
    Log::Info("{}: the raid is over", Name());
    OnRaidStateChanged(false);
    GetGameObject()->SetActive(false);
}

}  // namespace gn::game
