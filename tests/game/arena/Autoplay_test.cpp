// The bot plays a seeded arena game to its end in a headless run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "game/frame/PlayerData.h"
#include "game/frame/PlayerDataSerializer.h"
#include "support/HeadlessWorld.h"
#include "support/Process.h"

namespace gn::game {
namespace {

using gn::test::MakeTempDir;
using gn::test::RunProcess;

struct Outcome {
    int exitCode = -1;
    std::string line;
    int frame = 0, points = 0, bosses = 0, waves = 0;
    int drops = 0, collected = -1;
    int purchases = -1, videos = -1;
    int weaponChanges = -1;
    std::string cause;
};

Outcome Play(const std::string& dir, const std::string& character = "", const std::string& seed = "1") {
    std::vector<std::string> args{GN_BINARY, "--headless", "--scene", "Main", "--autoplay", "--seed", seed, "--fixed-dt",
                                  "--frames", "36000", "--data-dir", dir, "--config-dir", dir};
    if (!character.empty()) {
        args.push_back("--character");
        args.push_back(character);
    }
    auto r = RunProcess(args);
    Outcome o;
    o.exitCode = r.exitCode;
    std::smatch m;
    std::string all = r.out + r.err;
    static const std::regex summary(R"(autoplay: game over at frame (\d+): (\d+) points, (\d+) bosses, (\d+) waves cleared)");
    if (std::regex_search(all, m, summary)) {
        o.line = m[0];
        o.frame = std::stoi(m[1]);
        o.points = std::stoi(m[2]);
        o.bosses = std::stoi(m[3]);
        o.waves = std::stoi(m[4]);
    }
    // Drops of the zombies game over clears away land under the game-over window: only
    // those dropped while the player could still reach them count.
    static const std::regex looted(R"(LOOTED ITEM: )");
    size_t playEnd = all.find("clearing away ");
    std::string played = all.substr(0, playEnd);
    o.drops = static_cast<int>(std::distance(std::sregex_iterator(played.begin(), played.end(), looted), std::sregex_iterator()));
    static const std::regex gathered(R"(autoplay: loot: (\d+) drops collected)");
    if (std::regex_search(all, m, gathered)) o.collected = std::stoi(m[1]);
    static const std::regex changed(R"(autoplay: weapons: (\d+) changes)");
    if (std::regex_search(all, m, changed)) o.weaponChanges = std::stoi(m[1]);
    static const std::regex caused(R"(autoplay: cause: ([^\n]*))");
    if (std::regex_search(all, m, caused)) o.cause = m[1];
    static const std::regex shopped(R"(autoplay: shop: (\d+) purchases, (\d+) videos watched)");
    if (std::regex_search(all, m, shopped)) {
        o.purchases = std::stoi(m[1]);
        o.videos = std::stoi(m[2]);
    }
    return o;
}

TEST(Autoplay, ASeededGameReachesTheThirdWaveEndsInGameOverAndIsTheSameEveryRun) {
    std::string a = MakeTempDir("gravenight-autoplay"), b = MakeTempDir("gravenight-autoplay");
    Outcome first = Play(a), second = Play(b);
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_FALSE(first.line.empty()) << "the game ended before the frame limit";
    EXPECT_GE(first.waves, 2) << "the third wave was reached";
    EXPECT_EQ(first.line, second.line) << "deterministic with --seed and --fixed-dt";
    // The profile of the run counts the game.
    std::ifstream file(a + "/Save/save.rsf", std::ios::binary);
    ASSERT_TRUE(file) << "the profile was saved";
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    std::optional<PlayerData> profile = PlayerDataSerializer::Decode(bytes, error);
    ASSERT_TRUE(profile) << error;
    EXPECT_EQ(profile->ArenaGamesPlayed(), 1);
    EXPECT_GT(profile->ArenaHighscore(), 0);
    // The summary counts the waves the profile holds: the one game over ends is not cleared.
    EXPECT_EQ(profile->ArenaWavesCleared(), first.waves);
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}

// Between waves the bot spends its takings in the shop, as a careful player would.
TEST(Autoplay, TheBotShopsBetweenWaves) {
    std::string dir = MakeTempDir("gravenight-autoplay");
    // A seed whose game lasts eight waves, long enough to run low more than once.
    Outcome o = Play(dir, "", "12");
    ASSERT_FALSE(o.line.empty()) << "the game ended before the frame limit";
    EXPECT_GE(o.purchases, 3) << "rounds or hearts bought when they ran low";
    EXPECT_GE(o.videos, 1) << "a video watched when the money fell short";
    std::filesystem::remove_all(dir);
}

// A dry gun is put away for one that still has rounds, and the game is lost to bites while
// there is still something to shoot with, not by standing with an empty gun.
TEST(Autoplay, TheBotChangesToAGunWithRoundsAndIsBittenWhileArmed) {
    std::string dir = MakeTempDir("gravenight-autoplay");
    Outcome o = Play(dir, "", "12");
    ASSERT_FALSE(o.line.empty()) << "the game ended before the frame limit";
    EXPECT_GE(o.weaponChanges, 1) << "the minigun ran dry and another gun was taken up";
    // Bitten while still fighting: with rounds left, or with the blade once every gun ran
    // dry (which of the two depends on the build's arithmetic over a long game), never
    // standing empty-handed.
    EXPECT_TRUE(o.cause == "bitten with ammunition left" || o.cause.ends_with(", fighting with the blade")) << o.cause;
    std::filesystem::remove_all(dir);
}

// Zombies drop loot and the bot gathers it, between waves and when the way is clear.
TEST(Autoplay, TheBotCollectsMostOfTheLootTheZombiesDrop) {
    std::string dir = MakeTempDir("gravenight-autoplay");
    Outcome o = Play(dir);
    ASSERT_FALSE(o.line.empty()) << "the game ended before the frame limit";
    EXPECT_GT(o.drops, 10) << "dead zombies drop loot";
    EXPECT_GE(o.collected * 5, o.drops * 4) << o.collected << " of " << o.drops << " drops collected";
    std::filesystem::remove_all(dir);
}

// With a blade the bot has to close in to hurt anything: kept at a gun's distance it
// would score nothing and outlast the frame limit.
TEST(Autoplay, ACharacterWithABladeFightsUpCloseScoresAndEndsInGameOver) {
    std::string dir = MakeTempDir("gravenight-autoplay");
    Outcome o = Play(dir, "Butcher");
    ASSERT_EQ(o.exitCode, 0);
    ASSERT_FALSE(o.line.empty()) << "the game ended before the frame limit";
    EXPECT_GT(o.points, 0);
    EXPECT_GE(o.waves, 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gn::game
