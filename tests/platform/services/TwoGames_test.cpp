// Two copies of the game, each with its own player, folders and settings, play an arena
// game against one score service; afterwards each player's provider shows both scores on
// the board with the right ranks. This is the whole path a player takes: sign-in from
// the main menu, the report at game over, the outbox, the service and the board.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/ads/RewardedVideos.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/NetworkGameServices.h"
#include "server/RedisFixture.h"
#include "support/HeadlessWorld.h"
#include "support/Process.h"

namespace gn {
namespace {

using std::chrono::milliseconds;

struct Player {
    std::string name;
    std::string seed;
    std::string dir;  // data and config folder of this copy of the game
};

// The arena's points from the game's own log line at game over.
int64_t PointsIn(const std::string& log) {
    const std::string mark = "autoplay: game over at frame ";
    size_t at = log.rfind(mark);
    if (at == std::string::npos) return -1;
    size_t colon = log.find(": ", at + mark.size());
    return colon == std::string::npos ? -1 : std::stoll(log.substr(colon + 2));
}

TEST(TwoGames, EachPlayerSeesBothScoresWithTheRightRanks) {
    test::HeadlessWorld w;
    server::test::RedisProcess redis;
    ASSERT_TRUE(redis.Start());
    server::ScoreService::Options o;
    o.redisPort = redis.Port();
    server::test::ServiceProcess service(o);
    ASSERT_TRUE(service.Start());
    const std::string address = "http://127.0.0.1:" + std::to_string(service.Port());

    std::vector<Player> players = {{"Alder", "1", ""}, {"Birch_2", "2", ""}};
    std::vector<int64_t> points;
    for (Player& p : players) {
        p.dir = Files::Join(w.DataDir(), p.name);
        std::filesystem::create_directories(p.dir);
        std::ofstream(Files::Join(p.dir, "settings.json"))
            << nlohmann::json{{NetworkGameServices::AddressKey, address},
                              {LocalGameServices::PlayerNameKey, p.name},
                              // No videos to watch: both games land on the board of those who watched none.
                              {RewardedVideos::NoVideoSettingsKey, 1}}
                   .dump();
        // From the main menu, as a player starts: the menu signs in, the bot plays a game.
        auto r = test::RunProcess({GN_BINARY, "--headless", "--autoplay", "--seed", p.seed, "--fixed-dt", "--frames",
                                   "40000", "--data-dir", p.dir, "--config-dir", p.dir},
                                  240);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        points.push_back(PointsIn(r.out + r.err));
        ASSERT_GT(points.back(), 0) << p.name << " did not reach game over:\n" << r.err;
    }
    ASSERT_NE(points[0], points[1]) << "the ranks would rest on who came first";

    // Each copy's own outbox holds its token (signing in again needs no registration) and
    // any report the copy had not sent before it stopped: both go out before anyone looks.
    std::vector<std::unique_ptr<NetworkGameServices>> providers;
    for (const Player& p : players) {
        Settings::SetString(LocalGameServices::PlayerNameKey, p.name);
        NetworkGameServices::Options po;
        po.address = address;
        po.outboxPath = Files::Join(p.dir, NetworkGameServices::OutboxFile);
        po.timeout = milliseconds(5000);
        po.retryInterval = milliseconds(100);
        providers.push_back(std::make_unique<NetworkGameServices>(po));
        bool answered = false, ok = false;
        providers.back()->Authenticate([&](bool r) { answered = true, ok = r; });
        for (int t = 0; t < 1500 && !answered; ++t) providers.back()->Poll(), std::this_thread::sleep_for(milliseconds(20));
        ASSERT_TRUE(ok) << p.name;
    }
    for (auto& services : providers) {
        for (int t = 0; t < 1500 && services->WaitingReports() > 0; ++t)
            services->Poll(), std::this_thread::sleep_for(milliseconds(20));
        ASSERT_EQ(services->WaitingReports(), 0);
    }

    for (size_t i = 0; i < players.size(); ++i) {
        NetworkGameServices& services = *providers[i];
        bool answered = false, ok = false;
        LeaderboardPage page;
        answered = ok = false;
        services.LoadLeaderboard("arena_highscores_purists", 10, [&](bool r, LeaderboardPage p) {
            answered = true, ok = r, page = std::move(p);
        });
        for (int t = 0; t < 1500 && !answered; ++t) services.Poll(), std::this_thread::sleep_for(milliseconds(20));
        ASSERT_TRUE(ok);
        ASSERT_EQ(page.top.size(), 2u);
        size_t best = points[0] > points[1] ? 0 : 1;
        EXPECT_EQ(page.top[0].player, players[best].name);
        EXPECT_EQ(page.top[0].score, points[best]);
        EXPECT_EQ(page.top[1].player, players[1 - best].name);
        EXPECT_EQ(page.top[1].score, points[1 - best]);
        ASSERT_TRUE(page.own);
        EXPECT_EQ(page.own->player, players[i].name);
        EXPECT_EQ(page.own->rank, i == best ? 1 : 2);
    }
}

}  // namespace
}  // namespace gn
