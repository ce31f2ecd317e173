// The profile file, start-up, the arena's updates and the statistics screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/frame/GameInitController.h"
#include "game/frame/PlayerData.h"
#include "game/frame/PlayerDataSerializer.h"
#include "game/frame/PlayerDataUpdater.h"
#include "game/frame/PlayerStats.h"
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

class Profile : public test::ProfileFixture {};

// SetUp leaves no profile in memory and the save file does not exist yet, so Start has to create
// both. The last comparison ties them together: what is in memory equals what the file decodes to.
TEST_F(Profile, FirstStartWritesTheNewProfileAndKeepsWhatItReadBack) {
    ASSERT_FALSE(PlayerDataSerializer::SaveExists());
    Start();
    EXPECT_EQ(file, world.DataDir() + "/Save/save.rsf");
    EXPECT_EQ(ReadFile(file), fixture::NewProfileBytes());
    const PlayerData* p = PlayerData::Instance();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Keys(), 0);
    EXPECT_EQ(p->ArenaGamesPlayed(), 0);
    ASSERT_TRUE(p->UnlockedCharacters());
    EXPECT_EQ(p->UnlockedCharacters()->Count(), 1);
    EXPECT_EQ((*p->UnlockedCharacters())[0], PlayableCharacters::LauraCraft);
    EXPECT_EQ(p->SelectedCharacter(), PlayableCharacters::LauraCraft);
    std::string error;
    EXPECT_EQ(*p, *PlayerDataSerializer::Decode(ReadFile(file), error));
}

TEST_F(Profile, ASecondStartLoadsTheFileAndWritesNothing) {
    PlayerData saved;
    saved.SetKeys(5);
    saved.SetArenaHighscore(1200);
    saved.SetUnlockedCharacters(PlayerData::CharacterList(std::vector{PlayableCharacters::Gerald, PlayableCharacters::Ghost}));
    saved.SetSelectedCharacter(PlayableCharacters::Ghost);
    auto bytes = PlayerDataSerializer::Encode(saved);
    WriteFile(file, bytes);
    // The file is dated an hour back, so that even a rewrite with identical bytes would show as a
    // changed time.
    auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(file, stamp);

    Start();
    ASSERT_TRUE(PlayerData::Instance());
    EXPECT_EQ(*PlayerData::Instance(), saved);
    EXPECT_EQ(ReadFile(file), bytes);
    EXPECT_EQ(fs::last_write_time(file), stamp);
    // A single name in the folder also shows that the good file was not set aside as a corrupt
    // one.
    EXPECT_EQ(FilesIn(world.DataDir() + "/Save"), std::vector<std::string>{"save.rsf"});
}

// The file still says 0 zombies when the second Start runs. If that start loaded it again, the 7
// held in memory would be lost, so a profile already in memory must win over the file.
TEST_F(Profile, ReturningToTheMenuKeepsCountsMadeSinceTheLastSave) {
    Start();
    PlayerData::Instance()->SetArenaZombiesKilled(7);  // counted, not yet saved
    Start();
    EXPECT_EQ(PlayerData::Instance()->ArenaZombiesKilled(), 7);
}

TEST_F(Profile, AnUnreadableProfileIsKeptAsideAndANewOneStarts) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    auto truncated = fixture::NewProfileBytes();
    truncated.resize(300);
    PlayerData badCharacter;
    // Encode writes the number 40 as it is; the range check happens on reading, which makes this a
    // well-formed stream with a bad value.
    badCharacter.SetSelectedCharacter(static_cast<PlayableCharacters>(40));
    const Case cases[] = {
        {"empty", {}},
        {"not a save", fixture::Bytes("{\"keys\": 3}")},
        {"truncated", truncated},
        {"character out of range", PlayerDataSerializer::Encode(badCharacter)},
    };
    for (const auto& c : cases) {
        // Without this the profile of the previous case would still be in memory, and Start would
        // keep it without looking at the spoilt file. The log is cleared too, so that the count of
        // one below belongs to this case alone.
        PlayerData::SetInstance(nullptr);
        world.GetLog().Clear();
        WriteFile(file, c.bytes);
        Start();
        ASSERT_TRUE(PlayerData::Instance()) << c.what;
        EXPECT_EQ(PlayerData::Instance()->UnlockedCharacters()->Count(), 1) << c.what;
        // The new profile is written under the usual name at once, so the next start finds a
        // readable file.
        EXPECT_EQ(ReadFile(file), fixture::NewProfileBytes()) << c.what;
        EXPECT_EQ(LinesWith("could not be read"), 1u) << c.what;
    }
    // Every unreadable file is still there, none written over another.
    auto names = FilesIn(world.DataDir() + "/Save");
    // Five names for four cases: the current save.rsf and one file set aside per case.
    EXPECT_EQ(names.size(), 1 + std::size(cases));
    size_t kept = 0;
    for (auto& n : names) {
        if (n == "save.rsf") continue;
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a prefix test.
        EXPECT_EQ(n.rfind("save.rsf.corrupt-", 0), 0u) << n;
        auto bytes = ReadFile(world.DataDir() + "/Save/" + n);
        // Adds 1 when the set-aside file holds exactly the bytes of one of the cases, so a file
        // that was renamed but altered would leave the sum below four.
        kept += std::any_of(std::begin(cases), std::end(cases), [&](const Case& c) { return c.bytes == bytes; });
    }
    EXPECT_EQ(kept, std::size(cases));
}

