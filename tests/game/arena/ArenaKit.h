// A small arena built in code: the player with real health, the HUD hub with its three
// buttons and counters, and the wave controller beside a spawner of weak zombies.
#pragma once
#include <memory>

#include "game/arena/AnimatedPointsCounter.h"
#include "game/arena/CanvasController.h"
#include "game/arena/GameController.h"
#include "game/arena/GameOverScreenController.h"
#include "game/arena/PauseWindowController.h"
#include "game/frame/PlayerData.h"
#include "game/frame/PlayerDataUpdater.h"
#include "game/player/PlayerHealth.h"
#include "game/spawning/ZombieSpawnController.h"
#include "../zombies/ZombieTestKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gn::game::test {

// These values are copied onto the GameController before its object is switched on. A regular wave
// holds min(zombiesPerMiniWave + slainBosses, maxZombiesPerMiniWave) zombies in each of its
// mini-waves, so the defaults give 3 x 4 = 12 with no boss slain and stop growing at 6 x 4 = 24
// from the third boss on.
struct ArenaSetup {
    int zombiesPerMiniWave = 3;
    int maxZombiesPerMiniWave = 6;
    int miniwavesPerWave = 4;
    float delay = 2.0f;
    // Starting above zero gives a test the larger waves of a later game without fighting the
    // bosses first.
    int slainBosses = 0;
};

// The members are borrowed pointers into the world passed to the constructor. They dangle once
// that world or the object behind them is gone, so a kit is declared after its world and a test
// that destroys an object should hold a Ref to it.
struct ArenaKit {
    PlayerStandIn links;
    GameController* game = nullptr;
    ZombieSpawnController* spawner = nullptr;
    CanvasController* hub = nullptr;
    PlayerHealth* health = nullptr;
    Button* startButton = nullptr;
    Button* shopButton = nullptr;
    Button* pauseButton = nullptr;
    Text* points = nullptr;
    Text* bosses = nullptr;
    AnimatedPointsCounter* counter = nullptr;
    GameObject* gameOverWindow = nullptr;
    GameObject* pauseWindow = nullptr;
    GameOverScreenController* gameOver = nullptr;
    PauseWindowController* pause = nullptr;
    Text* totalPoints = nullptr;
    Text* bossesSummary = nullptr;
    Text* keys = nullptr;

    static Button* MakeButton(HeadlessWorld& w, const char* name, GameObject* parent) {
        GameObject* g = w.Create(name, parent);
        return g->AddComponent<Button>();
    }

