// What reaches the profile file at game over: every count made by the game-over
// clean-up, the keys and the game itself, in one write.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "ArenaKit.h"
#include "game/frame/PlayerDataSerializer.h"
#include "platform/Files.h"
#include "support/Process.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::ArenaKit;

// Counts the times a file is replaced in its folder (an atomic write ends in a rename).
class ReplacementCounter {
public:
    // Watches the folder and not the file, because a rename puts a new file under the name and a
    // watch on the old one would miss it. The folder is created first since inotify can only watch
    // what exists. Writes made before this point are not counted.
    explicit ReplacementCounter(const std::string& path) : name_(std::filesystem::path(path).filename().string()) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // Non-blocking, so that the read in Count fails once the queue is empty and ends the loop,
        // where a blocking one would wait for the next event.
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ::inotify_add_watch(fd_, std::filesystem::path(path).parent_path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~ReplacementCounter() { ::close(fd_); }
    // Drains the pending events and returns the total since construction, not since the last call:
    // a second write makes it return 2.
    int Count() {
        // The alignment makes it valid to view the start of the buffer as an inotify_event.
        alignas(inotify_event) char buf[8192];
        for (ssize_t n; (n = ::read(fd_, buf, sizeof buf)) > 0;)
            for (char* p = buf; p < buf + n;) {
                auto* e = reinterpret_cast<inotify_event*>(p);
                // Temporary files in the same folder raise events too, so only those carrying the
                // watched name count. An event with no name has a length of zero.
                if (e->len && name_ == e->name) ++count_;
                // Events vary in size: a 16 byte header is followed by len bytes of padded name,
                // so a len of 16 moves on by 32.
                p += sizeof(inotify_event) + e->len;
            }
        return count_;
    }

private:
    std::string name_;
    int fd_ = -1;
    int count_ = 0;
};

// Decodes the file into a separate profile and leaves the shared one alone, so the two can be
// compared. A missing or unreadable file fails the test and gives back an empty profile, which
// avoids reading an empty optional.
PlayerData Saved() {
    auto bytes = Files::ReadAllBytes(PlayerDataSerializer::SaveFile());
    std::string error;
    auto profile = bytes ? PlayerDataSerializer::Decode(*bytes, error) : std::nullopt;
    EXPECT_TRUE(profile) << error;
    return profile ? *profile : PlayerData{};
}

TEST(GameOverSave, TheFileHoldsEveryCountOfTheGameOverInOneWrite) {
    HeadlessWorld w;
    ArenaKit a(w, {.zombiesPerMiniWave = 2, .miniwavesPerWave = 2, .delay = 1.0f});
    // An unlocked character gives the profile more than counts to hold, so the comparison of whole
    // profiles covers that as well.
    PlayerData::Instance()->UnlockedCharacters().emplace().Add(PlayableCharacters::LauraCraft);
    // Set before the wave starts, this makes the mini-wave 2 + 1 = 3 zombies. They are the three
    // kills that the clean-up adds.
    a.game->slainBosses = 1;
    a.startButton->Press();
    w.Step(2);
    ASSERT_EQ(a.spawner->CurrentlySpawnedZombies().size(), 3u) << "zombies are alive when the player dies";
    a.game->points = 2500;
    // Created only now, so that the count covers the game over and nothing from the set-up.
    ReplacementCounter writes(PlayerDataSerializer::SaveFile());
    a.health->ForceKillPlayer();
    ASSERT_TRUE(a.gameOverWindow->ActiveSelf());
    const PlayerData& memory = *PlayerData::Instance();
    EXPECT_EQ(memory.ArenaZombiesKilled(), 3) << "the clean-up's kills are counted";
    EXPECT_EQ(memory.ArenaWavesCleared(), 0) << "the wave game over ends was lost, not cleared";
    EXPECT_EQ(memory.Keys(), 3);
    EXPECT_EQ(Saved(), memory) << "the file equals memory once the window shows";
    EXPECT_EQ(writes.Count(), 1) << "one write at game over";

    // A continued game that ends again is counted and saved whole again.
    a.gameOver->ContinueForAd();
    a.startButton->Press();
    w.Step(2);
    a.health->ForceKillPlayer();
    EXPECT_EQ(PlayerData::Instance()->ArenaGamesPlayed(), 2);
    EXPECT_EQ(PlayerData::Instance()->ArenaWavesCleared(), 0);
    EXPECT_EQ(Saved(), *PlayerData::Instance());
    // One write for each ending, which means that continuing and starting the next wave wrote
    // nothing.
    EXPECT_EQ(writes.Count(), 2);
}

// The bot plays in a separate process, so its printed report and the file it leaves are all there
// is to compare. The limit of 36000 frames keeps a game that never ends from hanging the test.
TEST(GameOverSave, AfterAnAutoplayedGameTheSavedCountsEqualThoseTheBotReports) {
    std::string dir = gn::test::MakeTempDir("gravenight-autoplay-save");
    auto r = gn::test::RunProcess({GN_BINARY, "--headless", "--scene", "Main", "--autoplay", "--seed", "1", "--fixed-dt",
                                   "--frames", "36000", "--data-dir", dir, "--config-dir", dir});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string all = r.out + r.err;
    std::smatch m;
    static const std::regex summary(R"(autoplay: game over at frame \d+: (\d+) points, (\d+) bosses, (\d+) waves cleared)");
    ASSERT_TRUE(std::regex_search(all, m, summary)) << "the game ended before the frame limit";
    // Taken out now because the next search overwrites the matches. The bosses in group 2 are
    // passed over.
    int points = std::stoi(m[1]), waves = std::stoi(m[3]);
    static const std::regex counts(R"(autoplay: profile: (\d+) keys, (\d+) games, (\d+) waves, (\d+) highscore, (\d+) kills)");
    ASSERT_TRUE(std::regex_search(all, m, counts)) << "the bot reports the profile's counts";
    std::ifstream file(dir + "/Save/save.rsf", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    auto saved = PlayerDataSerializer::Decode(bytes, error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->ArenaWavesCleared(), waves);
    // The folder is new and holds no earlier highscore, so the points of this single game must be
    // the highscore.
    EXPECT_EQ(saved->ArenaHighscore(), points);
    EXPECT_EQ(saved->Keys(), std::stoi(m[1]));
    EXPECT_EQ(saved->ArenaGamesPlayed(), std::stoi(m[2]));
    EXPECT_EQ(saved->ArenaWavesCleared(), std::stoi(m[3]));
    EXPECT_EQ(saved->ArenaHighscore(), std::stoi(m[4]));
    EXPECT_EQ(saved->ArenaZombiesKilled(), std::stoi(m[5]));
    // Reached only if no assertion stopped the test, so the folder of a run that failed one stays
    // behind for inspection.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gn::game
