/*
 * Supplies the arena with weighted random zombies and with bosses, and pays for their deaths. A
 * one-time setup builds the kind list, gives each kind its slice of the draw range and measures
 * the arena from its markers. A regular spawn draws a number within the range that slain bosses
 * have opened, turns it into a kind, finds a place and raises the health. A boss takes two steps,
 * rolled and shown on the puppet first, then spawned from the same data. Both sorts share one
 * tracking list, which a death shortens.
 */
#include "game/spawning/ZombieSpawnController.h"

#include "platform/core/Transform.h"
#include <algorithm>
#include <cmath>

#include "game/frame/GlobalVariables.h"
#include "game/spawning/SpawnedZombies.h"
#include "game/zombies/ArenaGame.h"
#include "game/zombies/BaseZombieController.h"
#include "game/zombies/BossController.h"
#include "game/zombies/BossHpController.h"
#include "game/zombies/BossPuppetScript.h"
#include "game/zombies/ChampionGenerator.h"
#include "game/zombies/ZombieHealth.h"
#include "game/zombies/ZombieKind.h"
#include "platform/Log.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace gn::game {

GN_REGISTER(ZombieSpawnController)

void ZombieSpawnController::Fields(FieldList& f) {
    // Settings only: arena bounds, draw totals, the next boss and the zombies alive are worked out
    // at run time.
    f.Add("borderTransforms", &ZombieSpawnController::borderTransforms)
        .Add("minimumDistanceToPlayer", &ZombieSpawnController::minimumDistanceToPlayer)
        .Add("zombiesList", &ZombieSpawnController::zombiesList)
        .Add("zombieKinds", &ZombieSpawnController::zombieKinds)
        .Add("bossZombie", &ZombieSpawnController::bossZombie)
        .Add("bossMinScale", &ZombieSpawnController::bossMinScale)
        .Add("bossMaxScale", &ZombieSpawnController::bossMaxScale)
        .Add("maxChampionSpawnChance", &ZombieSpawnController::maxChampionSpawnChance)
        .Add("championChancePerWave", &ZombieSpawnController::championChancePerWave)
        .Add("maxPlacementAttempts", &ZombieSpawnController::maxPlacementAttempts)
        .Add("bossPuppet", &ZombieSpawnController::bossPuppet)
        .Add("bossHpController", &ZombieSpawnController::bossHpController);
    f.Method("GenerateNextBoss", &ZombieSpawnController::GenerateNextBoss)
        .Method("ForceKillAllCurrentlySpawnedZombies", &ZombieSpawnController::ForceKillAllCurrentlySpawnedZombies);
}

void ZombieSpawnController::Awake() { Prepare(); }

void ZombieSpawnController::Start() { Prepare(); }

// Runs once, from whichever of Awake, Start, SpawnZombie or RandomPositionInArena comes first. The
// flag does more than save work: a second pass would empty currentlySpawnedZombies while zombies
// are still alive.
void ZombieSpawnController::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    // A named folder replaces the authored list altogether; without a name zombiesList stays as
    // authored.
    if (!zombieKinds.empty()) {
        zombiesList.clear();
        auto& prefabs = World::Current()->GetSystem<PrefabLibrary>();
        for (const ZombieKind::ArenaPlace& place : ZombieKind::ArenaList(zombieKinds)) {
            ZombieSpawnChance entry;
            entry.zombie.Reset(prefabs.Get(place.kind->PrefabName()));
            entry.spawnChance = place.kind->SpawnChance();
            entry.unlockedAfterBosses = place.unlockedAfterBosses;
            zombiesList.push_back(entry);
        }
    }
    // Each kind gets a closed slice of whole numbers as wide as its weight, laid end to end.
    // Weights 3, 1 and 2 give 0 to 2, 3 to 3 and 4 to 5, with a total of 6. A weight of 0 puts the
    // upper bound below the lower one, so no draw matches it.
    int total = 0;
    for (ZombieSpawnChance& entry : zombiesList) {
        entry.SetSpawnRangeLowerBound(total);
        entry.SetSpawnRangeUpperBound(total + entry.SpawnChance() - 1);
        total += entry.SpawnChance();
    }
    totalZombiePoints = total;
    currentlySpawnedZombies.clear();
    bool first = true;
    for (auto& marker : borderTransforms) {
        if (!marker) continue;
        Vector3 p = marker->Position();
        // The first marker present seeds both ends, because the zero defaults would stretch the
        // rectangle: markers at x 5 and 9 must give 5 to 9, not 0 to 9.
        if (first) {
            minXpos = maxXpos = p.x;
            minZpos = maxZpos = p.z;
            first = false;
        }
        minXpos = std::min(minXpos, p.x);
        maxXpos = std::max(maxXpos, p.x);
        minZpos = std::min(minZpos, p.z);
        maxZpos = std::max(maxZpos, p.z);
    }
}

