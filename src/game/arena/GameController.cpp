/*
 * Drives the arena as a cycle of waves held together by two counters and a flag. The hub's start
 * click leads to StartNextWave, which releases a boss or starts the mini-wave routine. The
 * spawner's events raise the spawned and slain counts, and EndWaveIfCleared closes the wave once
 * they match and allZombiesSpawned is set. It then switches between regular and boss and raises
 * OnWaveEnded, which brings the start button back. The player's death goes through HandleGameOver,
 * which forces the running wave to its end before the profile is saved.
 */
#include "game/arena/GameController.h"

#include <algorithm>

#include "game/arena/ArenaServices.h"
#include "game/arena/CanvasController.h"
#include "game/arena/GameOverScreenController.h"
#include "game/frame/PlayerData.h"
#include "game/frame/PlayerDataUpdater.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/spawning/ZombieSpawnController.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/Log.h"
#include "platform/core/EnumTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace gn::game {

GN_REGISTER(GameController)

void GameController::Fields(FieldList& f) {
    // zombieSpawner is not in this list, because Awake takes it from the same object. The per-wave
    // counters and the points are not registered either.
    f.Add("zombiesPerMiniWave", &GameController::zombiesPerMiniWave)
        .Add("maxZombiesPerMiniWave", &GameController::maxZombiesPerMiniWave)
        .Add("miniwavesPerWave", &GameController::miniwavesPerWave)
        .Add("delayBetweenMiniWavesTime", &GameController::delayBetweenMiniWavesTime)
        .Add("willFightBossNow", &GameController::willFightBossNow)
        .Add("allZombiesSpawned", &GameController::allZombiesSpawned)
        .Add("regularZombieHealthScalingFactor", &GameController::regularZombieHealthScalingFactor)
        .Add("bossessHealthScalingFactor", &GameController::bossessHealthScalingFactor)
        .Add("slainBosses", &GameController::slainBosses)
        .Add("playerDataUpdater", &GameController::playerDataUpdater)
        .Add("playerHealth", &GameController::playerHealth);
}

// With no mini-waves the loop in MiniWavesRoutine would not run, allZombiesSpawned would stay
// false and a regular wave could not end by itself.
void GameController::OnValidate() {
    if (miniwavesPerWave < 1) throw ValidationFailure("miniwavesPerWave must be at least 1");
    if (zombiesPerMiniWave < 1) throw ValidationFailure("zombiesPerMiniWave must be at least 1");
    if (maxZombiesPerMiniWave < 1) throw ValidationFailure("maxZombiesPerMiniWave must be at least 1");
    if (delayBetweenMiniWavesTime < 0) throw ValidationFailure("delayBetweenMiniWavesTime must not be negative");
}

void GameController::Awake() {
    if (!instance.ClaimOrDestroyObject(this)) return;
    ArenaGame::current.Install(this);
    zombieSpawner.Reset(GetComponent<ZombieSpawnController>());
    // An updater set in the scene wins; the one on this object is only the fallback.
    if (!playerDataUpdater) playerDataUpdater.Reset(GetComponent<PlayerDataUpdater>());
}

void GameController::OnEnable() {
    if (instance.Get() != this) return;
    // The two counts that decide the end of a wave come from these events, so zombies that others
    // ask for through SpawnZombie take part as well.
    if (ZombieSpawnController* spawner = zombieSpawner.Get()) {
        spawned_ = Connect(spawner->OnZombieSpawned, [this] { ++spawnedZombiesInThisWave; });
        removed_ = Connect(spawner->OnZombieRemoved, [this] { CheckWaveEnd(); });
    }
    rewarded_ = Connect(ArenaServices::OnRewardedButtonClicked, [this](AdRewards r) { GrantReward(r); });
    // Back from a disable: the start button is heard again.
    if (started_)
        if (CanvasController* hub = CanvasController::Instance())
            startClicked_ = Connect(hub->OnWavesStartClicked, [this] { StartNextWave(); });
}

// The death and health connections are left alone here and cut in OnDestroy, so a disabled
// controller still handles the player's death.
void GameController::OnDisable() {
    spawned_.Disconnect();
    removed_.Disconnect();
    rewarded_.Disconnect();
    startClicked_.Disconnect();
}

void GameController::Start() {
    if (instance.Get() != this) return;
    // On the first enable this was still false, so the start button is connected below. Later
    // enables find it true and reconnect in OnEnable.
    started_ = true;
    if (CanvasController* hub = CanvasController::Instance())
        startClicked_ = Connect(hub->OnWavesStartClicked, [this] { StartNextWave(); });
    // The first boss waits in the arena from the start.
    if (ZombieSpawnController* spawner = zombieSpawner.Get()) spawner->GenerateNextBoss();
    // Tries the scene's reference, then the player, then a search. If all fail, PlayerAlive
    // answers true and no game over is triggered from here.
    if (!playerHealth) {
        if (Player* p = Player::Instance()) playerHealth.Reset(p->GetPlayerHealth());
        if (!playerHealth) playerHealth.Reset(FindObjectOfType<PlayerHealth>());
    }
    if (PlayerHealth* health = playerHealth.Get()) {
        playerDeath_ = Connect(health->OnPlayerDeath, [this] { HandleGameOver(); });
        // Alive again (a continue): the next death is a game over of its own.
        revived_ = Connect(health->OnHealthChanged, [this] {
            if (PlayerAlive()) gameOverHandled_ = false;
        });
    }
    hasBeenWatchingAds = false;
    startedAt_ = Time::time;
}

