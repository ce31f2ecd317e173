/*
 * Checks a score store kept in an SQLite file, by calling Report, Top and Entry on a database in a
 * temporary directory. The early tests fix the ranking rules and which names are taken; one reads
 * the file through a second SQLite connection to see that reports are committed. The later ones
 * put damaged or foreign content at the path before the constructor runs, and expect an empty,
 * working store with the old file moved to a .corrupt name. The last expects a closed store whose
 * calls fail quietly.
 */
#include "platform/services/LeaderboardStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>
#include <fstream>

#include "platform/Files.h"
#include "support/HeadlessWorld.h"

namespace gn {
namespace {

using test::MakeTempDir;

// AnUnwritablePlaceFailsWithoutACrash spells out boards.db itself to block this very path, so the
// two names must change together.
std::string DatabaseIn(const std::string& dir) { return Files::Join(dir, "boards.db"); }

// Keeps the order of the entries, so one comparison checks both the ranking and how many rows came
// back.
std::vector<std::string> Names(const std::vector<LeaderboardEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.player);
    return names;
}

TEST(LeaderboardStore, KeepsTheBestScoreOfEachPlayer) {
    LeaderboardStore store(DatabaseIn(MakeTempDir("gn-boards")));
    ASSERT_TRUE(store.IsOpen());
    struct Report {
        const char* player;
        int64_t score;
    };
    // Ada goes 500, 300, 1200 and Bo 900, 899: a lower score must neither fail nor replace the
    // best, and a higher one must replace it. That leaves Ada with 1200 and Bo with 900.
    for (Report r : {Report{"Ada", 500}, Report{"Bo", 900}, Report{"Ada", 300}, Report{"Ada", 1200}, Report{"Bo", 899}})
        ASSERT_TRUE(store.Report("arena", r.player, r.score)) << "a lower score is taken, just not kept";
    auto top = store.Top("arena", 10);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].player, "Ada");
    EXPECT_EQ(top[0].score, 1200);
    EXPECT_EQ(top[0].rank, 1);
    EXPECT_EQ(top[1].player, "Bo");
    EXPECT_EQ(top[1].score, 900);
    EXPECT_EQ(top[1].rank, 2);
    auto bo = store.Entry("arena", "Bo");
    ASSERT_TRUE(bo);
    EXPECT_EQ(bo->score, 900);
    EXPECT_EQ(bo->rank, 2);
    EXPECT_FALSE(store.Entry("arena", "Cy")) << "no score, no rank";
    EXPECT_TRUE(store.Top("other board", 10).empty()) << "boards are kept apart";
}

// Ties are settled by when a player reached the score, not by name, by first appearance on the
// board or by the last report.
TEST(LeaderboardStore, EqualScoresRankWhoReachedThemFirst) {
    std::string path = DatabaseIn(MakeTempDir("gn-boards"));
    {
        // This store is destroyed at the end of the scope, before the file is opened again, so the
        // second one starts with nothing in memory.
        LeaderboardStore store(path);
        ASSERT_TRUE(store.Report("b", "Late", 100));
        ASSERT_TRUE(store.Report("b", "Early", 50));
        ASSERT_TRUE(store.Report("b", "Early", 100));  // reaches 100 after Late did
        ASSERT_TRUE(store.Report("b", "First", 100));
        ASSERT_TRUE(store.Report("b", "Late", 100));  // the same score again keeps Late's place
        // Late got to 100 first, Early second by rising from 50, and First third, so these three
        // follow Top's 101 in that order.
        ASSERT_TRUE(store.Report("b", "Top", 101));
    }
    // The order is part of the file, not of the running program.
    LeaderboardStore reopened(path);
    EXPECT_EQ(Names(reopened.Top("b", 10)), (std::vector<std::string>{"Top", "Late", "Early", "First"}));
    // Entry finds the rank of a single player, and it must agree with the position in Top even
    // among ties: the three scores of 100 get ranks 2, 3 and 4, not a shared 2.
    for (auto [player, rank] : {std::pair{"Top", 1}, {"Late", 2}, {"Early", 3}, {"First", 4}}) {
        auto e = reopened.Entry("b", player);
        ASSERT_TRUE(e) << player;
        EXPECT_EQ(e->rank, rank) << player;
    }
    EXPECT_EQ(Names(reopened.Top("b", 2)), (std::vector<std::string>{"Top", "Late"})) << "the count is kept to";
    EXPECT_TRUE(reopened.Top("b", 0).empty());
}