TEST_F(Profile, SavingCreatesTheMissingSaveFolder) {
    // SetUp cleared the profile, so an empty one is put in place to give the save something to
    // write.
    PlayerData::SetInstance(std::make_unique<PlayerData>());
    ASSERT_FALSE(Files::DirectoryExists(world.DataDir() + "/Save"));
    EXPECT_TRUE(PlayerDataSerializer::SaveToFile());
    EXPECT_TRUE(PlayerDataSerializer::SaveExists());
}

TEST_F(Profile, AFailedWriteIsLoggedKeepsTheProfileAndTheNextSaveTriesAgain) {
    // "Save" is a plain file, so the folder cannot be made.
    WriteFile(world.DataDir() + "/Save", fixture::Bytes("in the way"));
    // Start must still end with a usable profile in memory although nothing could be stored.
    Start();
    ASSERT_TRUE(PlayerData::Instance());
    EXPECT_EQ(PlayerData::Instance()->UnlockedCharacters()->Count(), 1);
    EXPECT_TRUE(world.GetLog().ContainsSubstring("Could not save the profile"));

    PlayerData::Instance()->SetKeys(4);
    EXPECT_FALSE(PlayerDataSerializer::SaveToFile());
    // The failed save leaves the change in memory, where the later save picks it up.
    EXPECT_EQ(PlayerData::Instance()->Keys(), 4);

    // With the plain file gone the folder can be created, and the same call that just failed now
    // succeeds without a new Start.
    fs::remove(world.DataDir() + "/Save");
    EXPECT_TRUE(PlayerDataSerializer::SaveToFile());
    std::string error;
    EXPECT_EQ(PlayerDataSerializer::Decode(ReadFile(file), error)->Keys(), 4);
}

// Covers both ways a load can fail, first a file that does not decode and then no file. The keys
// stay at 9 each time, so the instance may be replaced only after decoding has succeeded.
TEST_F(Profile, AFailedLoadLeavesTheCurrentProfileAlone) {
    auto current = std::make_unique<PlayerData>();
    current->SetKeys(9);
    PlayerData::SetInstance(std::move(current));
    WriteFile(file, fixture::Bytes("garbage"));
    std::string error;
    EXPECT_FALSE(PlayerDataSerializer::LoadFromFile(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(PlayerData::Instance()->Keys(), 9);
    fs::remove(file);
    EXPECT_FALSE(PlayerDataSerializer::LoadFromFile(&error));
    EXPECT_EQ(PlayerData::Instance()->Keys(), 9);
}

TEST_F(Profile, OnlyAHigherScoreReplacesTheHighscore) {
    Start();
    auto* updater = world.Create("Arena")->AddComponent<PlayerDataUpdater>();
    struct Case {
        int score, expected;
    };
    PlayerData::Instance()->SetArenaHighscore(500);
    // The cases share one profile and depend on their order: 501 raises the score from 500, so the
    // -3 after it is measured against 501. An equal score leaves the value as it was.
    for (auto c : {Case{500, 500}, Case{499, 500}, Case{501, 501}, Case{-3, 501}}) {
        updater->UpdateArenaHighscore(c.score);
        EXPECT_EQ(PlayerData::Instance()->ArenaHighscore(), c.expected) << c.score;
    }
}

TEST_F(Profile, ArenaCountsReachTheFileWithTheNextSave) {
    Start();
    auto* updater = world.Create("Arena")->AddComponent<PlayerDataUpdater>();
    updater->UpdateArenaZombiesKilled();
    updater->UpdateArenaZombiesKilled();
    updater->UpdateArenaWavesCleared();
    updater->UpdateArenaGamesPlayed();
    std::string error;
    // The four update calls change only the profile in memory; the file still holds the counts
    // from Start until SaveData runs.
    EXPECT_EQ(PlayerDataSerializer::Decode(ReadFile(file), error)->ArenaZombiesKilled(), 0);
    updater->SaveData();
    EXPECT_EQ(world.GetLog().Count("SAVING DATA"), 1u);
    auto saved = PlayerDataSerializer::Decode(ReadFile(file), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->ArenaZombiesKilled(), 2);
    EXPECT_EQ(saved->ArenaWavesCleared(), 1);
    EXPECT_EQ(saved->ArenaGamesPlayed(), 1);
}

TEST_F(Profile, TheStatisticsScreenRefreshesEachTimeItIsShown) {
    Start();
    GameObject* screen = world.Create("Stats");
    // Hidden before the component is added, so that the first refresh comes with SetActive(true)
    // and the two refreshes counted at the end match the two times the screen is shown.
    screen->SetActive(false);
    auto* stats = screen->AddComponent<PlayerStats>();
    PlayerData::Instance()->SetArenaHighscore(1234);
    screen->SetActive(true);
    EXPECT_EQ(stats->ArenaHighscoreText(), "1234");
    EXPECT_EQ(stats->ArenaGamesPlayedText(), "0");
    screen->SetActive(false);
    // Changed while the screen is hidden; the text can show 56 only if the second showing reads
    // the profile again.
    PlayerData::Instance()->SetArenaZombiesKilled(56);
    screen->SetActive(true);
    EXPECT_EQ(stats->ArenaZombiesKilledText(), "56");
    EXPECT_EQ(world.GetLog().Count("REFRESHING"), 2u);
}

}  // namespace
}  // namespace gn::game
