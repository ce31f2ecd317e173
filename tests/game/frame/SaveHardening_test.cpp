// The profile file against what a user's folder can hold: oversized and special files,
// counters at their largest, members this version does not know, and bytes that must
// not reach the log raw.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

#include "game/frame/BinaryGraph.h"
#include "game/frame/BinaryWriter.h"
#include "game/frame/GameInitController.h"
#include "game/frame/PlayerData.h"
#include "game/frame/PlayerDataSerializer.h"
#include "game/frame/PlayerDataUpdater.h"
#include "platform/Files.h"
#include "support/HeadlessWorld.h"
#include "tests/game/frame/ProfileFixture.h"
#include "tests/game/frame/StreamBytes.h"

namespace gn::game {
namespace {

namespace fs = std::filesystem;

using test::FilesIn;
using test::ReadFile;
using test::WriteFile;

bool HasRawControlBytes(const std::string& line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        // Without this cast a char of 0x80 or above is negative on platforms where char is signed,
        // so ordinary UTF-8 text would compare below 0x20 and count as control bytes.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// A profile stream laid out as the game writes one, with whatever the caller adds.
std::vector<uint8_t> ProfileWith(const std::string& wrapperName, const std::vector<std::pair<std::string, int32_t>>& extra,
                                 int32_t counters = 0, bool emptyCharacters = false) {
    BinaryGraph graph;
    BinaryRef wrapper = graph.AddClass(wrapperName);
    BinaryRef data = graph.AddClass("PlayerData");
    graph.AddReference(wrapper, "playerData", BinaryType::Class("PlayerData"), data);
    for (const char* name : {"keys", "arenaGamesPlayed", "arenaWavesCleared", "arenaHighscore", "arenaZombiesKilled"})
        graph.AddInt32(data, name, counters);
    std::vector<BinaryValue> slots(4, BinaryValue::Number(0));
    // The list has four slots whatever its size. With emptyCharacters the size is 0 while the
    // slots stay, which gives a well-formed stream whose owner has no character at all.
    BinaryRef list = graph.AddList(BinaryKind::Enum, "PlayableCharacters", std::move(slots), emptyCharacters ? 0 : 1, 1);
    graph.AddReference(data, "unlockedCharacters", BinaryType::List(BinaryKind::Enum, "PlayableCharacters"), list);
    graph.AddEnum(data, "selectedCharacter", "PlayableCharacters", 0);
    // Extra members join the same PlayerData object after the seven known ones, so a reader meets
    // them as named int fields of a class it otherwise recognises.
    for (auto& [name, value] : extra) graph.AddInt32(data, name, value);
    graph.SetRoot(wrapper);
    return BinaryWriter().Write(graph);
}

class SaveHardening : public test::ProfileFixture {};

TEST_F(SaveHardening, OversizedAndSpecialProfileFilesAreKeptAsideWithoutBlockingAndANewProfileIsWritten) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        fs::file_type kept;  // what the aside name holds afterwards
    };
    const Case cases[] = {
        {"far larger than any profile",
         [](const std::string& p) {
             // The file starts with a complete valid profile and is padded to one byte over
             // MaxUserFileBytes, the smallest size that crosses the limit.
             std::vector<uint8_t> huge = fixture::NewProfileBytes();
             huge.resize(Files::MaxUserFileBytes + 1, 0x0B);
             WriteFile(p, huge);
         },
         fs::file_type::regular},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, fs::file_type::fifo},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, fs::file_type::symlink},
        {"a directory", [](const std::string& p) { fs::create_directories(p); }, fs::file_type::directory},
    };
    for (const auto& c : cases) {
        // Each case needs a clean instance, log and folder, because the checks below count log
        // lines and files. Removing the folder deletes the symlink itself and leaves the device it
        // points to alone.
        PlayerData::SetInstance(nullptr);
        world.GetLog().Clear();
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(file);
        // Returning from here is part of the test: a plain blocking open of the FIFO would wait
        // for a writer that never comes, and reading /dev/zero to its end would never finish.
        Start();
        ASSERT_TRUE(PlayerData::Instance()) << c.what;
        EXPECT_EQ(PlayerData::Instance()->UnlockedCharacters()->Count(), 1) << c.what;
        EXPECT_EQ(ReadFile(file), fixture::NewProfileBytes()) << c.what;
        EXPECT_EQ(LinesWith("could not be read"), 1u) << c.what;
        auto names = FilesIn(dir);
        // One name is the new profile and the other the file moved aside. "save.rsf" is a prefix
        // of the aside name, so in sorted order the aside file is names[1].
        ASSERT_EQ(names.size(), 2u) << c.what;
        EXPECT_EQ(names[1].rfind("save.rsf.corrupt-", 0), 0u) << c.what;
        // symlink_status looks at the link itself. Plain status would follow it and report the
        // type of /dev/zero, hiding whether the link was moved as it was.
        EXPECT_EQ(fs::symlink_status(dir + names[1]).type(), c.kept) << c.what;
    }
    fs::remove_all(dir);
}

