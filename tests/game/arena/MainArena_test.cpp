// The arena as authored in "Main": the HUD hub, the waves and the windows work together.
#include <gtest/gtest.h>

#include "game/arena/CanvasController.h"
#include "game/arena/FadeInOutController.h"
#include "game/arena/GameController.h"
#include "game/arena/GameOverScreenController.h"
#include "game/frame/PlayerData.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/spawning/ZombieSpawnController.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

TEST(MainArena, AWaveFromTheButtonToGameOverAndBackToTheMenu) {
    PlayerData::SetInstance(std::make_unique<PlayerData>());
    HeadlessWorld w;
    Random::InitState(1);
    w.LoadScene("Main");
    w.Step(5);
    CanvasController* hub = CanvasController::Instance();
    GameController* game = GameController::Instance();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(game, nullptr);
    Button* start = hub->startWaveButton.Get();
    ASSERT_NE(start, nullptr);
    start->Press();
    EXPECT_EQ(game->spawnedZombiesInThisWave, game->ZombiesPerMiniWave());
    EXPECT_FALSE(hub->openShopButton->GetGameObject()->ActiveSelf());
    w.StepSeconds(game->delayBetweenMiniWavesTime + 0.1f);
    EXPECT_EQ(game->spawnedZombiesInThisWave, 2 * game->ZombiesPerMiniWave());
    game->AddPoints(40);
    w.StepSeconds(1.0f);
    EXPECT_EQ(hub->pointsCounter->GetText(), std::to_string(game->Points()));
    Player::Instance()->GetPlayerHealth()->ForceKillPlayer();
    EXPECT_FALSE(game->WaveRunning());
    EXPECT_EQ(PlayerData::Instance()->ArenaGamesPlayed(), 1);
    GameObject* window = hub->gameOverWindow.Get();
    ASSERT_TRUE(window && window->ActiveInHierarchy());
    EXPECT_TRUE(hub->FadeInOut() && hub->FadeInOut()->GetGameObject()->ActiveSelf()) << "the screen is covered";
    Button* giveUp = window->GetTransform()->Find("Panel/Buttons/GiveUp")->GetGameObject()->GetComponent<Button>();
    giveUp->Press();
    w.Step(3);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "MainMenu");
}

TEST(MainArena, ContinueLiftsTheFadeAndTheNextWaveCanStart) {
    PlayerData::SetInstance(std::make_unique<PlayerData>());
    HeadlessWorld w;
    Random::InitState(1);
    w.LoadScene("Main");
    w.Step(5);
    CanvasController* hub = CanvasController::Instance();
    PlayerHealth* health = Player::Instance()->GetPlayerHealth();
    health->ForceKillPlayer();
    w.StepSeconds(0.6f);
    auto* window = hub->gameOverWindow->GetComponent<GameOverScreenController>();
    ASSERT_NE(window, nullptr);
    window->ContinueForAd();
    EXPECT_EQ(health->HealthPoints(), std::min(3, health->MaxHealthPoints()));
    w.StepSeconds(1.0f);
    EXPECT_FALSE(hub->FadeInOut()->GetGameObject()->ActiveSelf()) << "the fade-out switched the overlay off";
    EXPECT_TRUE(hub->startWaveButton->GetGameObject()->ActiveInHierarchy());
}

}  // namespace
}  // namespace gn::game
