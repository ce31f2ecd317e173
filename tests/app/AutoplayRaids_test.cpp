// The bot's base skills on the real map: it holds the gate through a raid until the last
// raid zombie has fallen, and it walks past the tower's ladder instead of climbing it.
#include <gtest/gtest.h>

#include "app/AutoplayAdventure.h"
#include "app/AutoplayRaids.h"
#include "game/adventure/PlayerBaseController.h"
#include "game/adventure/RPGameController.h"
#include "game/adventure/ZombieRaidSpawner.h"
#include "game/frame/RPGPlayerData.h"
#include "game/frame/RPGPlayerDataSerializer.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerInputController.h"
#include "game/player/TPPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "support/AdventureScene.h"
#include "support/HeadlessWorld.h"

namespace gn::app {
namespace {

using namespace gn::game;
using gn::test::HeadlessWorld;

// Looks an object up by its full scene path with a linear scan over the world's objects.
// Switched-off objects are found too, which the raid test needs because it fetches the raid before
// activating it. The result is null when no path matches, so callers assert on it first.
GameObject* At(const std::string& path) {
    for (GameObject* g : World::Current()->Objects())
        if (g->GetTransform()->Path() == path) return g;
    return nullptr;
}

struct MapRun : gn::test::AdventureScene {
    TPPlayer* player = nullptr;
    // A constructor cannot use a fatal assertion, so a missing player stays null here and is left
    // for the tests to assert on.
    MapRun() {
        Start(5);
        player = Player();
    }
};

TEST(AutoplayRaids, HoldsTheGateThroughARaidUntilItsLastZombieFalls) {
    MapRun run;
    ASSERT_NE(run.player, nullptr);
    RPGameController::Instance()->SetNightsPassed(3);
    GameObject* raid = At("Raids/RaidDay4");
    ASSERT_NE(raid, nullptr);
    auto* base = PlayerBaseController::Instance();
    ASSERT_NE(base, nullptr);
    AutoplayAdventure bot(1);
    // Activating the object is what starts the raid. The base has to report it at once, before a
    // single frame has been stepped.
    raid->SetActive(true);
    EXPECT_TRUE(base->IsDuringRaid());
    const Vector3 gate{-38, 0, 160};
    float farthest = 0.0f;
    int frames = 0;
    // The raid switches itself off when it is beaten, which ends the loop early. The limit is 9000
    // frames, or 150 seconds at 60 frames a second.
    for (; frames < 60 * 150 && raid->ActiveSelf(); ++frames) {
        bot.Steer(run.player);
        run.w.Step(1);
        // Measured after each step, because a short run away from the gate would not show in the
        // final position.
        farthest = std::max(farthest, Vec3::Distance(run.player->GetTransform()->Position(), gate));
    }
    // Half a second more of steering gives the bot frames in which to notice that the raid is gone
    // and to log it, which the checks below rely on.
    for (int frame = 0; frame < 30; ++frame) {
        bot.Steer(run.player);
        run.w.Step(1);
    }
    bot.ReleaseKeys();
    EXPECT_FALSE(raid->ActiveSelf()) << "the raid ended after " << frames / 60 << " s";
    EXPECT_FALSE(base->IsDuringRaid());
    EXPECT_EQ(raid->GetComponent<ZombieRaidSpawner>()->SpawnedZombiesInRaid(), 0);
    EXPECT_GT(run.player->GetPlayerHealth()->HealthPoints(), 0);
    EXPECT_LT(farthest, 30.0f) << "it stayed at the base";
    EXPECT_TRUE(run.w.GetLog().Contains("autoplay: a raid on the base; holding the gate"));
    EXPECT_TRUE(run.w.GetLog().Contains("autoplay: the raid is beaten"));
    for (const std::string& line : run.w.GetLog().Lines()) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

TEST(AutoplayRaids, WalksPastTheTowerLadderInsteadOfClimbingIt) {
    MapRun run;
    ASSERT_NE(run.player, nullptr);
    auto* agent = run.player->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->Warp({-19, 0, 183.5f}));
    run.w.StepSeconds(1.0f);
    ASSERT_TRUE(agent->Warp({-19, 0, 181.3f}));
    run.w.StepSeconds(1.0f);
    // Shows that the temptation is real: if no interaction were offered at this spot, the bot
    // would stay on the ground for the wrong reason.
    ASSERT_NE(PlayerInputController::Instance()->Interaction(), nullptr) << "the ladder is offered";
    AutoplayAdventure bot(1);
    // Four seconds of steering are longer than a ladder passage takes, so a climb begun early
    // would have put the player on the deck before the height is checked.
    for (int frame = 0; frame < 240; ++frame) {
        bot.Steer(run.player);
        run.w.Step(1);
    }
    bot.ReleaseKeys();
    EXPECT_LT(run.player->GetTransform()->Position().y, 1.0f) << "still on the ground";
}

TEST(AutoplayRaids, AtHomeWithTheNightStillLongItGoesToBed) {
    MapRun run;
    ASSERT_NE(run.player, nullptr);
    run.w.StepSeconds(4.0f);
    RPGameController* night = RPGameController::Instance();
    // Far more of the night must be left than the 30 seconds the loop below may run, so that a
    // night ending inside it cannot have run out by itself.
    ASSERT_GT(night->CurrentNightTimeLeft(), 200);
    AutoplayRaids raids;
    std::set<std::string> held;
    // Turns the wanted keys of a frame into presses and releases by comparing them with the keys
    // already down. With "w" held and "w" and "e" wanted, "e" is pressed and "w" stays down
    // without a second press. The stored set is replaced last because both loops need the old one,
    // and an empty set lets everything go.
    auto hold = [&](const std::set<std::string>& keys) {
        for (const std::string& k : held)
            if (!keys.count(k)) Input::ReleaseKey(k);
        for (const std::string& k : keys)
            if (!held.count(k)) Input::PressKey(k);
        held = keys;
    };
    int frames = 0;
    for (; frames < 60 * 30 && !night->IsBetweenNights(); ++frames) {
        // A fresh set per frame: a key the skill does not ask for again is released by hold.
        std::set<std::string> keys;
        raids.Steer(run.player, true, keys);
        hold(keys);
        run.w.Step(1);
    }
    hold({});
    EXPECT_TRUE(night->IsBetweenNights()) << "the night ended by the bed, not by its clock";
    EXPECT_EQ(raids.BedsUsed(), 1);
    EXPECT_TRUE(run.w.GetLog().ContainsSubstring("autoplay: to bed with"));

    // Out on a walk (not home), the bed is none of its business.
    AutoplayRaids walker;
    std::set<std::string> keys;
    EXPECT_FALSE(walker.Steer(run.player, false, keys));
}

TEST(AutoplayRaids, OnTheFourthNightTheWorldsFirstRaidComesAndTheBotBeatsIt) {
    MapRun run;
    ASSERT_NE(RPGPlayerData::Instance(), nullptr);
    // Three nights behind this adventure, as its file would say.
    RPGPlayerData::Instance()->SetNightsPassed(3);
    // Saved before the scene is loaded again, so that the new run finds three nights in its file.
    // The NightsPassed check below confirms that they arrived.
    ASSERT_TRUE(RPGPlayerDataSerializer::SaveToFile());
    run.w.LoadScene("SA_Demo");
    run.w.Step(3);
    // The player found by MapRun belongs to the scene loaded before, so the pointer is taken anew
    // before the bot steers it.
    run.player = dynamic_cast<TPPlayer*>(Player::Instance());
    ASSERT_NE(run.player, nullptr);
    ASSERT_EQ(RPGameController::Instance()->NightsPassed(), 3);
    GameObject* raid = At("Raids/RaidDay4");
    ASSERT_NE(raid, nullptr);
    EXPECT_TRUE(raid->ActiveSelf()) << "the day's event switched the raid on";
    AutoplayAdventure bot(1);
    int frames = 0;
    for (; frames < 60 * 120 && raid->ActiveSelf(); ++frames) {
        bot.Steer(run.player);
        run.w.Step(1);
    }
    bot.ReleaseKeys();
    EXPECT_FALSE(raid->ActiveSelf()) << "beaten within " << frames / 60 << " s";
    EXPECT_GT(run.player->GetPlayerHealth()->HealthPoints(), 0);
    for (const std::string& line : run.w.GetLog().Lines()) {
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace gn::app
