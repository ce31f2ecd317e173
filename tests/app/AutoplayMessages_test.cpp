// The bot reads the world's messages on the real map: the first night's news stays up a
// couple of seconds, then the bot presses OK, reads what follows, and the window closes.
#include <gtest/gtest.h>

#include "app/AutoplayMessages.h"
#include "game/adventure/InformationWindowController.h"
#include "game/arena/CanvasController.h"
#include "game/frame/GlobalVariables.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "support/HeadlessWorld.h"

namespace gn::app {
namespace {

using namespace gn::game;
using gn::test::HeadlessWorld;

TEST(AutoplayMessages, ReadsTheFirstNightsNewsForAMomentAndDismissesIt) {
    HeadlessWorld w;
    w.LoadScene("SA_Demo");
    w.Step(3);
    CanvasController* hub = CanvasController::Instance();
    ASSERT_NE(hub, nullptr);
    GameObject* window = hub->InfoWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->ActiveSelf());
    std::string news = window->GetComponent<InformationWindowController>()->CurrentText();
    AutoplayMessages bot;
    int frames = 0;
    while (bot.ReadCount() == 0 && frames < 600) {
        bool dismissed = bot.Read();
        EXPECT_EQ(dismissed, bot.ReadCount() == 1);
        w.Step();
        ++frames;
    }
    EXPECT_EQ(bot.ReadCount(), 1);
    EXPECT_GE(frames, 100) << "read, not swatted away";
    EXPECT_LE(frames, 160);
    EXPECT_TRUE(w.GetLog().ContainsSubstring("autoplay: read the message \"" + news + "\""));
    // The rest of the first night's news (a survivor calling for help) is read in turn.
    for (int i = 0; i < 600 && window->ActiveSelf(); ++i) {
        bot.Read();
        w.Step();
    }
    EXPECT_FALSE(window->ActiveSelf());
    // Nothing more to read.
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(bot.Read());
        w.Step();
    }
    GlobalVariables::GameMode = GameMode::Arena;
    Input::ReleaseAll();
}

}  // namespace
}  // namespace gn::app