TEST(LeaderboardStore, TakesEveryValidNameAndScore) {
    LeaderboardStore store(DatabaseIn(MakeTempDir("gn-boards")));
    // The limit counts bytes and is inclusive: a name of exactly this length is taken here, and
    // one byte more is refused in the next test.
    const std::string longest(LeaderboardStore::MaxPlayerBytes, 'x');
    struct Case {
        std::string player;
        int64_t score;
    };
    // The names mix multi-byte letters, both kinds of quote, SQL text, printf directives and an
    // SQL parameter mark, and each must come back byte for byte. The scores include both ends of
    // int64_t, so the store may not negate or narrow a value: negating INT64_MIN would overflow.
    for (const Case& c : {Case{"Zażółć Gęślą", 10}, Case{"O'Brien", 0}, Case{"Robert'); DROP TABLE scores;--", 7},
                          Case{"%s %n ?1", INT64_MAX}, Case{"minus", -5}, Case{"lowest", INT64_MIN}, Case{longest, 3},
                          Case{"\"quoted\"", 1}}) {
        ASSERT_TRUE(store.Report("arena", c.player, c.score)) << c.player;
        auto e = store.Entry("arena", c.player);
        ASSERT_TRUE(e) << c.player;
        EXPECT_EQ(e->player, c.player);
        EXPECT_EQ(e->score, c.score) << c.player;
    }
    // Eight different names must give eight rows; a name that ended its SQL string early would
    // lose rows or the table.
    EXPECT_EQ(store.Top("arena", 100).size(), 8u) << "no name was taken as SQL";
    EXPECT_EQ(store.Top("arena", 1)[0].score, INT64_MAX);
}

TEST(LeaderboardStore, RefusesEmptyAndOverlongNames) {
    LeaderboardStore store(DatabaseIn(MakeTempDir("gn-boards")));
    struct Case {
        std::string board, player;
    };
    // One case for each way to be refused: an empty board, an empty player, and each name one byte
    // over its own limit.
    for (const Case& c : {Case{"", "Ada"}, Case{"arena", ""}, Case{std::string(LeaderboardStore::MaxBoardBytes + 1, 'b'), "Ada"},
                          Case{"arena", std::string(LeaderboardStore::MaxPlayerBytes + 1, 'p')}}) {
        EXPECT_FALSE(store.Report(c.board, c.player, 1)) << c.board.size() << "/" << c.player.size();
    }
    // A refused report must not leave a row behind either.
    EXPECT_TRUE(store.Top("arena", 10).empty());
}

TEST(LeaderboardStore, RunsInWalModeAndCommitsEachReport) {
    std::string path = DatabaseIn(MakeTempDir("gn-boards"));
    LeaderboardStore store(path);
    ASSERT_TRUE(store.Report("arena", "Ada", 42));
    // Another connection sees the report at once: it was committed, not left in a transaction.
    sqlite3* db = nullptr;
    // The store is still open here, so closing it cannot be what put the report into the file.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    // The text returned by sqlite3_column_text belongs to the statement, so it has to be compared
    // before this call.
    sqlite3_finalize(s);
    // The query spells out the table scores and its columns player and score, so renaming them in
    // the store's schema breaks this test.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT score FROM scores WHERE player = 'Ada'", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(s, 0), 42);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST(LeaderboardStore, ADamagedFileIsKeptAsideAndTheBoardsStartAgain) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The explicit length keeps the null byte that ends SQLite's 16-byte signature; built from the
    // literal alone, the string would stop after 15.
    std::string header("SQLite format 3\0", 16);
    // The first case lacks the signature. The other two carry it, so looking at the first 16 bytes
    // is not enough to reject them: one is 16 + 84 = 100 bytes long, the other 16 + 12288.
    for (const Case& c : {Case{"garbage", "this is not a database at all, just some text\n"},
                          Case{"a cut header", header + std::string(84, '\x7f')},
                          Case{"damaged pages", header + std::string(4096 * 3, '\x5a')}}) {
        std::string dir = MakeTempDir("gn-boards");
        std::string path = DatabaseIn(dir);
        {
            // The stream closes at the end of this scope, so all bytes are on disk before the
            // store opens the file.
            std::ofstream f(path, std::ios::binary);
            f << c.bytes;
        }
        // Capturing starts before the store is built, because the damage is found and logged in
        // its constructor.
        Log::Capture log;
        LeaderboardStore store(path);
        ASSERT_TRUE(store.IsOpen()) << c.what;
        EXPECT_TRUE(Files::FileExists(path + ".corrupt")) << c.what << ": kept for a person to look at";
        auto aside = Files::ReadAllText(path + ".corrupt");
        ASSERT_TRUE(aside);
        EXPECT_EQ(*aside, c.bytes) << c.what << ": kept as it was";
        size_t lines = 0;
        // Adds one for each line that holds the prefix, so a second message about the same damage
        // would fail the check below.
        for (const std::string& line : log.Lines()) lines += line.find("leaderboards:") != std::string::npos;
        EXPECT_EQ(lines, 1u) << c.what << ": one log line";
        EXPECT_TRUE(store.Report("arena", "Ada", 5)) << c.what;
        EXPECT_EQ(store.Top("arena", 10).size(), 1u);
    }
}

