// The bot's survivor skill on the real map: on its walk it rescues a survivor waiting near
// its way, and at home it uses the service of a survivor at the base.
#include <gtest/gtest.h>

#include <memory>

#include "app/AutoplayAdventure.h"
#include "app/AutoplaySurvivors.h"
#include "game/adventure/PlayerBaseController.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/player/TPPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/AdventureScene.h"
#include "support/HeadlessWorld.h"

namespace gn::app {
namespace {

using namespace gn::game;
using gn::test::AdventureScene;
using gn::test::HeadlessWorld;

TEST(AutoplaySurvivors, RescuesTheSurvivorOnItsWayAndUsesAServiceAtHome) {
    AdventureScene map;
    HeadlessWorld& w = map.w;
    // The walk on its own clock, as in the adventure walk's test.
    map.StartAfterLoading(3, AdventureScene::Night::TakenOut);
    map.Publish(std::make_unique<RPGPlayerData>())->SetAgility(6);
    Scene* scene = SceneManager::ActiveScene();
    // The first day's survivor waits in the square; the thief is at home already.
    scene->FindByPath("SurvivorsWaiting/Trainer")->SetActive(true);
    PlayerBaseController::Instance()->AddSurvivor(Survivors::Thief);

    TPPlayer* player = map.Player();
    ASSERT_NE(player, nullptr);
    EasyStats* stats = player->Stats();
    AutoplayAdventure bot(0);  // the town square
    bot.timeOut = 90.0f;
    int frame = 0;
    for (; frame < 60 * 160 && bot.CurrentLeg() != AutoplayAdventure::Leg::Home; ++frame) {
        bot.Steer(player);
        w.Step(1);
    }
    ASSERT_EQ(bot.CurrentLeg(), AutoplayAdventure::Leg::Home);
    EXPECT_TRUE(scene->FindByPath("BaseSurvivors/Trainer")->ActiveSelf()) << "rescued on the way";
    EXPECT_FALSE(scene->FindByPath("SurvivorsWaiting/Trainer")->ActiveSelf());
    int money = stats->Money();
    for (int more = 0; more < 60 * 40; ++more) {
        bot.Steer(player);
        w.Step(1);
    }
    bot.ReleaseKeys();
    EXPECT_EQ(stats->Money(), money + 20) << "the thief paid once";
    EXPECT_TRUE(w.GetLog().ContainsSubstring("autoplay: rescued Trainer"));
    EXPECT_TRUE(w.GetLog().ContainsSubstring("autoplay: used the service of Thief at the base"));
    for (const std::string& line : w.GetLog().Lines()) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

// Training points are spent only where a person can spend them: in the window the
// trainer opens. Without the trainer at the base they wait.
TEST(AutoplaySurvivors, SpendsTrainingPointsThroughTheTrainerOnly) {
    for (bool trainerAtBase : {true, false}) {
        SCOPED_TRACE(trainerAtBase ? "trainer at the base" : "no trainer");
        AdventureScene map;
        HeadlessWorld& w = map.w;
        map.StartAfterLoading(5, AdventureScene::Night::TakenOut);
        RPGPlayerData* points = map.Publish(std::make_unique<RPGPlayerData>());
        points->SetAgility(5);
        points->SetTrainingPoints(2);
        if (trainerAtBase) PlayerBaseController::Instance()->AddSurvivor(Survivors::Trainer);
        TPPlayer* player = map.Player();
        ASSERT_NE(player, nullptr);
        AutoplayAdventure bot(0);
        bot.timeOut = 1.0f;  // straight back home
        for (int frame = 0; frame < 60 * 60; ++frame) {
            bot.Steer(player);
            w.Step(1);
        }
        bot.ReleaseKeys();
        EXPECT_EQ(points->TrainingPoints(), trainerAtBase ? 0 : 2);
        EXPECT_EQ(w.GetLog().ContainsSubstring("autoplay: used the service of Trainer"), trainerAtBase);
        for (const std::string& line : w.GetLog().Lines()) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    }
}

TEST(AutoplaySurvivors, LeavesTheFrameToTheRestOfTheBotWhileTimeStandsStill) {
    AdventureScene map;
    HeadlessWorld& w = map.w;
    map.StartAfterLoading({}, AdventureScene::Night::TakenOut);
    // No zombies come to the square meanwhile: a zombie close by would rightly hold the skill.
    GameObject::Find("ZombieAreas")->SetActive(false);
    SceneManager::ActiveScene()->FindByPath("SurvivorsWaiting/Trainer")->SetActive(true);
    TPPlayer* player = map.Player();
    ASSERT_NE(player, nullptr);
    player->GetTransform()->SetPosition({19, 0, 24});
    w.Step(1);
    AutoplaySurvivors skill;
    auto steerFor = [&](int frames) {
        bool steered = false;
        for (int i = 0; i < frames; ++i) steered = skill.Steer(player, true, false).has_value() || steered;
        return steered;
    };
    Time::timeScale = 0.0f;
    EXPECT_FALSE(steerFor(60)) << "a window holds the night";
    Time::timeScale = 1.0f;
    EXPECT_TRUE(steerFor(60)) << "the survivor a few steps away";
}

}  // namespace
}  // namespace gn::app
