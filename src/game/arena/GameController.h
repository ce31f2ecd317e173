// The arena game: waves the player starts one at a time, regular ones of timed mini-waves
// alternating with boss waves, the score, and the lifetime statistics in the profile.
// Sits beside the zombie spawner, which reports every spawn and death back here.
#pragma once
#include "game/frame/Enumerations.h"
#include "game/zombies/ArenaGame.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "game/frame/SingleInstance.h"

namespace gn::game {

class PlayerDataUpdater;
class PlayerHealth;
class ZombieSpawnController;

class GameController : public Behaviour, public IArenaGame {
    GN_COMPONENT(GameController, Behaviour)
public:
    static void Fields(FieldList& f);
    static GameController* Instance() { return instance.Get(); }

    Event<> OnWaveStarted;
    Event<> OnWaveEnded;
    Event<int> OnPointsUpdated;

    int SlainBosses() const override { return slainBosses; }
    int RegularZombieHealthScalingFactor() const override { return regularZombieHealthScalingFactor; }
    int BossesHealthScalingFactor() const override { return bossessHealthScalingFactor; }
    GameObject* CurrentBoss() const override;
    GameObject* SpawnZombie() override;
    bool RandomPositionInArena(Vector3& place) override;
    int Points() const { return points; }
    bool WillFightBossNow() const { return willFightBossNow; }
    bool HasBeenWatchingAds() const { return hasBeenWatchingAds; }
    // Waves started and seconds played in this game, for the score report's summary.
    int WavesStarted() const { return wavesStarted_; }
    double SecondsPlayed() const;
    ZombieSpawnController* ZombieSpawnerController() const { return zombieSpawner.Get(); }
    // min(cap, base + bosses defeated).
    int ZombiesPerMiniWave() const;
    // A wave has been started and not yet ended.
    bool WaveRunning() const { return waveRunning_; }

    void StartNextWave();
    void AddPoints(int value) override;
    // Counts the game, kills what is left and saves the profile once, after the last
    // count; once per death.
    void HandleGameOver();
    // The player is dead and HandleGameOver has not yet run for this death.
    bool GameOverPending() const;
    void DestroyAllZombies();
    void GrantReward(AdRewards value);
    void ConsumeReward();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnValidate() override;

    int zombiesPerMiniWave = 3;
    int maxZombiesPerMiniWave = 8;
    int miniwavesPerWave = 3;
    float delayBetweenMiniWavesTime = 6.0f;
    bool willFightBossNow = false;
    int regularZombieHealthScalingFactor = 0;
    int bossessHealthScalingFactor = 0;
    int slainBosses = 0;
    int spawnedZombiesInThisWave = 0;
    int slainZombiesInThisWave = 0;
    int points = 0;
    bool allZombiesSpawned = false;
    bool hasBeenWatchingAds = false;
    AdRewards reward = AdRewards::ShopMoney;
    Ref<ZombieSpawnController> zombieSpawner;
    Ref<PlayerDataUpdater> playerDataUpdater;
    // Optional: the player's health is looked up in the scene when not set.
    Ref<PlayerHealth> playerHealth;

private:
    double startedAt_ = 0.0;
    Routine MiniWavesRoutine();
    void CheckWaveEnd();
    void EndWaveIfCleared();
    bool PlayerAlive() const;
    static inline SingleInstance<GameController> instance;
    EventConnection spawned_, removed_, rewarded_, startClicked_, playerDeath_, revived_;
    bool started_ = false;
    bool gameOverHandled_ = false;
    bool waveRunning_ = false;
    // For the log: waves started in this game, and the wave's kills when the game ended
    // (the clean-up kills the rest), -1 while it goes on.
    int wavesStarted_ = 0;
    int slainAtGameOver_ = -1;
};

}  // namespace gn::game
