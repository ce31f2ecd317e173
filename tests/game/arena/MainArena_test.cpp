// The arena as authored in "Main": the HUD hub, the waves and the windows work together.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/arena/CanvasController.h"
#include "game/arena/FadeInOutController.h"
#include "game/arena/GameController.h"
#include "game/arena/GameOverScreenController.h"
#include "game/frame/PlayerData.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/combat/AmmoCounterController.h"
#include "game/combat/GunController.h"
#include "game/player/EasyStats.h"
#include "game/spawning/ZombieSpawnController.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// The real arena scene, seeded, for a player with a fresh profile.
void LoadMainWithANewProfile(HeadlessWorld& w) {
    // The new profile must be in place before the scene loads, so that nothing in the scene starts
    // from the profile of an earlier test. The fixed seed makes random choices repeat from run to
    // run.
    PlayerData::SetInstance(std::make_unique<PlayerData>());
    Random::InitState(1);
    w.LoadScene("Main");
}

// Follows one game through the authored scene by pressing its real buttons, so a broken link
// between the HUD, the spawner and the windows shows up here.
TEST(MainArena, AWaveFromTheButtonToGameOverAndBackToTheMenu) {
    HeadlessWorld w;
    LoadMainWithANewProfile(w);
    w.Step(5);
    CanvasController* hub = CanvasController::Instance();
    GameController* game = GameController::Instance();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(game, nullptr);
    Button* start = hub->startWaveButton.Get();
    ASSERT_NE(start, nullptr);
    start->Press();
    // The first mini-wave arrives with the press itself, before any frame is stepped.
    EXPECT_EQ(game->spawnedZombiesInThisWave, game->ZombiesPerMiniWave());
    EXPECT_FALSE(hub->openShopButton->GetGameObject()->ActiveSelf());
    // The extra tenth of a second carries the clock just past one delay, enough for the second
    // mini-wave, which doubles the count.
    w.StepSeconds(game->delayBetweenMiniWavesTime + 0.1f);
    EXPECT_EQ(game->spawnedZombiesInThisWave, 2 * game->ZombiesPerMiniWave());
    game->AddPoints(40);
    w.StepSeconds(1.0f);
    // Compared with the game's own points, not with 40, so points from another source would not
    // break the check.
    EXPECT_EQ(hub->pointsCounter->GetText(), std::to_string(game->Points()));
    Player::Instance()->GetPlayerHealth()->ForceKillPlayer();
    EXPECT_FALSE(game->WaveRunning());
    // The game is counted at the death, before the player chooses anything in the window.
    EXPECT_EQ(PlayerData::Instance()->ArenaGamesPlayed(), 1);
    GameObject* window = hub->gameOverWindow.Get();
    ASSERT_TRUE(window && window->ActiveInHierarchy());
    EXPECT_TRUE(hub->FadeInOut() && hub->FadeInOut()->GetGameObject()->ActiveSelf()) << "the screen is covered";
    // The button is looked up by its path in the scene, so renaming or moving it there breaks this
    // test.
    Button* giveUp = window->GetTransform()->Find("Panel/Buttons/GiveUp")->GetGameObject()->GetComponent<Button>();
    giveUp->Press();
    w.Step(3);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "MainMenu");
}

TEST(MainArena, ContinueLiftsTheFadeAndTheNextWaveCanStart) {
    HeadlessWorld w;
    LoadMainWithANewProfile(w);
    w.Step(5);
    CanvasController* hub = CanvasController::Instance();
    PlayerHealth* health = Player::Instance()->GetPlayerHealth();
    health->ForceKillPlayer();
    // Gives the fade over the screen time to run before the continue has to undo it.
    w.StepSeconds(0.6f);
    auto* window = hub->gameOverWindow->GetComponent<GameOverScreenController>();
    ASSERT_NE(window, nullptr);
    // Called directly, as no video service is installed here. The dead player gets 3 health
    // points, or the maximum if that is lower.
    window->ContinueForAd();
    EXPECT_EQ(health->HealthPoints(), std::min(3, health->MaxHealthPoints()));
    w.StepSeconds(1.0f);
    EXPECT_FALSE(hub->FadeInOut()->GetGameObject()->ActiveSelf()) << "the fade-out switched the overlay off";
    // ActiveInHierarchy also needs every parent to be active, so this fails if the part of the HUD
    // around the button stayed hidden.
    EXPECT_TRUE(hub->startWaveButton->GetGameObject()->ActiveInHierarchy());
}

// One way to pause, as a plain function pointer: press(true) holds the key down and press(false)
// lets it go. The lambdas given for it must not capture anything, or they would not convert.
struct PauseKey {
    const char* name;
    void (*press)(bool down);
};

void PrintTo(const PauseKey& k, std::ostream* os) { *os << k.name; }

class PauseFrom : public ::testing::TestWithParam<PauseKey> {};