void ZombieSpawnController::OnDestroy() { listening_.clear(); }

GameObject* ZombieSpawnController::PlayerObject() {
    if (!player_) player_.Reset(GameObject::FindWithTag(GlobalVariables::PlayerTag));
    return player_.Get();
}

BossPuppetScript* ZombieSpawnController::Puppet() {
    if (!bossPuppet) bossPuppet.Reset(BossPuppetScript::Instance());
    return bossPuppet.Get();
}

int ZombieSpawnController::UsableDrawRange(int slainBosses) const {
    // Once as many bosses are slain as the list has kinds, the full range is open.
    if (slainBosses >= static_cast<int>(zombiesList.size())) return totalZombiePoints;
    // The entries unlocked so far are a run from the start of the list: by default one
    // more per boss; kinds that arrive together share the number of bosses they need.
    int range = 0;
    for (size_t i = 0; i < zombiesList.size(); ++i) {
        int after = zombiesList[i].unlockedAfterBosses;
        // Stops at the first locked kind instead of skipping it, because the result is a cut-off:
        // counting a later kind would open draws that belong to the locked one. With weights 3, 1
        // and 2, default unlocking and one boss slain the range is 4, so draws 0 to 3 reach the
        // first two kinds.
        if ((after < 0 ? static_cast<int>(i) : after) > slainBosses) break;
        range += zombiesList[i].SpawnChance();
    }
    return range;
}

size_t ZombieSpawnController::KindForDraw(int r) const {
    for (size_t i = 0; i < zombiesList.size(); ++i)
        if (zombiesList[i].SpawnRangeLowerBound() <= r && r <= zombiesList[i].SpawnRangeUpperBound()) return i;
    return 0;
}

int ZombieSpawnController::ChampionChance(int slainBosses) const {
    // With the defaults the chance is 0, 10 and 20 for none, one and two bosses, then stays at the
    // cap of 25.
    return std::min(maxChampionSpawnChance, slainBosses * championChancePerWave);
}

