// What the networked game services keep on disk: the account (display name and token) the
// player registered, and the reports not yet acknowledged by the score service, in the
// order they were made. One SQLite file in the data directory, readable by the user only;
// every call is safe from any thread. A damaged file is kept aside and starts empty.
#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace gn {

struct PendingReport {
    int64_t id = 0;  // increasing in the order of the reports
    std::string board;
    int64_t score = 0;
    int64_t waves = 0, bosses = 0, seconds = 0;
};

class ScoreOutbox {
public:
    explicit ScoreOutbox(std::string path);
    ~ScoreOutbox();
    ScoreOutbox(const ScoreOutbox&) = delete;
    ScoreOutbox& operator=(const ScoreOutbox&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    // The token stored for this name, if the player registered it from here.
    std::optional<std::string> Token(const std::string& name);
    bool SetToken(const std::string& name, const std::string& token);
    bool Add(const PendingReport& report);
    // The oldest waiting report.
    std::optional<PendingReport> Oldest();
    bool Remove(int64_t id);
    int64_t Count();

private:
    bool Open();
    bool Exec(const char* sql);
    std::string path_;
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace gn
