/*
 * Opens and checks an SQLite file, replaces it if need be, then serves it through short prepared
 * statements. The constructor leaves db_ null when neither the file nor a fresh one can be used,
 * and the table calls then answer as if empty or failed. Those calls hold mutex_ for one statement
 * each, so Oldest and Remove are separate steps: a report stays on disk until its id is removed.
 */
#include "platform/services/ScoreOutbox.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <utility>

#include "platform/Files.h"
#include "platform/Log.h"

namespace gn {

namespace {

// AUTOINCREMENT never hands out a used id again, even once the table is empty, so ordering by id
// stays the order of adding.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS account(name TEXT PRIMARY KEY, token TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS outbox(id INTEGER PRIMARY KEY AUTOINCREMENT, board TEXT NOT NULL,"
    "  score INTEGER NOT NULL, waves INTEGER NOT NULL, bosses INTEGER NOT NULL, seconds INTEGER NOT NULL);";

// A statement prepared, bound and stepped in one go; finalized when it goes.
struct Statement {
    sqlite3_stmt* s = nullptr;
    int rc = SQLITE_OK;
    // A failed prepare leaves s null: the binds then do nothing and Step returns the prepare
    // error, so callers check only the last result.
    Statement(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    // Finalizing on scope exit also matters to the constructor: sqlite3_close refuses while a
    // statement is open, and those made in Open are gone when it returns.
    ~Statement() { sqlite3_finalize(s); }
    Statement& Text(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so v may be a temporary.
        if (s) sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Int(int i, int64_t v) {
        if (s) sqlite3_bind_int64(s, i, v);
        return *this;
    }
    int Step() { return s ? (rc = sqlite3_step(s)) : rc; }
};

}  // namespace

ScoreOutbox::ScoreOutbox(std::string path) : path_(std::move(path)) {
    if (!Open()) {
        // SQLite usually hands out a handle even when opening fails, so it is closed here before
        // the file is moved.
        if (db_) sqlite3_close(db_), db_ = nullptr;
        std::string aside = Files::KeepAside(path_, false);
        Log::Warn("online scores: {} is damaged; kept as {} and the waiting reports start empty", Log::Escape(path_),
                  Log::Escape(aside));
        // Without a kept copy there is no second try.
        if (aside.empty() || !Open()) {
            if (db_) sqlite3_close(db_);
            db_ = nullptr;
        }
    }
}

ScoreOutbox::~ScoreOutbox() {
    if (db_) sqlite3_close(db_);
}

bool ScoreOutbox::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool ScoreOutbox::Open() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
        return false;
    // The token signs the player in: nobody else on the machine may read it.
    ::chmod(path_.c_str(), 0600);
    sqlite3_busy_timeout(db_, 1000);
    // In WAL mode NORMAL keeps commits through a crash of the game; a power cut may lose the
    // latest ones.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL")) return false;
    // An intact file answers with the single row "ok"; otherwise the rows describe the damage.
    Statement check(db_, "PRAGMA quick_check");
    if (check.Step() != SQLITE_ROW || std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0))) != "ok")
        return false;
    if (!Exec(kSchema)) return false;
    // CREATE TABLE IF NOT EXISTS accepts a table with other columns. Preparing these queries,
    // without stepping them, fails if a column is absent.
    Statement probe(db_, "SELECT id, board, score, waves, bosses, seconds FROM outbox LIMIT 0");
    Statement probeAccount(db_, "SELECT name, token FROM account LIMIT 0");
    return probe.rc == SQLITE_OK && probeAccount.rc == SQLITE_OK;
}

std::optional<std::string> ScoreOutbox::Token(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (!db_) return std::nullopt;
    Statement s(db_, "SELECT token FROM account WHERE name = ?1");
    s.Text(1, name);
    if (s.Step() != SQLITE_ROW) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s.s, 0)));
}

bool ScoreOutbox::SetToken(const std::string& name, const std::string& token) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    Statement s(db_, "INSERT INTO account(name, token) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET token = excluded.token");
    s.Text(1, name).Text(2, token);
    return s.Step() == SQLITE_DONE;
}

bool ScoreOutbox::Add(const PendingReport& r) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    Statement s(db_, "INSERT INTO outbox(board, score, waves, bosses, seconds) VALUES(?1, ?2, ?3, ?4, ?5)");
    s.Text(1, r.board).Int(2, r.score).Int(3, r.waves).Int(4, r.bosses).Int(5, r.seconds);
    return s.Step() == SQLITE_DONE;
}

std::optional<PendingReport> ScoreOutbox::Oldest() {
    std::lock_guard lock(mutex_);
    if (!db_) return std::nullopt;
    Statement s(db_, "SELECT id, board, score, waves, bosses, seconds FROM outbox ORDER BY id LIMIT 1");
    if (s.Step() != SQLITE_ROW) return std::nullopt;
    PendingReport r;
    r.id = sqlite3_column_int64(s.s, 0);
    r.board = reinterpret_cast<const char*>(sqlite3_column_text(s.s, 1));
    r.score = sqlite3_column_int64(s.s, 2);
    r.waves = sqlite3_column_int64(s.s, 3);
    r.bosses = sqlite3_column_int64(s.s, 4);
    r.seconds = sqlite3_column_int64(s.s, 5);
    return r;
}

bool ScoreOutbox::Remove(int64_t id) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    Statement s(db_, "DELETE FROM outbox WHERE id = ?1");
    s.Int(1, id);
    // Also true when no row has this id, so removing twice does no harm.
    return s.Step() == SQLITE_DONE;
}

int64_t ScoreOutbox::Count() {
    std::lock_guard lock(mutex_);
    if (!db_) return 0;
    Statement s(db_, "SELECT COUNT(*) FROM outbox");
    return s.Step() == SQLITE_ROW ? sqlite3_column_int64(s.s, 0) : 0;
}

}  // namespace gn
