// The bot's first adventure walk on the real map: out through the gate to the town,
// picking up what lies there and shooting what comes, and back into the base in time.
#include <gtest/gtest.h>

#include <memory>

#include "app/AutoplayAdventure.h"
#include "game/adventure/ItemsSpawner.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/TPPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "support/HeadlessWorld.h"

namespace gn::app {
namespace {

using namespace gn::game;
using gn::test::HeadlessWorld;

TEST(AutoplayAdventure, WalksToTownPicksUpFightsAndComesBackIntoTheBase) {
    HeadlessWorld w;
    Random::InitState(3);
    w.LoadScene("SA_Demo");
    w.Step(2);
    // The walk on its own clock (timeOut): the night controller is taken out.
    DestroyImmediate(GameObject::Find("Night"));
    GlobalVariables::GameMode = GameMode::Adventure;
    auto record = std::make_unique<RPGPlayerData>();
    record->SetAgility(6);
    RPGPlayerData::SetInstance(std::move(record));
    RPGPlayerData::PublishLoadedForScene(GameObject::Find("GameInit"));
    // Tonight's pickups, as the night controller lays them out.
    for (ItemsSpawner* s : FindObjectsOfType<ItemsSpawner>()) s->SpawnItemsRandomly();

    auto* player = dynamic_cast<TPPlayer*>(Player::Instance());
    ASSERT_NE(player, nullptr);
    Bounds base = GameObject::Find("BaseTrigger")->GetComponent<Collider>()->GetBounds();
    auto inBase = [&] {
        Vector3 p = player->GetTransform()->Position();
        return base.Contains({p.x, base.center.y, p.z});
    };
    EasyStats* stats = player->Stats();
    int money = stats->Money();

    AutoplayAdventure bot(0);  // the town square
    bot.timeOut = 90.0f;
    bool left = false;
    float nearestToGoal = 1e9f;
    const Vector3 square{15, 0, 25};
    for (int frame = 0; frame < 60 * 150 && bot.CurrentLeg() != AutoplayAdventure::Leg::Home; ++frame) {
        bot.Steer(player);
        w.Step(1);
        left = left || !inBase();
        nearestToGoal = std::min(nearestToGoal, Vec3::Distance(player->GetTransform()->Position(), square));
    }
    bot.ReleaseKeys();
    EXPECT_EQ(bot.Goal(), "town square");
    EXPECT_TRUE(left) << "it went out through the gate";
    EXPECT_LT(nearestToGoal, 6.0f) << "it reached the square";
    EXPECT_GE(bot.Collected(), 1);
    EXPECT_TRUE(stats->Money() > money || bot.Collected() > 0);
    EXPECT_EQ(bot.CurrentLeg(), AutoplayAdventure::Leg::Home);
    EXPECT_TRUE(inBase()) << "and walked back in";
    EXPECT_GT(player->GetPlayerHealth()->HealthPoints(), 0);
    for (const std::string& line : w.GetLog().Lines()) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    RPGPlayerData::PublishLoadedForScene(nullptr);
    GlobalVariables::GameMode = GameMode::Arena;
    Input::ReleaseAll();
}

}  // namespace
}  // namespace gn::app

namespace gn::app {
namespace {

// Every place a first night's walk may go to, and back.
TEST(AutoplayAdventure, ComesBackFromEveryPlaceItMayChoose) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        HeadlessWorld w;
        Random::InitState(seed);
        w.LoadScene("SA_Demo");
        w.Step(2);
        DestroyImmediate(GameObject::Find("Night"));
        GlobalVariables::GameMode = GameMode::Adventure;
        auto record = std::make_unique<RPGPlayerData>();
        record->SetAgility(6);
        RPGPlayerData::SetInstance(std::move(record));
        RPGPlayerData::PublishLoadedForScene(GameObject::Find("GameInit"));
        auto* player = dynamic_cast<TPPlayer*>(Player::Instance());
        ASSERT_NE(player, nullptr);
        AutoplayAdventure bot(seed);
        bot.timeOut = 70.0f;
        for (int frame = 0; frame < 60 * 180 && bot.CurrentLeg() != AutoplayAdventure::Leg::Home; ++frame) {
            bot.Steer(player);
            w.Step(1);
        }
        bot.ReleaseKeys();
        EXPECT_EQ(bot.CurrentLeg(), AutoplayAdventure::Leg::Home) << bot.Goal();
        RPGPlayerData::PublishLoadedForScene(nullptr);
        GlobalVariables::GameMode = GameMode::Arena;
        Input::ReleaseAll();
    }
}

}  // namespace
}  // namespace gn::app