double GameController::SecondsPlayed() const { return Time::time - startedAt_; }

void GameController::OnDestroy() {
    playerDeath_.Disconnect();
    revived_.Disconnect();
    instance.Release(this);
    ArenaGame::current.Uninstall(this);
}

GameObject* GameController::SpawnZombie() {
    ZombieSpawnController* spawner = zombieSpawner.Get();
    return spawner ? spawner->SpawnZombie() : nullptr;
}

// Leaves place untouched when it returns false, so the caller must check the result before using
// it.
bool GameController::RandomPositionInArena(Vector3& place) {
    ZombieSpawnController* spawner = zombieSpawner.Get();
    if (!spawner) return false;
    place = spawner->RandomPositionInArena();
    return true;
}

GameObject* GameController::CurrentBoss() const {
    ZombieSpawnController* spawner = zombieSpawner.Get();
    return spawner ? spawner->BossGO() : nullptr;
}

// With the defaults of 3 and a cap of 8, no slain boss gives 3 zombies, two give 5, five give 8,
// and a sixth still gives 8.
int GameController::ZombiesPerMiniWave() const {
    return std::min(maxZombiesPerMiniWave, zombiesPerMiniWave + slainBosses);
}

void GameController::StartNextWave() {
    waveRunning_ = true;
    ++wavesStarted_;
    // Raised before the counters are cleared, so handlers still read the last wave's numbers, and
    // anything they spawned here would be wiped from the count.
    OnWaveStarted();
    spawnedZombiesInThisWave = 0;
    slainZombiesInThisWave = 0;
    slainAtGameOver_ = -1;
    // The boss is counted by hand, taking spawned from 0 to 1, so its removal brings slain to 1
    // and the two match. No routine is started for this kind of wave.
    if (willFightBossNow) {
        Log::Info("wave {} started: boss, 1 mini-wave, 1 zombie", wavesStarted_);
        // The regular wave before left allZombiesSpawned set.
        ++spawnedZombiesInThisWave;
        if (ZombieSpawnController* spawner = zombieSpawner.Get()) {
            // Used for the log alone; its MaxHp is printed when the spawned object has no
            // ZombieHealth.
            BossData look = spawner->NextBossData();
            GameObject* boss = spawner->SpawnBossZombie();
            auto* health = boss ? boss->GetComponent<ZombieHealth>() : nullptr;
            // The health it walks out with, scaling included.
            Log::Info("boss {} enters: {} body, {} health, size {:.2f}", slainBosses + 1, EnumName(look.BodyType()),
                      health ? health->HealthPoints() : look.MaxHp(), look.Scale());
        }
        return;
    }
    Log::Info("wave {} started: regular, {} mini-waves, {} zombies", wavesStarted_, miniwavesPerWave,
              miniwavesPerWave * ZombiesPerMiniWave());
    // Must be false before the first release. Otherwise killing the first 3 zombies would make 3
    // equal 3 and end the wave with two mini-waves still to come.
    allZombiesSpawned = false;
    StartRoutine(MiniWavesRoutine());
}

Routine GameController::MiniWavesRoutine() {
    for (int i = 0; i < miniwavesPerWave; ++i) {
        // Worked out afresh for each mini-wave from the current slainBosses. Zombies still alive
        // from the one before do not hold the next back; only the delay does.
        int count = ZombiesPerMiniWave();
        if (ZombieSpawnController* spawner = zombieSpawner.Get())
            for (int k = 0; k < count; ++k) spawner->SpawnZombie();
        // Marked after the last release whatever the count: familiars a zombie calls in
        // are counted as spawned too and must not keep the wave open forever.
        if (i == miniwavesPerWave - 1) {
            allZombiesSpawned = true;
            // Every zombie may already be gone (or none could be made).
            EndWaveIfCleared();
        }
        // Also waits after the last mini-wave, where nothing is left to do and the routine simply
        // ends.
        co_await WaitSeconds{delayBetweenMiniWavesTime};
    }
}

// A missing health object counts as alive, so waves are then recorded as cleared.
bool GameController::PlayerAlive() const {
    PlayerHealth* health = playerHealth.Get();
    return !health || health->IsAlive();
}

void GameController::CheckWaveEnd() {
    // Counted before the comparison in EndWaveIfCleared, or the last zombie's death would leave
    // the counts one apart. The profile's kill total rises on every reported removal, even with no
    // wave running.
    ++slainZombiesInThisWave;
    if (PlayerDataUpdater* u = playerDataUpdater.Get()) u->UpdateArenaZombiesKilled();
    EndWaveIfCleared();
}

