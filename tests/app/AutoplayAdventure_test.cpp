// The bot's first adventure walk on the real map: out through the gate to the town,
// picking up what lies there and shooting what comes, and back into the base in time.
#include <gtest/gtest.h>

#include <memory>

#include "app/AutoplayAdventure.h"
#include "game/adventure/ItemsSpawner.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/TPPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "support/AdventureScene.h"
#include "support/HeadlessWorld.h"

namespace gn::app {
namespace {

using namespace gn::game;
using gn::test::AdventureScene;
using gn::test::HeadlessWorld;

TEST(AutoplayAdventure, WalksToTownPicksUpFightsAndComesBackIntoTheBase) {
    AdventureScene map;
    HeadlessWorld& w = map.w;
    // The walk on its own clock (timeOut): the night controller is taken out.
    map.StartAfterLoading(3, AdventureScene::Night::TakenOut);
    map.Publish(std::make_unique<RPGPlayerData>())->SetAgility(6);
    // Tonight's pickups, as the night controller lays them out.
    for (ItemsSpawner* s : FindObjectsOfType<ItemsSpawner>()) s->SpawnItemsRandomly();

    TPPlayer* player = map.Player();
    ASSERT_NE(player, nullptr);
    Bounds base = GameObject::Find("BaseTrigger")->GetComponent<Collider>()->GetBounds();
    // Only x and z decide: the height is replaced by the box's own centre, so standing above or
    // below the trigger's volume makes no difference.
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
    // At 60 frames a second the cap is 150 seconds, well past the bot's own timeOut of 90, so a
    // walk that turns back late still has time to get home. Reaching the cap ends the loop without
    // the Home leg, and the check on CurrentLeg below then fails.
    for (int frame = 0; frame < 60 * 150 && bot.CurrentLeg() != AutoplayAdventure::Leg::Home; ++frame) {
        bot.Steer(player);
        w.Step(1);
        // Stays true once the player has been outside. Without it the final inBase check would
        // also pass for a bot that never left.
        left = left || !inBase();
        // Keeps the closest approach of the whole walk, since by the end the player is back in the
        // base and far from the square.
        nearestToGoal = std::min(nearestToGoal, Vec3::Distance(player->GetTransform()->Position(), square));
    }
    // Lets go of the keys the walk may have left held, so that they do not carry over into
    // whatever runs next.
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
}

}  // namespace
}  // namespace gn::app

namespace gn::app {
namespace {

// Every place a first night's walk may go to, and back.
TEST(AutoplayAdventure, ComesBackFromEveryPlaceItMayChoose) {
    // Each seed gets a fresh scene and a fresh bot, and the same number seeds both. The trace
    // names the seed in a failure message.
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        AdventureScene map;
        map.StartAfterLoading(seed, AdventureScene::Night::TakenOut);
        map.Publish(std::make_unique<RPGPlayerData>())->SetAgility(6);
        TPPlayer* player = map.Player();
        // A failed ASSERT returns from the whole test, so the seeds after this one would not run.
        ASSERT_NE(player, nullptr);
        AutoplayAdventure bot(seed);
        bot.timeOut = 70.0f;
        // Up to 10800 frames, 180 seconds at 60 a second, against a timeOut of 70: the rest is
        // room for the way back.
        for (int frame = 0; frame < 60 * 180 && bot.CurrentLeg() != AutoplayAdventure::Leg::Home; ++frame) {
            bot.Steer(player);
            map.w.Step(1);
        }
        bot.ReleaseKeys();
        EXPECT_EQ(bot.CurrentLeg(), AutoplayAdventure::Leg::Home) << bot.Goal();
    }
}

}  // namespace
}  // namespace gn::app

#include "game/adventure/InformationWindowController.h"
#include "game/adventure/RPGameController.h"
#include "game/arena/CanvasController.h"
#include "game/frontend/MainMenuController.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