    // Builds in dependency order: profile and random seed, player, canvas, then the game
    // controller. The player, canvas and controller objects are each inactive while components are
    // added and fields filled, and switched on last, so start-up code finds its links and numbers
    // complete. A field set after the activation could come too late for whatever reads it there.
    ArenaKit(HeadlessWorld& w, const ArenaSetup& s = {}) {
        // A new profile for each kit keeps kills, games and highscore from leaking between tests
        // that share the process.
        PlayerData::SetInstance(std::make_unique<PlayerData>());
        Random::InitState(7);
        GameObject* player = MakePlayer(w, {0, 0, 0});
        player->SetActive(false);
        health = player->AddComponent<PlayerHealth>();
        health->maxHealthPoints = 3;
        player->SetActive(true);

        GameObject* canvas = w.Create("Canvas");
        canvas->SetActive(false);
        hub = canvas->AddComponent<CanvasController>();
        startButton = MakeButton(w, "StartWave", canvas);
        shopButton = MakeButton(w, "Shop", canvas);
        pauseButton = MakeButton(w, "Pause", canvas);
        GameObject* score = w.Create("Score", canvas);
        points = score->AddComponent<Text>();
        counter = score->AddComponent<AnimatedPointsCounter>();
        counter->counter = Ref<Text>(points);
        // The shown score climbs by at most 5 a step: 12 points appear as 5, 10, 12.
        counter->counterStep = 5;
        GameObject* bossesRow = w.Create("BossesRow", canvas);
        bosses = w.Create("Bosses", bossesRow)->AddComponent<Text>();
        // The dash stands until a count is written, which keeps an untouched label distinct from
        // one that shows 0.
        bosses->SetText("-");
        gameOverWindow = w.Create("GameOverWindow", canvas);
        // Switched off before its controller is added, and left off: it opens only when a game
        // ends. The pause window below follows the same order.
        gameOverWindow->SetActive(false);
        gameOver = gameOverWindow->AddComponent<GameOverScreenController>();
        // Going through the addresses of the three members lets one loop fill them. Each text gets
        // a hidden row of its own as parent, so a row can be revealed without the others.
        for (Text** t : {&totalPoints, &bossesSummary, &keys}) {
            GameObject* row = w.Create("Row", gameOverWindow);
            row->SetActive(false);
            *t = w.Create("Value", row)->AddComponent<Text>();
        }
        keys->SetText("-");
        gameOver->totalPointsCounter = Ref<Text>(totalPoints);
        gameOver->slainBossesCounter = Ref<Text>(bossesSummary);
        gameOver->collectedKeysCounter = Ref<Text>(keys);
        gameOver->watchAdToContinue = Ref<Button>(MakeButton(w, "Continue", gameOverWindow));
        gameOver->giveUp = Ref<Button>(MakeButton(w, "GiveUp", gameOverWindow));
        pauseWindow = w.Create("PauseWindow", canvas);
        pauseWindow->SetActive(false);
        pause = pauseWindow->AddComponent<PauseWindowController>();
        pause->continueButton = Ref<Button>(MakeButton(w, "Continue", pauseWindow));
        pause->saveExitButton = Ref<Button>(MakeButton(w, "SaveExit", pauseWindow));
        hub->startWaveButton = Ref<Button>(startButton);
        hub->openShopButton = Ref<Button>(shopButton);
        hub->openPauseButton = Ref<Button>(pauseButton);
        hub->pointsCounter = Ref<Text>(points);
        hub->slainBossesCounter = Ref<Text>(bosses);
        hub->gameOverWindow = Ref<GameObject>(gameOverWindow);
        hub->pauseWindow = Ref<GameObject>(pauseWindow);
        // The hub comes alive here, fully wired and before the game controller's object even
        // exists. Moving the controller's activation above this line would start the game without
        // a live hub.
        canvas->SetActive(true);

        GameObject* g = w.Create("GameController");
        g->SetActive(false);
        spawner = g->AddComponent<ZombieSpawnController>();
        // Two opposite corners are enough to mark out a square of 40 by 40 units centred on the
        // player at the origin.
        for (Vector3 p : {Vector3(-20, 0, -20), Vector3(20, 0, 20)}) {
            GameObject* m = w.Create("Border");
            m->GetTransform()->SetPosition(p);
            spawner->borderTransforms.emplace_back(m->GetTransform());
        }
        // With a single entry in the list, the regular zombies are all copies of this one
        // template, whatever the random draw.
        ZombieSpawnChance entry;
        entry.zombie = Ref<GameObject>(MakeZombieTemplate(w, "Walker", {.stationary = true}));
        entry.spawnChance = 1;
        spawner->zombiesList.push_back(entry);
        spawner->bossZombie = Ref<GameObject>(MakeZombieTemplate(w, "Boss", {.points = 50, .stationary = true}));
        spawner->minimumDistanceToPlayer = 5.0f;
        auto* updater = g->AddComponent<PlayerDataUpdater>();
        game = g->AddComponent<GameController>();
        game->zombiesPerMiniWave = s.zombiesPerMiniWave;
        game->maxZombiesPerMiniWave = s.maxZombiesPerMiniWave;
        game->miniwavesPerWave = s.miniwavesPerWave;
        game->delayBetweenMiniWavesTime = s.delay;
        game->slainBosses = s.slainBosses;
        game->playerDataUpdater = Ref<PlayerDataUpdater>(updater);
        g->SetActive(true);
        // Two frames pass before the constructor returns, so tests press buttons in a scene that
        // has already started up.
        w.Step(2);
    }

    // Counts only handles that still lead to an object: a list of three with one zombie already
    // destroyed gives 2.
    int Alive() const {
        int n = 0;
        for (auto& z : spawner->CurrentlySpawnedZombies()) n += z ? 1 : 0;
        return n;
    }
    // Deals each zombie exactly its remaining health, so a boss falls in one blow like a walker.
    // Deaths are handled inside ProcessDamage and may change the spawner's list, hence the loop
    // over a copy. Handles that have gone empty are skipped. Mini-waves still to come are
    // untouched, so the wave ends here only if all of them have been released.
    void KillAll() {
        auto copy = spawner->CurrentlySpawnedZombies();
        for (auto& z : copy)
            if (GameObject* o = z.Get())
                if (auto* h = o->GetComponent<ZombieHealth>()) h->ProcessDamage(h->HealthPoints());
    }
};

}  // namespace gn::game::test