TEST(LeaderboardStore, ScribbledPagesOfARealFileAreFound) {
    std::string path = DatabaseIn(MakeTempDir("gn-boards"));
    {
        LeaderboardStore store(path);
        // Enough rows to spread the table over many pages; the size check below makes sure there
        // is room for the damage.
        for (int i = 0; i < 2000; ++i) ASSERT_TRUE(store.Report("arena", "player " + std::to_string(i), i));
    }
    {
        // Checkpointed into the main file (the store closed), then the index pages overwritten.
        auto bytes = Files::ReadAllBytes(path);
        ASSERT_TRUE(bytes && bytes->size() > 8 * 4096);
        // Opening for both input and output keeps the content; output alone would empty the file.
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        // Overwrites bytes 8192 to 24575 of a file longer than 32768, so its header and length
        // stay as they were. The damage shows only if the store examines later pages when it
        // opens.
        f.seekp(2 * 4096);
        std::string scribble(4 * 4096, '\x33');
        f.write(scribble.data(), static_cast<std::streamsize>(scribble.size()));
    }
    Log::Capture log;
    LeaderboardStore store(path);
    ASSERT_TRUE(store.IsOpen());
    EXPECT_TRUE(Files::FileExists(path + ".corrupt"));
    EXPECT_TRUE(log.ContainsSubstring("is damaged"));
    // Nothing is rescued from the damaged file: the 2000 scores stay in the copy set aside, and
    // the new board starts empty.
    EXPECT_TRUE(store.Top("arena", 10).empty());
    EXPECT_TRUE(store.Report("arena", "Ada", 5));
}

TEST(LeaderboardStore, AFileOfAnotherShapeIsKeptAside) {
    std::string path = DatabaseIn(MakeTempDir("gn-boards"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // To SQLite this file is sound, but its scores table lacks the columns the store needs. It
    // must be set aside like a damaged one, or each later report would fail.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('old');", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    LeaderboardStore store(path);
    ASSERT_TRUE(store.IsOpen());
    EXPECT_TRUE(Files::FileExists(path + ".corrupt"));
    EXPECT_TRUE(store.Report("arena", "Ada", 5));
}

TEST(LeaderboardStore, AnUnwritablePlaceFailsWithoutACrash) {
    std::string dir = MakeTempDir("gn-boards");
    // A directory where the file should be: nothing to open and nothing to move it over.
    ASSERT_TRUE(Files::CreateDirectory(Files::Join(dir, "boards.db")));
    Log::Capture log;
    LeaderboardStore store(DatabaseIn(dir));
    EXPECT_FALSE(store.IsOpen());
    // On a closed store each call gives its empty answer, false, no rows or no entry, so a caller
    // need not ask IsOpen first.
    EXPECT_FALSE(store.Report("arena", "Ada", 5));
    EXPECT_TRUE(store.Top("arena", 10).empty());
    EXPECT_FALSE(store.Entry("arena", "Ada"));
    EXPECT_TRUE(log.ContainsSubstring("leaderboards:"));
}

}  // namespace
}  // namespace gn