// Pausing answers to the moment a key goes down, not to its being held, so each press here is
// released before the next one. The sequence is down (paused), up (still paused), down (running
// again), up, and then down once more after the death, which must change nothing. Frames are
// stepped during the pause too, since the key still has to be read while the time scale is 0.
TEST_P(PauseFrom, PausesAndTheSameKeyResumes) {
    const PauseKey key = GetParam();
    HeadlessWorld w;
    LoadMainWithANewProfile(w);
    w.Step(5);
    CanvasController* hub = CanvasController::Instance();
    GameObject* pause = hub->pauseWindow.Get();
    ASSERT_NE(pause, nullptr);
    key.press(true);
    w.Step(1);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(pause->ActiveInHierarchy());
    key.press(false);
    w.Step(2);
    EXPECT_TRUE(pause->ActiveInHierarchy()) << "holding or releasing the key does not resume";
    key.press(true);
    w.Step(1);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(pause->ActiveInHierarchy());
    key.press(false);
    w.Step(1);
    // Not over the game-over window: there is nothing left to pause.
    Player::Instance()->GetPlayerHealth()->ForceKillPlayer();
    w.Step(1);
    key.press(true);
    w.Step(1);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(pause->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Keys, PauseFrom,
                         ::testing::Values(PauseKey{"Escape", [](bool d) { d ? Input::PressKey("escape") : Input::ReleaseKey("escape"); }},
                                           PauseKey{"ControllerStart", [](bool d) { Input::ControllerButton("Start", d); }}),
                         [](const ::testing::TestParamInfo<PauseKey>& info) { return std::string(info.param.name); });

// Starting over reloads the scene, and the finished game was already counted at its death. The
// test guards against counting it again on the way out: games played stays at 1 through the reload
// and becomes 2 only when the fresh game ends.
TEST(MainArena, PlayAgainStartsAFreshGameAndCountsTheLastOneOnce) {
    HeadlessWorld w;
    LoadMainWithANewProfile(w);
    w.Step(5);
    GameController* game = GameController::Instance();
    game->AddPoints(1200);
    Player::Instance()->GetPlayerHealth()->ForceKillPlayer();
    w.StepSeconds(0.5f);
    // This pointer is used again after the reload, so it relies on the profile outliving the
    // scene. The highscore and the keys are copied as plain numbers to compare with later.
    PlayerData* profile = PlayerData::Instance();
    ASSERT_EQ(profile->ArenaGamesPlayed(), 1);
    int highscore = profile->ArenaHighscore();
    int keys = profile->Keys();
    GameObject* window = CanvasController::Instance()->gameOverWindow.Get();
    Transform* again = window->GetTransform()->Find("Panel/Buttons/PlayAgain");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->GetGameObject()->ActiveInHierarchy());
    again->GetGameObject()->GetComponent<Button>()->Press();
    w.Step(5);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Main");
    // The controller, the player and the HUD belong to the loaded scene, so they are fetched
    // again; the pointer taken before the reload must not be used any more.
    GameController* fresh = GameController::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Points(), 0);
    EXPECT_FALSE(fresh->WaveRunning());
    EXPECT_TRUE(Player::Instance()->GetPlayerHealth()->IsAlive());
    EXPECT_FALSE(CanvasController::Instance()->gameOverWindow->ActiveInHierarchy());
    EXPECT_TRUE(CanvasController::Instance()->startWaveButton->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(profile->ArenaGamesPlayed(), 1) << "leaving the finished game counts nothing more";
    EXPECT_EQ(profile->ArenaHighscore(), highscore);
    EXPECT_EQ(profile->Keys(), keys);
    // The fresh game ends and counts as the second.
    Player::Instance()->GetPlayerHealth()->ForceKillPlayer();
    w.StepSeconds(0.5f);
    EXPECT_EQ(profile->ArenaGamesPlayed(), 2);
}

TEST(MainArena, CountersShowWhatThePlayerCarriesFromTheFirstFrame) {
    HeadlessWorld w;
    LoadMainWithANewProfile(w);
    // A single frame on purpose: counters filled in only by a later change would still show their
    // authored text here.
    w.Step(1);
    CanvasController* hub = CanvasController::Instance();
    EasyStats* stats = Player::Instance()->Stats();
    ASSERT_GT(stats->Bombs(), 0) << "the arena starts with bombs, so a 0 would show the fault";
    EXPECT_EQ(hub->bombsCounter->GetText(), std::to_string(stats->Bombs()));
    EXPECT_EQ(hub->cashCounter->GetText(), std::to_string(stats->Money()));
    Transform* ammo = GameObject::Find("HUD")->GetTransform()->Find("Canvas/Ammo");
    ASSERT_NE(ammo, nullptr);
    auto* counter = ammo->GetGameObject()->GetComponent<AmmoCounterController>();
    ASSERT_NE(counter, nullptr);
    int reserve = AmmoCounterController::ReserveOfEquippedGun();
    // A reserve above zero keeps the next check from passing on a counter that merely shows 0.
    EXPECT_GT(reserve, 0);
    EXPECT_EQ(counter->reserveCounter->GetText(), "/ " + std::to_string(reserve));
    // The clip is read from the gun the player holds, so the HUD is compared with the gun's own
    // state and not with a fixed number.
    EXPECT_EQ(counter->ammoCounter->GetText(),
              std::to_string(GunController::Held(stats->CurrentGun())->BulletsInClip()));
}

}  // namespace
}  // namespace gn::game
