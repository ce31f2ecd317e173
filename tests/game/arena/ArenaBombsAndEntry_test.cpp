// Bombs and the boss entry as the arena scene has them: planted from the keyboard, a
// controller or the HUD's button; the entry's cover shown while the HUD is off.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/arena/CanvasController.h"
#include "game/arena/FadeInOutController.h"
#include "game/arena/GameController.h"
#include "game/combat/BombController.h"
#include "game/frame/PlayerData.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/player/PlayerInputController.h"
#include "game/spawning/ZombieSpawnController.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// Drives the arena scene frame by frame to check that each way of planting uses up one bomb, and
// that the boss entry's cover moves to another canvas and comes back. Both tests start here: the
// player's data is replaced before the scene loads and the random numbers are seeded, so earlier
// tests do not colour the result. The bomb test repeats its checks in a new world for each way.
// The entry test is one long timeline in which each wait counts on from the last, so its steps
// cannot be reordered.
void LoadMain(HeadlessWorld& w) {
    PlayerData::SetInstance(std::make_unique<PlayerData>());
    Random::InitState(1);
    w.LoadScene("Main");
    w.Step(5);
}

size_t Bombs() { return FindObjectsOfType<BombController>().size(); }

TEST(ArenaBombs, EachWayOfPlantingPutsOneBombAtThePlayersFeetWhileAnyAreLeft) {
    struct Way {
        const char* name;
        std::function<void(HeadlessWorld&)> plant;
    };
    // The key and the controller button are held for one frame and released for another, so a
    // second call counts as a new press.
    const Way ways[] = {
        {"the E key",
         [](HeadlessWorld& w) {
             Input::PressKey("e");
             w.Step();
             Input::ReleaseKey("e");
             w.Step();
         }},
        {"a controller's X",
         [](HeadlessWorld& w) {
             Input::ControllerButton("X", true);
             w.Step();
             Input::ControllerButton("X", false);
             w.Step();
         }},
        {"the HUD's bomb button",
         [](HeadlessWorld& w) {
             PlayerInputController::Instance()->bombButton->Press();
             w.Step();
         }},
    };
    for (const Way& way : ways) {
        HeadlessWorld w;
        LoadMain(w);
        EasyStats* stats = Player::Instance()->Stats();
        ASSERT_NE(stats, nullptr);
        // With a single bomb in stock, the first planting empties it and the second tests the
        // empty case.
        stats->SetBombs(1);
        way.plant(w);
        EXPECT_EQ(stats->Bombs(), 0) << way.name;
        // Stops the test here if there is no bomb, because the next line takes the first one
        // found.
        ASSERT_EQ(Bombs(), 1u) << way.name;
        Vector3 at = FindObjectsOfType<BombController>()[0]->GetTransform()->Position();
        EXPECT_LT(Vec3::Distance(at, Player::Instance()->GetTransform()->Position()), 0.5f) << way.name;
        way.plant(w);
        EXPECT_EQ(Bombs(), 1u) << way.name << ": none left to plant";
        EXPECT_EQ(stats->Bombs(), 0) << way.name;
        // Waits twice the bomb's own time and a little more, 6.2 seconds for a time of 3, which
        // leaves room for the blast and the removal. The time is read from the bomb while it still
        // exists.
        w.StepSeconds(2 * FindObjectsOfType<BombController>()[0]->explosionTime + 0.2f);
        EXPECT_EQ(Bombs(), 0u) << way.name << ": spent and removed";
    }
    // Input is static and outlives the worlds made in the loop.
    Input::ResetAll();
}

TEST(BossEntry, TheScreenIsCoveredThroughTheHudsFadeAndTheCoverShowsWhileTheHudIsOff) {
    HeadlessWorld w;
    LoadMain(w);
    CanvasController* hub = CanvasController::Instance();
    GameController* game = GameController::Instance();
    ASSERT_TRUE(hub && game && hub->FadeInOut());
    GameObject* cover = hub->FadeInOut()->GetGameObject();
    // Remembered before the entry begins, so the last check can tell that the cover came back to
    // the same parent.
    Transform* home = cover->GetTransform()->Parent();
    Canvas* hud = hub->GetComponentInParent<Canvas>();
    ASSERT_TRUE(hud);
    EXPECT_EQ(cover->GetComponentInParent<Canvas>(), hud) << "at rest the fade sits in the HUD, under its windows";
    // Through the first wave to the boss.
    game->StartNextWave();
    // Long enough for every mini wave to come: three of them 5 seconds apart would give 15.5
    // seconds.
    w.StepSeconds(game->miniwavesPerWave * game->delayBetweenMiniWavesTime + 0.5f);
    for (const Ref<GameObject>& z : game->ZombieSpawnerController()->CurrentlySpawnedZombies())
        if (z) z->GetComponent<ZombieHealth>()->ProcessDamage(1000);
    ASSERT_TRUE(w.StepUntil([&] { return !game->WaveRunning(); }, 600));
    game->StartNextWave();
    ASSERT_TRUE(game->WillFightBossNow());
    // The checks from here on fall at about 0.6, 1.2, 5.1 and 7.1 seconds after the boss wave
    // starts, so a change to the entry's timing means changing these waits.
    w.StepSeconds(0.6f);
    EXPECT_TRUE(cover->ActiveInHierarchy()) << "covering before the cut";
    Canvas* coverCanvas = cover->GetComponentInParent<Canvas>();
    ASSERT_TRUE(coverCanvas);
    // The HUD is hidden by disabling its canvas, so a cover still drawn by that canvas would
    // vanish with it.
    EXPECT_NE(coverCanvas, hud) << "borrowed onto a canvas of its own";
    EXPECT_GT(coverCanvas->sortingOrder, hud->sortingOrder) << "over the HUD too";
    EXPECT_TRUE(hud->Enabled());
    w.StepSeconds(0.6f);
    EXPECT_FALSE(hud->Enabled()) << "the boss camera shows the entry without the HUD";
    EXPECT_TRUE(cover->ActiveInHierarchy() && coverCanvas->Enabled()) << "the cover lifts while the HUD is off";
    w.StepSeconds(3.9f);
    EXPECT_TRUE(cover->ActiveInHierarchy()) << "covered again before the cut back, with the HUD still off";
    EXPECT_FALSE(hud->Enabled());
    w.StepSeconds(2.0f);
    EXPECT_TRUE(hud->Enabled());
    // Asks for the cover's own switch, since being inactive in the hierarchy could also come from
    // a parent.
    EXPECT_FALSE(cover->ActiveSelf()) << "uncovered once the entry is over";
    EXPECT_EQ(cover->GetTransform()->Parent(), home) << "and back in its place for the game-over screen";
}

}  // namespace
}  // namespace gn::game