TEST_F(SaveHardening, CountersAtTheirLargestStayThereInsteadOfWrapping) {
    WriteFile(file, ProfileWith("PlayerDataSerializer", {}, INT32_MAX));
    Start();
    // Confirms that the stored maximum was really loaded. Starting from 0, the updates below would
    // never come near the overflow.
    ASSERT_EQ(PlayerData::Instance()->Keys(), INT32_MAX);
    PlayerDataUpdater* updater = world.Create("Updater")->AddComponent<PlayerDataUpdater>();
    updater->UpdateArenaGamesPlayed();
    updater->UpdateArenaWavesCleared();
    updater->UpdateArenaZombiesKilled();
    // Saving and loading again means that the values compared below have also survived the trip
    // through the file, not just the additions in memory.
    updater->SaveData();
    ASSERT_TRUE(PlayerDataSerializer::LoadFromFile());
    // Bound after the load, so that it refers to the profile just read and not to an instance the
    // load may have replaced.
    const PlayerData& p = *PlayerData::Instance();
    EXPECT_EQ(p.ArenaGamesPlayed(), INT32_MAX);
    EXPECT_EQ(p.ArenaWavesCleared(), INT32_MAX);
    EXPECT_EQ(p.ArenaZombiesKilled(), INT32_MAX);
}

TEST_F(SaveHardening, AFileWithMembersThisVersionDoesNotKnowIsCopiedAsideBeforeItIsOverwritten) {
    // The values differ from each other and from the known counters' 5, and the exact bytes are
    // kept for comparison with the copy made later.
    auto original = ProfileWith("PlayerDataSerializer", {{"arenaBestWave", 12}, {"arenaBossesSlain", 3}}, 5);
    WriteFile(file, original);
    Start();
    ASSERT_EQ(PlayerData::Instance()->Keys(), 5) << "the members it knows are read";
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"save.rsf"}) << "nothing is written while only reading";
    PlayerData::Instance()->SetKeys(6);
    ASSERT_TRUE(PlayerDataSerializer::SaveToFile());
    auto names = FilesIn(dir);
    ASSERT_EQ(names.size(), 2u);
    // The dot at the end of the prefix matters: without it the profile's own name, "save.rsf",
    // would match too.
    EXPECT_EQ(names[1].rfind("save.rsf.", 0), 0u) << names[1];
    EXPECT_EQ(ReadFile(dir + names[1]), original) << "the copy is the file as it was";
    // Both names are found on one line each, and the same counts must hold after the second save,
    // so the warning is not repeated.
    EXPECT_EQ(LinesWith("arenaBestWave"), 1u);
    EXPECT_EQ(LinesWith("arenaBossesSlain"), 1u) << "one warning names every member";
    // Once kept, later saves simply write.
    ASSERT_TRUE(PlayerDataSerializer::SaveToFile());
    EXPECT_EQ(FilesIn(dir).size(), 2u);
    EXPECT_EQ(LinesWith("arenaBestWave"), 1u);
}

TEST_F(SaveHardening, ARepairedProfileIsLogged) {
    WriteFile(file, ProfileWith("PlayerDataSerializer", {}, 0, true));
    Start();
    // The stream held zero unlocked characters, so the one counted here was put in while loading,
    // and the log has to name it.
    ASSERT_EQ(PlayerData::Instance()->UnlockedCharacters()->Count(), 1);
    EXPECT_EQ(LinesWith("LauraCraft"), 1u);
}

TEST_F(SaveHardening, NamesFromAFileReachTheLogEscaped) {
    // Written raw, the newline would let the rest of the name pass for a log line of its own, and
    // the escape sequence would clear a terminal showing the log.
    WriteFile(file, ProfileWith("Forged\n[error] the profile was deleted\x1b[2J", {}));
    Start();
    ASSERT_TRUE(PlayerData::Instance());
    size_t mentions = 0;
    for (const auto& line : world.GetLog().Lines()) {
        EXPECT_FALSE(HasRawControlBytes(line)) << line;
        // The doubled backslashes search for the visible text \x0a and \x1b. Adding the bool
        // counts matching lines, so the name must be reported once, whole and on a single line.
        mentions += line.find("Forged\\x0a[error] the profile was deleted\\x1b[2J") != std::string::npos;
    }
    EXPECT_EQ(mentions, 1u);
}

}  // namespace
}  // namespace gn::game
