/*
 * Plays the real arena scene in simulated time, with no hand-built parts. One test lets spawned
 * zombies reach the player and then shoots them all, following points and corpses to the end; the
 * other follows the boss from its puppet through the entry to its death. Both wait with bounded
 * steps, so something that never happens fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/arena/GameController.h"
#include "game/frame/GlobalVariables.h"
#include "game/combat/GunController.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/spawning/ZombieSpawnController.h"
#include "game/zombies/BaseZombieController.h"
#include "game/zombies/BossHpController.h"
#include "game/zombies/BossPuppetScript.h"
#include "game/zombies/ZombieGameLinks.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// Links and mode are global and are set before loading, so the scene starts as an arena whatever
// ran earlier. The few steps afterwards let its objects start up before a test asks for them.
struct ArenaScene {
    // At 0.02 seconds a step, 50 steps make one second; the limits written below as 50 * 30
    // therefore mean 30 seconds.
    HeadlessWorld w{0.02f};
    ArenaScene() {
        ZombieGameLinks::Reset();
        GlobalVariables::GameMode = GameMode::Arena;
        w.LoadScene("Main");
        w.Step(3);
    }
    ZombieSpawnController* Spawner() { return GameController::Instance()->ZombieSpawnerController(); }
};

TEST(ArenaScene, ZombiesRiseAtTheEdgesBiteAStandingPlayerAndDieToTheMinigun) {
    ArenaScene s;
    Player* player = Player::Instance();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(GameController::Instance(), nullptr);
    PlayerHealth* health = player->GetPlayerHealth();
    // Hearts enough to outlast ten bites: this is about the zombies, not the player's end.
    health->SetMaxHealthPoints(20);
    health->SetHealthPoints(20);
    const int hearts = health->HealthPoints();
    ZombieSpawnController* spawner = s.Spawner();
    // References rather than raw pointers, because the zombies are destroyed during the test and a
    // reference then turns false. The last check relies on exactly that.
    std::vector<Ref<GameObject>> zombies;
    int points = 0;
    for (int i = 0; i < 10; ++i) {
        GameObject* z = spawner->SpawnZombie();
        ASSERT_NE(z, nullptr);
        // Added up at the spawn, while every zombie still exists, for comparison with the score at
        // the end.
        points += z->GetComponent<BaseZombieController>()->ZombiePoints();
        EXPECT_GE(glm::length(z->GetTransform()->Position() - player->GetTransform()->Position()), 16.0f);
        zombies.emplace_back(z);
    }
    ASSERT_TRUE(s.w.StepUntil([&] { return health->HealthPoints() < hearts; }, 50 * 30)) << "nobody bit the player";

    // The player turns to the nearest living zombie and holds the trigger.
    auto nearest = [&]() -> GameObject* {
        // Gives the closest zombie that still exists and lives, or null when none is left, which
        // is what ends the shooting below.
        GameObject* best = nullptr;
        float bestDistance = 1e9f;
        for (auto& z : zombies) {
            // A corpse stays in the scene for a while, so existing is not enough; without the
            // second test the player would go on shooting at the dead.
            if (!z || !z->GetComponent<ZombieHealth>()->IsAlive()) continue;
            float d = glm::length(z->GetTransform()->Position() - player->GetTransform()->Position());
            if (d < bestDistance) bestDistance = d, best = z.Get();
        }
        return best;
    };
    bool allDead = s.w.StepUntil(
        [&] {
            // The condition does the playing: it runs as the world steps, aims anew, pulls the
            // trigger and reports success only when no target remains.
            GameObject* target = nearest();
            if (!target) return true;
            Vector3 at = target->GetTransform()->Position();
            // Aiming at the player's own height turns the player without tilting it up or down.
            at.y = player->GetTransform()->Position().y;
            player->GetTransform()->LookAt(at);
            player->TryShooting();
            return false;
        },
        50 * 30);
    EXPECT_TRUE(allDead);
    EXPECT_TRUE(health->IsAlive());
    EXPECT_TRUE(spawner->CurrentlySpawnedZombies().empty());
    EXPECT_EQ(GameController::Instance()->Points(), points) << "each zombie's points, paid once";
    // Corpses lie, sink and are gone.
    EXPECT_TRUE(s.w.StepUntil([&] { return std::none_of(zombies.begin(), zombies.end(), [](auto& z) { return bool(z); }); },
                              50 * 25));
}

// The checks follow the entry in time, so the waits add up: camera on after 2 seconds, boss
// swapped in within 4 more, camera off 2.5 seconds later and the bar in place after another half.
TEST(ArenaScene, TheBossWaitsAsThePuppetAndEntersWithItsCameraAndBar) {
    ArenaScene s;
    BossPuppetScript* puppet = BossPuppetScript::Instance();
    ASSERT_NE(puppet, nullptr);
    EXPECT_TRUE(puppet->IsShown()) << "dressed as the first boss";
    Camera* bossCamera = puppet->bossCamera.Get();
    ASSERT_NE(bossCamera, nullptr);
    BossHpController* bar = FindObjectOfType<BossHpController>();
    ASSERT_NE(bar, nullptr);
    auto* rect = bar->GetComponent<RectTransform>();
    EXPECT_GT(rect->anchoredPosition.y, 0.0f) << "waiting above the screen";
    // The boss is returned at once but is not yet relied on as active; the test waits for that
    // further down.
    GameObject* boss = s.Spawner()->SpawnBossZombie();
    ASSERT_NE(boss, nullptr);
    s.w.StepSeconds(2.0f);
    EXPECT_TRUE(bossCamera->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(s.w.StepUntil([&] { return boss->ActiveSelf(); }, 50 * 4)) << "swapped in by the entry animation";
    EXPECT_FALSE(puppet->IsShown());
    // The boss must appear where the puppet stood, or the swap would be seen as a jump.
    EXPECT_LT(glm::length(boss->GetTransform()->Position() - puppet->BossSpawnPosition()->Position()), 0.1f);
    s.w.StepSeconds(2.5f);
    EXPECT_FALSE(bossCamera->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(bar->IsShown());
    EXPECT_FLOAT_EQ(bar->BarValue(), 1.0f);
    EXPECT_EQ(boss->GetComponent<ZombieHealth>()->HealthPoints(), 30);
    s.w.StepSeconds(0.5f);
    EXPECT_LT(rect->anchoredPosition.y, 0.0f) << "slid in";
    // Far more than the boss's 30 points, so a single hit is sure to kill.
    boss->GetComponent<ZombieHealth>()->ProcessDamage(1000);
    s.w.StepSeconds(1.0f);
    EXPECT_GT(rect->anchoredPosition.y, 0.0f) << "slid out when the boss died";
}

}  // namespace
}  // namespace gn::game