void GameController::EndWaveIfCleared() {
    // Several paths arrive here: each removal, the end of the last release and the game over.
    // Without this guard a second arrival would raise OnWaveEnded again and flip willFightBossNow
    // back, repeating the same kind of wave.
    if (!waveRunning_) return;
    if (spawnedZombiesInThisWave != slainZombiesInThisWave || !allZombiesSpawned) return;
    // A wave ended by the game-over clean-up was lost, not cleared.
    bool cleared = PlayerAlive();
    // Taken before willFightBossNow is flipped, so the log names the wave that ended and not the
    // next.
    const char* kind = willFightBossNow ? "boss" : "regular";
    if (willFightBossNow) {
        // A new boss is prepared even when the fight was lost, but slainBosses rises only for a
        // win. During this call SlainBosses still returns the old count.
        if (ZombieSpawnController* spawner = zombieSpawner.Get()) spawner->GenerateNextBoss();
        if (cleared) {
            ++slainBosses;
            Log::Info("boss {} slain", slainBosses);
        }
    }
    // Both flags change before OnWaveEnded, so its handlers see no running wave and can read the
    // kind of the next one.
    willFightBossNow = !willFightBossNow;
    waveRunning_ = false;
    if (cleared)
        Log::Info("wave {} cleared: {}, {} zombies", wavesStarted_, kind, slainZombiesInThisWave);
    else
        Log::Info("wave {} lost: {}, {} of {} zombies slain before the game ended", wavesStarted_, kind,
                  slainAtGameOver_ >= 0 ? slainAtGameOver_ : slainZombiesInThisWave, spawnedZombiesInThisWave);
    OnWaveEnded();
    if (cleared)
        if (PlayerDataUpdater* u = playerDataUpdater.Get()) u->UpdateArenaWavesCleared();
}

void GameController::AddPoints(int value) {
    points = AddSaturating(points, value);
    // Listeners receive the new total, not the amount just added.
    OnPointsUpdated(points);
}

// True in the gap between the death and its handling. Another listener that hears of the death
// first can see that the game is not yet counted and call HandleGameOver itself.
bool GameController::GameOverPending() const {
    PlayerHealth* health = playerHealth.Get();
    return playerDeath_.Connected() && health && !health->IsAlive() && !gameOverHandled_;
}

void GameController::HandleGameOver() {
    // The game-over window may have run this already for the same death.
    if (gameOverHandled_) return;
    // Set before the clean-up, since the kills and OnWaveEnded run other handlers, and a call back
    // into this method must not count the game twice.
    gameOverHandled_ = true;
    // Stops the mini-waves, so no more zombies are released after the clean-up. The routine can
    // then no longer set allZombiesSpawned, which is why it is set here; otherwise a wave cut
    // short would stay open.
    StopAllRoutines();
    allZombiesSpawned = true;
    PlayerDataUpdater* u = playerDataUpdater.Get();
    if (u) {
        u->UpdateArenaHighscore(points);
        u->UpdateArenaGamesPlayed();
    }
    // Kept before the clean-up raises the count. With 6 spawned and 4 slain at the death, the log
    // reads 4 of 6 and not 6 of 6.
    slainAtGameOver_ = slainZombiesInThisWave;
    DestroyAllZombies();
    // Dying between two mini-waves with the yard empty: no last death ends the wave.
    EndWaveIfCleared();
    // Saved after the last count, so the file holds the whole game.
    if (u) u->SaveData();
    if (PlayerData* p = PlayerData::Instance())
        Log::Info("game over: {} points, {} bosses, wave {}; saved: {} games, {} waves cleared, {} highscore, {} kills",
                  points, slainBosses, wavesStarted_, p->ArenaGamesPlayed(), p->ArenaWavesCleared(),
                  p->ArenaHighscore(), p->ArenaZombiesKilled());
    else
        Log::Info("game over: {} points, {} bosses, wave {}; no profile to save", points, slainBosses, wavesStarted_);
}

void GameController::DestroyAllZombies() {
    if (ZombieSpawnController* spawner = zombieSpawner.Get()) spawner->ForceKillAllCurrentlySpawnedZombies();
}

// Only remembers which reward was chosen; nothing is given until ConsumeReward is called.
void GameController::GrantReward(AdRewards value) {
    hasBeenWatchingAds = true;
    reward = value;
}

void GameController::ConsumeReward() {
    CanvasController* hub = CanvasController::Instance();
    if (reward == AdRewards::ShopMoney) {
        // Going through the hub also finds a shop whose window has not been opened yet; without a
        // hub only an installed shop can be reached.
        if (IArenaShop* shop = hub ? hub->ShopController() : ArenaServices::shop.Get()) shop->EnableRewardClaim();
    } else if (reward == AdRewards::Respawn) {
        // The continue after death is paid for by the video watched to the end, and only
        // while the game-over window is there to be continued from.
        GameObject* window = hub ? hub->gameOverWindow.Get() : nullptr;
        // ActiveInHierarchy makes sure the window is really up, so a reward that arrives after it
        // has closed does nothing.
        if (window && window->ActiveInHierarchy())
            if (auto* over = window->GetComponent<GameOverScreenController>()) over->ContinueForAd();
    }
}

}  // namespace gn::game