namespace gn::app {
namespace {

// Between nights and after a death: the bot reads the summary and continues, gives up
// at the game-over window and continues the saved adventure from the menu, and gets
// time going again when something it does not know holds it.
TEST(AutoplayAdventure, ContinuesThroughTheSummaryAndBackFromTheMenuAfterADeath) {
    AdventureScene map;
    HeadlessWorld& w = map.w;
    map.Start(2);
    AutoplayAdventure bot(2);
    int taps = 0;
    // Presses a button only if it exists and its whole chain of parents is active, so a button in
    // a closed window cannot be pressed. The result tells the caller whether the press happened.
    AutoplayAdventure::Tap tap = [&](Button* b) {
        if (!b || !b->GetGameObject()->ActiveInHierarchy()) return false;
        ++taps;
        b->Press();
        return true;
    };
    int menuFrames = 0;
    // Plays until done holds or the frames run out. The condition is tested before each frame and
    // once more after the last, so a state reached by the final step still counts, and one that
    // already holds costs no frame.
    auto play = [&](int frames, const std::function<bool()>& done) {
        for (int i = 0; i < frames && !done(); ++i) {
            if (Button* b = bot.MenuButton(menuFrames)) tap(b);
            // The player is looked up anew each frame because scene changes replace it. The cast
            // gives null both when there is no player, as may happen in the menu, and when it is
            // of another kind; the bot then does not steer.
            if (auto* player = dynamic_cast<TPPlayer*>(Player::Instance())) bot.Steer(player, tap);
            w.Step(1);
        }
        return done();
    };
    RPGameController::Instance()->EndNightNow();
    ASSERT_TRUE(play(60 * 8, [] {
        auto* night = RPGameController::Instance();
        return night && night->NightsPassed() == 1 && !night->IsBetweenNights();
    })) << "the summary was read and continued";
    EXPECT_EQ(bot.NightsEnded(), 1);
    EXPECT_EQ(Time::timeScale, 1.0f);

    // A message that holds the night: read, then OK.
    CanvasController* hub = CanvasController::Instance();
    GameObject* box = w.Create("Message", hub->GetGameObject());
    // Switched off while the component and its button are wired, so that the message opens only
    // with DisplayInfo below.
    box->SetActive(false);
    auto* message = box->AddComponent<InformationWindowController>();
    message->okButton = Ref<Button>(w.Create("OK", box)->AddComponent<Button>());
    hub->infoWindow = Ref<GameObject>(box);
    message->DisplayInfo("A message for the night", true);
    // The message must really have stopped time; otherwise finding the scale at 1 after the
    // dismissal would prove nothing.
    ASSERT_EQ(Time::timeScale, 0.0f);
    ASSERT_TRUE(play(60 * 4, [&] { return !box->ActiveSelf(); })) << "the message was dismissed";
    EXPECT_EQ(Time::timeScale, 1.0f);

    // Time held with no window: the bot goes back (Escape) until the night runs again.
    Time::timeScale = 0.0f;
    // The scale alone would not show who restored it, so the log line checked next ties the
    // recovery to the bot.
    ASSERT_TRUE(play(60 * 15, [] { return Time::timeScale == 1.0f; }));
    EXPECT_TRUE(w.GetLog().ContainsSubstring("time has stood still"));

    Player::Instance()->GetPlayerHealth()->ForceKillPlayer();
    // Right after the kill the scene is still SA_Demo, so its name alone is not enough: the death
    // must have been counted and a player with health must exist again. The null checks stand
    // before the health is read because Instance may be empty between scenes.
    ASSERT_TRUE(play(60 * 30, [&] { return SceneManager::ActiveSceneName() == "SA_Demo" && bot.Deaths() == 1 &&
                                           RPGameController::Instance() && Player::Instance() &&
                                           Player::Instance()->GetPlayerHealth()->HealthPoints() > 0; }))
        << "through the menu and back into the adventure";
    // One night was ended before the death, so night 2 shows that the saved adventure went on; a
    // new one would be at its first night.
    EXPECT_EQ(RPGameController::Instance()->CurrentNight(), 2);
    bot.ReleaseKeys();
    for (const std::string& line : w.GetLog().Lines()) {
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
    }
}

TEST(AutoplayAdventure, SomeSeedsStayOutOnSomeNights) {
    struct Case {
        uint64_t seed;
        int nightsPassed;
        bool out;
    };
    // Both values matter: seed 3 stays out after 1 and 5 passed nights but not after 0 or 2, while
    // seed 1 comes home after 1.
    const Case cases[] = {{3, 1, true}, {3, 5, true}, {3, 0, false}, {3, 2, false}, {1, 1, false}, {6, 13, true}};
    for (const auto& c : cases) {
        // A new bot for each row, so that no earlier StartNight can influence the choice.
        AutoplayAdventure bot(c.seed);
        bot.StartNight(c.nightsPassed);
        EXPECT_EQ(bot.StaysOut(), c.out) << c.seed << " " << c.nightsPassed;
    }
}

}  // namespace
}  // namespace gn::app

#include "app/AutoplayHealing.h"
#include "game/frame/MiscItem.h"
#include "platform/core/DataAssets.h"

namespace gn::app {
namespace {

// Short of hearts in the base: a can when one is missing, the kit when more are.
TEST(AutoplayHealing, UsesFoodOrAKitThroughTheInventoryWindow) {
    struct Case {
        const char* what;
        // An offset from full health, like heartsAfter: -2 means two short and 0 means whole. In
        // the second row the player goes from full - 2 to full with one of two items left, so a
        // single item made up both hearts.
        int hearts;
        std::vector<const char*> carried;
        int heartsAfter;
        size_t itemsAfter;
    };
    const Case cases[] = {
        {"one heart short, a can", -1, {"miscitems/CannedFood"}, 0, 0},
        {"two short, a can and a kit: the kit", -2, {"miscitems/CannedFood", "miscitems/MedKit"}, 0, 1},
        {"one short, only a kit: kept for worse", -1, {"miscitems/MedKit"}, -1, 1},
        {"whole: nothing used", 0, {"miscitems/CannedFood"}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AdventureScene map;
        HeadlessWorld& w = map.w;
        map.Start();
        TPPlayer* player = map.Player();
        ASSERT_NE(player, nullptr);
        EasyStats* stats = player->Stats();
        std::vector<const MiscItem*> items;
        for (const char* name : c.carried) items.push_back(DataAssets::Get<MiscItem>(name));
        stats->SetItems(items);
        // Read from the running scene, so the rows hold whatever the maximum is.
        int full = stats->MaxPlayerHealth();
        stats->SetPlayerHealth(full + c.hearts);
        AutoplayHealing healing;
        auto tap = [](Button* b) {
            b->Press();
            return true;
        };
        // Step returning false ends the loop early; the 200 frames only bound a bot that never
        // finishes. The world advances after each step so that the window can react to the press.
        for (int i = 0; i < 200 && healing.Step(player, tap); ++i) w.Step();
        EXPECT_EQ(stats->GetPlayerHealth(), full + c.heartsAfter);
        EXPECT_EQ(stats->Items().size(), c.itemsAfter);
        EXPECT_FALSE(CanvasController::Instance()->inventoryWindow->ActiveSelf()) << "the window is closed again";
    }
}

}  // namespace
}  // namespace gn::app
