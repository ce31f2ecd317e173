// The bot passing a shopkeeper with money: it turns aside to the counter, asks to trade,
// buys what it can pay for, closes the window and dismisses the greeting; a keeper whose
// goods it cannot pay for is walked past.
#include <gtest/gtest.h>

#include "app/AutoplayAdventure.h"
#include "game/adventure/CashPickup.h"
#include "game/adventure/InformationWindowController.h"
#include "game/adventure/RPGameController.h"
#include "game/arena/CanvasController.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/player/TPPlayer.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopKeepersInteraction.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "support/AdventureScene.h"
#include "support/HeadlessWorld.h"

namespace gn::app {
namespace {

using namespace gn::game;
using gn::test::AdventureScene;
using gn::test::HeadlessWorld;

class BotAtTheSquare : public ::testing::Test {
protected:
    void SetUp() override {
        map.StartAfterLoading(5, AdventureScene::Night::Kept);
        map.PublishTheScenesRecord()->SetStrength(2);
        player = map.Player();
        hub = CanvasController::Instance();
        GameObject* info = w.Create("Info", hub->GetGameObject());
        auto* messages = info->AddComponent<InformationWindowController>();
        messages->textInfo = Ref<Text>(w.Create("Text", info)->AddComponent<Text>());
        info->SetActive(false);
        hub->infoWindow = Ref<GameObject>(info);
        for (ShopKeepersInteraction* k : FindObjectsOfType<ShopKeepersInteraction>())
            if (k->ShopType() == ShopKeepers::FishPizza) cook = k;
        // On the street north of the square, the way the bot comes from the base.
        RPGameController::Instance()->MovePlayerToPosition({8, 0, 44});
        w.Step(1);
    }
    // Plays until the cook has traded or the frames run out.
    void Play(int frames) {
        AutoplayAdventure bot(0);  // tonight's walk goes to the town square
        bot.StartNight(RPGameController::Instance()->NightsPassed());
        for (int f = 0; f < frames && !cook->HasTradedToday(); ++f) {
            bot.Steer(player);
            w.Step(1);
        }
        for (int f = 0; f < 5; ++f) {  // the frames after the trade: buying and closing
            bot.Steer(player);
            w.Step(1);
        }
        bot.ReleaseKeys();
    }
    AdventureScene map;
    HeadlessWorld& w = map.w;
    TPPlayer* player = nullptr;
    CanvasController* hub = nullptr;
    ShopKeepersInteraction* cook = nullptr;
};

TEST_F(BotAtTheSquare, WithMoneyItBuysFromTheCookAndClosesTheWindow) {
    ASSERT_NE(player, nullptr);
    ASSERT_NE(cook, nullptr);
    player->Stats()->SetMoney(60);
    Play(60 * 40);
    EXPECT_TRUE(cook->HasTradedToday()) << "it asked the cook to trade";
    EXPECT_LT(player->Stats()->Money(), 60) << "and bought";
    auto* shop = dynamic_cast<ShopController*>(hub->ShopController());
    EXPECT_FALSE(shop->GetGameObject()->ActiveSelf()) << "the window is closed again";
    EXPECT_FALSE(hub->InfoWindow()->ActiveSelf()) << "the greeting is dismissed";
    EXPECT_TRUE(w.GetLog().ContainsSubstring("autoplay: bought"));
    for (const std::string& line : w.GetLog().Lines()) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

TEST_F(BotAtTheSquare, WithoutMoneyForAnyGoodItWalksPast) {
    player->Stats()->SetMoney(0);
    for (CashPickup* cash : FindObjectsOfType<CashPickup>()) cash->GetGameObject()->SetActive(false);
    Play(60 * 20);
    EXPECT_FALSE(cook->HasTradedToday());
    EXPECT_FALSE(w.GetLog().ContainsSubstring("turning aside"));
}

}  // namespace
}  // namespace gn::app
