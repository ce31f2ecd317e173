// The local leaderboards with 100,000 players on a board: a score report, and the top ten
// with the player's own rank, through the game-services client, next to the same SQL
// statements prepared and stepped directly on an identical copy of the file.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchReport.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/services/LeaderboardStore.h"
#include "platform/services/LocalGameServices.h"

namespace gn {
namespace {

// Compares the game-services client with hand-written SQLite on two copies of one filled database.
// Whichever side is used first triggers Prepare, which fills the client's file, copies it for the
// raw side and names the measured player; both sides then stay open for the rest of the process.
// Reports on one side never touch the other's file. The main function prints rates and ratios by
// benchmark name and deletes the shared folder last.
constexpr int kPlayers = 100000;
constexpr const char* kBoard = "arena_highscores_purists";
// Players hold i * 1000 points; the measured player starts in the middle, and the +1 steps
// of the report benchmarks keep it between the same two neighbours.
constexpr int64_t kMiddleScore = int64_t{kPlayers / 2} * 1000 + 1;

// Creates the folder on first use and returns the same path from then on. The process id in the
// name keeps runs at the same time apart.
const std::string& Dir() {
    static const std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / ("gn-bench-boards-" + std::to_string(::getpid())))
                            .string();
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// Uses the client's own file name inside the folder that Prepare sets as the persistent data path,
// so the rows written here are the ones the client works on.
std::string ServicePath() { return Files::Join(Dir(), LocalGameServices::DatabaseFile); }
std::string RawPath() { return Files::Join(Dir(), "raw.db"); }

// Fills the provider's file once and copies it for the raw side, both checkpointed.
void Prepare() {
    // Services() and Raw both call this, in an order that depends on which benchmarks are
    // selected; the flag makes the second call a no-op.
    static bool done = false;
    if (done) return;
    done = true;
    Log::SetQuiet(true);
    Files::SetPersistentDataPath(Dir());
    Files::SetConfigPath(Dir());
    Settings::Reload();
    {
        // The block closes the store before the copy below. Only the main database file is copied,
        // so rows still held in a write-ahead log would be absent from the raw side.
        LeaderboardStore store(ServicePath());
        for (int i = 0; i < kPlayers; ++i) store.Report(kBoard, "player " + std::to_string(i), int64_t{i} * 1000);
        // One point above player 50000, who holds 50,000,000. Players 50001 to 99999 are ahead,
        // 49,999 of them, so the measured player starts at rank 50,000.
        store.Report(kBoard, "Measured", kMiddleScore);
    }
    std::filesystem::copy_file(ServicePath(), RawPath(), std::filesystem::copy_options::overwrite_existing);
    Settings::SetString(LocalGameServices::PlayerNameKey, "Measured");
}

LocalGameServices& Services() {
    // Allocated once and not deleted, so no destructor runs at exit, after main has removed the
    // folder.
    static LocalGameServices* services = [] {
        Prepare();
        auto* s = new LocalGameServices();
        s->Authenticate(nullptr);
        return s;
    }();
    return *services;
}

// Keeps one connection and its statements, prepared once, so the timed loops pay for binding,
// stepping and resetting but not for parsing SQL.
struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt *begin, *commit, *upsert, *bump, *top, *entry, *above;
    Raw() {
        Prepare();
        sqlite3_open_v2(RawPath().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // In WAL mode with synchronous=NORMAL, SQLite syncs at checkpoints instead of at every
        // commit, which weighs heavily on the cost of a report.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        auto prepare = [&](const char* sql) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
                std::fprintf(stderr, "raw: %s\n", sqlite3_errmsg(db));
            return s;
        };
        begin = prepare("BEGIN IMMEDIATE");
        commit = prepare("COMMIT");
        // Stamps the row with the counter's current value. An existing row changes only for a
        // strictly higher score; an equal or lower one leaves both score and seq alone.
        upsert = prepare(
            "INSERT INTO scores(board, player, score, seq) VALUES(?1, ?2, ?3, (SELECT next FROM counter))"
            " ON CONFLICT(board, player) DO UPDATE SET score = excluded.score, seq = excluded.seq"
            " WHERE excluded.score > scores.score");
        bump = prepare("UPDATE counter SET next = next + 1");
        // Equal scores are ordered by seq, so whoever reached the score first is listed first.
        top = prepare("SELECT player, score FROM scores WHERE board = ?1 ORDER BY score DESC, seq ASC LIMIT ?2");
        entry = prepare("SELECT score, seq FROM scores WHERE board = ?1 AND player = ?2");
        // Counts the rows ahead under the same order as the top list: higher scores, plus equal
        // scores with a smaller seq.
        above = prepare("SELECT COUNT(*) FROM scores WHERE board = ?1 AND (score > ?2 OR (score = ?2 AND seq < ?3))");
    }
    // Steps past any rows and resets the statement so it can be bound and run again. An error ends
    // the loop just as SQLITE_DONE does.
    static void Done(sqlite3_stmt* s) {
        while (sqlite3_step(s) == SQLITE_ROW) {
        }
        sqlite3_reset(s);
    }
};

Raw& TheRaw() {
    static Raw* raw = new Raw();
    return *raw;
}

void BM_ReportScore(benchmark::State& state) {
    LocalGameServices& services = Services();
    int64_t score = kMiddleScore;
    int ok = 0;
    // The callback adds 1 per successful report. The total is checked right after the loop, so the
    // callbacks have to have run by then.
    for (auto _ : state) services.ReportScore(++score, kBoard, [&ok](bool r) { ok += r; });
    if (ok != state.iterations()) state.SkipWithError("a report failed");
}
// Real time counts waits on the disk, which CPU time would miss. It also adds "/real_time" to the
// name that main looks up.
BENCHMARK(BM_ReportScore)->UseRealTime();

void BM_RawReportScore(benchmark::State& state) {
    Raw& r = TheRaw();
    int64_t score = kMiddleScore;
    const std::string player = "Measured";
    for (auto _ : state) {
        // Takes the write lock up front; the row and the counter then commit together.
        Raw::Done(r.begin);
        sqlite3_bind_text(r.upsert, 1, kBoard, -1, SQLITE_STATIC);
        sqlite3_bind_text(r.upsert, 2, player.data(), static_cast<int>(player.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(r.upsert, 3, ++score);
        Raw::Done(r.upsert);
        // The change count is 0 when the upsert's WHERE clause turned the score down, and then no
        // sequence number is used up.
        if (sqlite3_changes(r.db) > 0) Raw::Done(r.bump);
        Raw::Done(r.commit);
    }
}
BENCHMARK(BM_RawReportScore)->UseRealTime();

void BM_TopTenAndOwnRank(benchmark::State& state) {
    LocalGameServices& services = Services();
    int64_t rank = 0;
    for (auto _ : state)
        services.LoadLeaderboard(kBoard, 10, [&rank](bool, LeaderboardPage page) {
            rank = page.own ? page.own->rank : 0;
            benchmark::DoNotOptimize(page.top.data());
        });
    // Both sides publish the rank, so a difference in their answers shows up in the results.
    state.counters["rank"] = static_cast<double>(rank);
}
BENCHMARK(BM_TopTenAndOwnRank)->UseRealTime();

void BM_RawTopTenAndOwnRank(benchmark::State& state) {
    Raw& r = TheRaw();
    const std::string player = "Measured";
    int64_t rank = 0;
    for (auto _ : state) {
        sqlite3_bind_text(r.top, 1, kBoard, -1, SQLITE_STATIC);
        sqlite3_bind_int(r.top, 2, 10);
        while (sqlite3_step(r.top) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(r.top, 0));
            benchmark::DoNotOptimize(sqlite3_column_int64(r.top, 1));
        }
        sqlite3_reset(r.top);
        // This lookup must come before the count, which takes the score and seq found here as
        // parameters.
        sqlite3_bind_text(r.entry, 1, kBoard, -1, SQLITE_STATIC);
        sqlite3_bind_text(r.entry, 2, player.data(), static_cast<int>(player.size()), SQLITE_TRANSIENT);
        int64_t score = 0, seq = 0;
        // The columns are read before the reset, which ends access to the current row.
        if (sqlite3_step(r.entry) == SQLITE_ROW) score = sqlite3_column_int64(r.entry, 0), seq = sqlite3_column_int64(r.entry, 1);
        sqlite3_reset(r.entry);
        sqlite3_bind_text(r.above, 1, kBoard, -1, SQLITE_STATIC);
        sqlite3_bind_int64(r.above, 2, score);
        sqlite3_bind_int64(r.above, 3, seq);
        // The rank is one more than the number of rows ahead: 49,999 ahead gives 50,000.
        if (sqlite3_step(r.above) == SQLITE_ROW) rank = sqlite3_column_int64(r.above, 0) + 1;
        sqlite3_reset(r.above);
    }
    state.counters["rank"] = static_cast<double>(rank);
}
BENCHMARK(BM_RawTopTenAndOwnRank)->UseRealTime();

}  // namespace
}  // namespace gn

int main(int argc, char** argv) {
    int rc = gn::bench::RunWithRatios(argc, argv, [](gn::bench::RatioReporter& r) {
        // A benchmark without a positive time is skipped, which also avoids dividing by zero. A
        // time of 20,000 ns prints as 50,000 per second.
        for (const char* name : {"BM_ReportScore/real_time", "BM_RawReportScore/real_time", "BM_TopTenAndOwnRank/real_time",
                                 "BM_RawTopTenAndOwnRank/real_time"})
            if (double ns = r.Nanos(name); ns > 0) std::printf("%s: %.0f per second\n", name, 1e9 / ns);
        r.PrintRatio("ReportScore / raw SQLite", "BM_ReportScore/real_time", "BM_RawReportScore/real_time", "<= 1.2");
        r.PrintRatio("top 10 + own rank / raw SQLite", "BM_TopTenAndOwnRank/real_time",
                     "BM_RawTopTenAndOwnRank/real_time", "<= 1.2");
    });
    std::error_code ec;
    // The error_code overload keeps a failed clean-up from throwing, so the benchmarks' own result
    // is still returned.
    std::filesystem::remove_all(gn::Dir(), ec);
    return rc;
}
