// Started without a scene, the game opens the main menu; the bot presses the menu's
// new-arena-game button as a person would and plays to game over.
#include <gtest/gtest.h>

#include <string>

#include "support/HeadlessWorld.h"
#include "support/Process.h"

namespace gn::game {
namespace {

TEST(AutoplayFromMenu, TheBotStartsTheArenaFromTheMenuAndReachesGameOver) {
    std::string dir = test::MakeTempDir("gravenight-menu-autoplay");
    auto r = test::RunProcess({GN_BINARY, "--headless", "--autoplay", "--seed", "1", "--fixed-dt", "--frames", "36000",
                               "--data-dir", dir, "--config-dir", dir});
    std::string all = r.out + r.err;
    EXPECT_EQ(r.exitCode, 0) << all.substr(0, 2000);
    EXPECT_NE(all.find("autoplay: game over at frame"), std::string::npos) << all.substr(0, 2000);
    EXPECT_EQ(all.find("[warning]"), std::string::npos) << all.substr(0, 2000);
}

}  // namespace
}  // namespace gn::game