Vector3 ZombieSpawnController::RandomPositionInArena() {
    Prepare();
    GameObject* target = PlayerObject();
    Vector3 playerPos = target ? target->GetTransform()->Position() : Vector3(0.0f);
    // A rectangle with no point far enough from the player would otherwise loop forever:
    // after the allowed draws the farthest one is taken.
    Vector3 best(0.0f);
    // Lower than a real distance can be, so the first rejected draw becomes the fallback.
    float bestDistance = -1.0f;
    int attempts = std::max(maxPlacementAttempts, 1);
    for (int i = 0; i < attempts; ++i) {
        Vector3 p(Random::Range(minXpos, maxXpos), 0.0f, Random::Range(minZpos, maxZpos));
        // Without a player the distance is infinite and the first draw is taken. With one, the
        // player's height counts too, since candidates lie at y 0.
        float d = target ? glm::length(p - playerPos) : INFINITY;
        if (d >= minimumDistanceToPlayer) return p;
        if (d > bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    if (!warnedPlacement_) {
        warnedPlacement_ = true;
        Log::Warn("{}: no spawn point {} from the player in {} tries; using the farthest ({:.1f})", Name(),
                  minimumDistanceToPlayer, attempts, bestDistance);
    }
    return best;
}

// A zombie without ZombieHealth is still listed, but it gets no death connection, so HandleDeath
// does not run for it.
void ZombieSpawnController::Track(GameObject* zombie) {
    auto* health = zombie->GetComponent<ZombieHealth>();
    currentlySpawnedZombies.emplace_back(zombie);
    if (!health) return;
    Ref<ZombieSpawnController> self(this);
    listening_.push_back({Ref<ZombieHealth>(health), Connect(health->OnZombieDeath, [self](GameObject* z) {
                              if (ZombieSpawnController* s = self.Get()) s->HandleDeath(z);
                          })});
}

GameObject* ZombieSpawnController::SpawnZombie() {
    Prepare();
    if (zombiesList.empty()) return nullptr;
    // Without an arena game this acts as if no boss had fallen: no extra health and no champions.
    IArenaGame* game = ArenaGame::current.Get();
    int slain = game ? game->SlainBosses() : 0;
    int r = Random::Range(0, UsableDrawRange(slain));
    GameObject* kind = zombiesList[KindForDraw(r)].Zombie();
    if (!kind) return nullptr;
    Vector3 place = RandomPositionInArena();
    GameObject* zombie = Instantiate(kind, place, Quat::identity);
    if (!zombie) return nullptr;
    Track(zombie);
    if (auto* health = zombie->GetComponent<ZombieHealth>()) {
        int factor = game ? game->RegularZombieHealthScalingFactor() : 0;
        health->SetHealthPoints(health->HealthPoints() + factor * slain);
    }
    // The roll is one of 0 to 99, so a chance of 10 wins on 0 to 9.
    int roll = Random::Range(0, 100);
    if (roll < ChampionChance(slain))
        // No generator on this kind: it simply is no champion.
        if (auto* champion = zombie->GetComponentInChildren<ChampionGenerator>(true)) champion->ChangeToChampion();
    OnZombieSpawned();
    return zombie;
}

// Keeps its result in nextBossData until SpawnBossZombie reads it, so this has to be called first.
// Calling it again replaces the data and redresses the puppet to match.
void ZombieSpawnController::GenerateNextBoss() {
    IArenaGame* game = ArenaGame::current.Get();
    int slain = game ? game->SlainBosses() : 0;
    int f = game ? game->BossesHealthScalingFactor() : 0;
    nextBossData.scale = Random::Range(bossMinScale, bossMaxScale);
    nextBossData.bodyType = static_cast<ZombieModel>(Random::Range(0, EnumCount<ZombieModel>()));
    // With a factor of 10 and two bosses slain this is 50.
    nextBossData.maxHp = 30 + f * slain;
    if (BossPuppetScript* puppet = Puppet()) {
        puppet->SetUpPuppetAppearance(nextBossData.BodyType(), nextBossData.Scale());
        puppet->GetGameObject()->SetActive(true);
    }
}

GameObject* ZombieSpawnController::SpawnBossZombie() {
    GameObject* tmpl = bossZombie.Get();
    if (!tmpl) return nullptr;
    BossPuppetScript* puppet = Puppet();
    if (puppet) puppet->BeginBossSpawnSequence();
    Transform* landing = puppet ? puppet->BossSpawnPosition() : nullptr;
    // Without a puppet or a landing place the boss appears at the spawner itself, unrotated.
    Vector3 pos = landing ? landing->Position() : GetTransform()->Position();
    Quaternion rot = landing ? landing->Rotation() : Quat::identity;
    GameObject* boss = Instantiate(tmpl, pos, rot);
    if (!boss) return nullptr;
    if (auto* controller = boss->GetComponent<BossController>()) controller->SetupBoss(nextBossData);
    // The boss is handed back inactive; this class does not switch it on.
    boss->SetActive(false);
    bossGO.Reset(boss);
    // Sharing the regular tracking means a boss's death pays points and raises OnZombieRemoved,
    // although OnZombieSpawned is not raised for it.
    Track(boss);
    IArenaGame* game = ArenaGame::current.Get();
    if (auto* health = boss->GetComponent<ZombieHealth>()) {
        int extra = game ? game->BossesHealthScalingFactor() * game->SlainBosses() : 0;
        health->SetHealthPoints(health->HealthPoints() + extra);
    }
    if (!bossHpController) bossHpController.Reset(FindObjectOfType<BossHpController>(true));
    if (BossHpController* bar = bossHpController.Get()) bar->SetBoss(boss);
    return boss;
}

void ZombieSpawnController::HandleDeath(GameObject* zombie) {
    auto* controller = zombie ? zombie->GetComponent<BaseZombieController>() : nullptr;
    if (IArenaGame* game = ArenaGame::current.Get()) game->AddPoints(controller ? controller->ZombiePoints() : 0);
    // Forgotten before OnZombieRemoved is raised, so listeners see a list that no longer holds
    // this zombie.
    ForgetSpawnedZombie(listening_, currentlySpawnedZombies, zombie);
    OnZombieRemoved();
}

void ZombieSpawnController::ForceKillAllCurrentlySpawnedZombies() {
    // A copy, because a death during the loop reaches HandleDeath, which erases from
    // currentlySpawnedZombies.
    std::vector<Ref<GameObject>> copy = currentlySpawnedZombies;
    Log::Info("clearing away {} zombies still on their feet", copy.size());
    for (auto& z : copy) {
        GameObject* zombie = z.Get();
        if (!zombie) continue;
        // Zeroed before the damage, since HandleDeath reads the points when the zombie dies and
        // would otherwise pay for the clearing.
        if (auto* controller = zombie->GetComponent<BaseZombieController>()) controller->SetZombiePoints(0);
        if (auto* health = zombie->GetComponent<ZombieHealth>()) health->ProcessDamage(health->HealthPoints());
    }
}

}  // namespace gn::game
