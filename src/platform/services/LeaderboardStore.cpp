/*
 * Stores scores in SQLite and ranks them with queries, through one connection and a set of
 * statements prepared on opening. Opening checks the file and sorts failures into damage, which
 * moves the file aside and starts an empty one, and other errors, which leave the file alone and
 * the store closed. A report runs as one transaction and is tried once more if the file had to be
 * replaced. Readers and writers share the prepared statements, so each use resets its statement
 * before the next one binds values.
 */
#include "platform/services/LeaderboardStore.h"

#include <sqlite3.h>

#include <utility>

#include "platform/Files.h"
#include "platform/Log.h"

namespace gn {

namespace {

// Version of the layout below, kept in the file's user_version.
constexpr int kSchemaVersion = 1;

// `seq` orders equal scores: the counter hands out one number per improved score, so the
// player who reached a score first ranks above a later one with the same score.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS counter(next INTEGER NOT NULL);"
    "INSERT INTO counter SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM counter);"
    "CREATE TABLE IF NOT EXISTS scores("
    "  board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, seq INTEGER NOT NULL,"
    "  PRIMARY KEY(board, player)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores(board, score DESC, seq);";

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Clears the caller's pointer too, so finalizing twice is harmless: SQLite ignores a null
// statement.
void Finalize(sqlite3_stmt*& s) {
    sqlite3_finalize(s);
    s = nullptr;
}

// Runs a statement to its end and resets it; the last result code.
int Run(sqlite3_stmt* s) {
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    // Without the reset the statement stays active, and binding new values to it would fail. The
    // result code was taken before it.
    sqlite3_reset(s);
    return rc;
}

void BindText(sqlite3_stmt* s, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need not outlive the call.
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    // The byte count is asked for after the text, so it is the length of the UTF-8 form. A NULL
    // column becomes an empty string.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

bool Acceptable(const std::string& board, const std::string& player) {
    return !board.empty() && board.size() <= LeaderboardStore::MaxBoardBytes && !player.empty() &&
           player.size() <= LeaderboardStore::MaxPlayerBytes;
}

}  // namespace

LeaderboardStore::LeaderboardStore(std::string path) : path_(std::move(path)) { OpenOrRecreate(); }

LeaderboardStore::~LeaderboardStore() { Close(); }

void LeaderboardStore::Close() {
    // Statements go before the connection, because sqlite3_close refuses to close while any of
    // them is left.
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &upsert_, &bump_, &top_, &entry_, &above_}) Finalize(*s);
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool LeaderboardStore::OpenOrRecreate() {
    Outcome first = TryOpen();
    if (first == Outcome::Ok) return true;
    // Only damage replaces the file. A lock or a missing permission says nothing against the
    // stored scores, so they stay where they are.
    if (first == Outcome::Damaged) {
        Recreate("is damaged");
        return db_ != nullptr;
    }
    return false;
}

void LeaderboardStore::Recreate(const char* what) {
    // The connection is closed before its file is moved.
    Close();
    std::string aside = Files::KeepAside(path_, false);
    // The journal files belong to the damaged file; they must not be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm"})
        if (Files::EntryExists(path_ + suffix)) Files::KeepAside(path_ + suffix, false);
    Log::Warn("leaderboards: {} {}; kept as {} and the boards start empty", Log::Escape(path_), what,
              aside.empty() ? std::string("nothing (it could not be moved)") : Log::Escape(aside));
    // If the damaged file is still in place, opening the path would only find it again, so the
    // store stays closed. TryOpen() is called directly, not OpenOrRecreate(), so a second failure
    // cannot start another round.
    if (aside.empty() || TryOpen() != Outcome::Ok) Close();
}

LeaderboardStore::Outcome LeaderboardStore::TryOpen() {
    // NOMUTEX leaves out SQLite's own locking of the connection: two threads must not use this
    // store at the same time.
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    auto fail = [&](int code) {
        // The message is copied before Close(), since its text belongs to the connection. A failed
        // open usually still leaves a handle that has to be closed.
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        Close();
        if (IsDamage(code)) return Outcome::Damaged;
        Log::Warn("leaderboards: cannot open {}: {}", Log::Escape(path_), message);
        return Outcome::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    // Another connection's lock is waited for up to a second before a call gives up with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 1000);
    sqlite3_extended_result_codes(db_, 1);

    // Anything that reads the file's pages finds garbage here.
    sqlite3_stmt* pragma = nullptr;
    auto single = [&](const char* sql, std::string* text) {
        int code = sqlite3_prepare_v2(db_, sql, -1, &pragma, nullptr);
        if (code != SQLITE_OK) return code;
        code = sqlite3_step(pragma);
        if (code == SQLITE_ROW) {
            if (text) *text = ColumnText(pragma, 0);
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            code = SQLITE_OK;
        }
        Finalize(pragma);
        return code;
    };
    std::string value;
    if ((rc = single("PRAGMA journal_mode=WAL", &value)) != SQLITE_OK) return fail(rc);
    // SQLite reports a refused mode change by answering with the mode still in force, not with an
    // error code.
    if (value != "wal") {
        Log::Warn("leaderboards: {} cannot run in WAL mode ({})", Log::Escape(path_), Log::Escape(value));
        Close();
        return Outcome::Failed;
    }
    // In WAL mode a commit survives a crash of the game; only a power cut may lose the last one.
    if ((rc = single("PRAGMA synchronous=NORMAL", nullptr)) != SQLITE_OK) return fail(rc);
    if ((rc = single("PRAGMA quick_check", &value)) != SQLITE_OK) return fail(rc);
    // quick_check itself succeeds on a damaged file and describes the problem in its row, so the
    // text decides.
    if (value != "ok") return fail(SQLITE_CORRUPT);
    if ((rc = single("PRAGMA user_version", &value)) != SQLITE_OK) return fail(rc);
    // A new file has version 0 and gets the schema below; any other number than ours is a foreign
    // layout.
    if (value != "0" && value != std::to_string(kSchemaVersion)) return fail(SQLITE_FORMAT);

    char* error = nullptr;
    // Tables and version are committed together, so an interrupted setup leaves version 0 and runs
    // again next time. On a file already set up, the IF NOT EXISTS clauses change nothing.
    rc = sqlite3_exec(db_, (std::string("BEGIN;") + kSchema + "PRAGMA user_version=" +
                            std::to_string(kSchemaVersion) + ";COMMIT;")
                               .c_str(),
                      nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK) {
        // A table of ours with another shape is as good as garbage.
        return fail((rc & 0xff) == SQLITE_ERROR ? SQLITE_FORMAT : rc);
    }
    struct Prepared {
        sqlite3_stmt** slot;
        const char* sql;
    };
    // With the counter at 5, Ann's 300 gets seq 5 and the counter moves to 6. Bob's 300 then gets
    // seq 6 and ranks below her. If Ann reports 300 or less again, the upsert's WHERE rejects it
    // and she keeps seq 5. BEGIN IMMEDIATE takes the write lock at the start, so a busy file shows
    // before anything is changed.
    for (const Prepared& p : {
             Prepared{&begin_, "BEGIN IMMEDIATE"},
             Prepared{&commit_, "COMMIT"},
             Prepared{&rollback_, "ROLLBACK"},
             Prepared{&upsert_,
                      "INSERT INTO scores(board, player, score, seq) VALUES(?1, ?2, ?3, (SELECT next FROM counter))"
                      " ON CONFLICT(board, player) DO UPDATE SET score = excluded.score, seq = excluded.seq"
                      " WHERE excluded.score > scores.score"},
             Prepared{&bump_, "UPDATE counter SET next = next + 1"},
             Prepared{&top_, "SELECT player, score FROM scores WHERE board = ?1 ORDER BY score DESC, seq ASC LIMIT ?2"},
             Prepared{&entry_, "SELECT score, seq FROM scores WHERE board = ?1 AND player = ?2"},
             Prepared{&above_,
                      "SELECT COUNT(*) FROM scores WHERE board = ?1 AND (score > ?2 OR (score = ?2 AND seq < ?3))"},
         }) {
        rc = sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.slot, nullptr);
        // Preparing also tests the layout: a missing column is a plain SQLITE_ERROR here, and so
        // counts as a foreign schema.
        if (rc != SQLITE_OK) return fail((rc & 0xff) == SQLITE_ERROR ? SQLITE_FORMAT : rc);
    }
    return Outcome::Ok;
}

LeaderboardStore::Outcome LeaderboardStore::ReportOnce(const std::string& board, const std::string& player,
                                                       int64_t score) {
    int rc = Run(begin_);
    // No transaction was opened, so there is nothing to roll back.
    if (rc != SQLITE_DONE) return IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
    BindText(upsert_, 1, board);
    BindText(upsert_, 2, player);
    sqlite3_bind_int64(upsert_, 3, score);
    rc = Run(upsert_);
    sqlite3_clear_bindings(upsert_);
    // No changed row means the stored score was at least as good; the counter then stays, and the
    // empty transaction still commits as a success.
    if (rc == SQLITE_DONE && sqlite3_changes(db_) > 0) rc = Run(bump_);
    if (rc == SQLITE_DONE) rc = Run(commit_);
    if (rc == SQLITE_DONE) return Outcome::Ok;
    // Read before the rollback, which would replace the connection's last error.
    std::string message = sqlite3_errmsg(db_);
    // Some errors make SQLite roll back by itself; autocommit is then on again and a second
    // ROLLBACK would fail.
    if (!sqlite3_get_autocommit(db_)) Run(rollback_);
    if (IsDamage(rc)) return Outcome::Damaged;
    Log::Warn("leaderboards: a score could not be stored in {}: {}", Log::Escape(path_), message);
    return Outcome::Failed;
}

bool LeaderboardStore::Report(const std::string& board, const std::string& player, int64_t score) {
    if (!Acceptable(board, player) || !db_) return false;
    Outcome outcome = ReportOnce(board, player, score);
    if (outcome == Outcome::Damaged) {
        // Damaged while the game runs (the disk, another program): start over once.
        Recreate("was damaged while in use");
        // The retry writes into the new empty file. If that could not be opened, the outcome
        // remains Damaged and the report is answered with false.
        if (db_) outcome = ReportOnce(board, player, score);
    }
    return outcome == Outcome::Ok;
}

std::vector<LeaderboardEntry> LeaderboardStore::Top(const std::string& board, int count) {
    std::vector<LeaderboardEntry> entries;
    // A negative LIMIT means no limit in SQLite, so such counts must not reach the query.
    if (!db_ || count <= 0 || board.empty() || board.size() > MaxBoardBytes) return entries;
    BindText(top_, 1, board);
    sqlite3_bind_int(top_, 2, count);
    // The rank comes from the list's size before the insertion: the first row gets 0 + 1, the
    // third 2 + 1.
    while (sqlite3_step(top_) == SQLITE_ROW)
        entries.push_back({ColumnText(top_, 0), sqlite3_column_int64(top_, 1), static_cast<int64_t>(entries.size()) + 1});
    sqlite3_reset(top_);
    sqlite3_clear_bindings(top_);
    return entries;
}

std::optional<LeaderboardEntry> LeaderboardStore::Entry(const std::string& board, const std::string& player) {
    if (!db_ || !Acceptable(board, player)) return std::nullopt;
    BindText(entry_, 1, board);
    BindText(entry_, 2, player);
    std::optional<LeaderboardEntry> entry;
    int64_t seq = 0;
    if (sqlite3_step(entry_) == SQLITE_ROW) {
        // Rank 0 marks an entry whose place has not been counted yet.
        entry = LeaderboardEntry{player, sqlite3_column_int64(entry_, 0), 0};
        seq = sqlite3_column_int64(entry_, 1);
    }
    sqlite3_reset(entry_);
    sqlite3_clear_bindings(entry_);
    if (!entry) return entry;
    BindText(above_, 1, board);
    sqlite3_bind_int64(above_, 2, entry->score);
    sqlite3_bind_int64(above_, 3, seq);
    // Rank is one more than the entries ahead: higher scores, and equal ones with a lower seq. Two
    // ahead give rank 3.
    if (sqlite3_step(above_) == SQLITE_ROW) entry->rank = sqlite3_column_int64(above_, 0) + 1;
    sqlite3_reset(above_);
    sqlite3_clear_bindings(above_);
    // A rank still at 0 means the count failed, and the entry is withheld instead of shown without
    // a place.
    return entry->rank > 0 ? entry : std::nullopt;
}

}  // namespace gn
