// Leaderboards kept in one SQLite file: per board the best score of each player, ranked by
// score and, among equal scores, by who reached it first. Every statement is prepared once
// with its values bound, never spliced into SQL. The file runs in WAL mode; each report is
// one transaction. A file that is not a sound leaderboard database (garbage, a damaged
// page, a foreign schema) is kept aside as "<file>.corrupt" and empty boards start anew.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/GameServices.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gn {

class LeaderboardStore {
public:
    // Longest board identifier and player name accepted, in bytes.
    static constexpr size_t MaxBoardBytes = 64;
    static constexpr size_t MaxPlayerBytes = 96;

    // Opens (or creates) the file; IsOpen() says whether that worked.
    explicit LeaderboardStore(std::string path);
    ~LeaderboardStore();
    LeaderboardStore(const LeaderboardStore&) = delete;
    LeaderboardStore& operator=(const LeaderboardStore&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

    // Keeps the better of the stored and the reported score. True when the report was
    // taken (whether or not it beat the stored one); false on an empty or overlong board
    // or player, or when the file cannot be written.
    bool Report(const std::string& board, const std::string& player, int64_t score);
    // The best `count` entries, ranks from 1.
    std::vector<LeaderboardEntry> Top(const std::string& board, int count);
    // The player's entry with its rank, or nothing when the player has no score there.
    std::optional<LeaderboardEntry> Entry(const std::string& board, const std::string& player);

private:
    enum class Outcome { Ok, Failed, Damaged };
    bool OpenOrRecreate();
    Outcome TryOpen();
    void Close();
    void Recreate(const char* what);
    Outcome ReportOnce(const std::string& board, const std::string& player, int64_t score);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* bump_ = nullptr;
    sqlite3_stmt* top_ = nullptr;
    sqlite3_stmt* entry_ = nullptr;
    sqlite3_stmt* above_ = nullptr;
};

}  // namespace gn
