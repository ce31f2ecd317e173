// The game-services provider that talks to the online score service (gravenight-scores).
// Every request runs on a worker thread and times out; answers reach their callbacks on
// the main thread through Poll(), so no frame ever waits on the network. Reports go first
// into a durable outbox (ScoreOutbox, in the data directory) and leave it, oldest first,
// once the service acknowledged them; while it cannot be reached they wait, across
// restarts of the game, and are tried again every retry interval. The player signs in
// under the same name as with the local provider; the first sign-in registers the name
// and keeps the token in the outbox file, so later sign-ins need no network.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/Object.h"
#include "platform/services/GameServices.h"
#include "platform/services/ScoreOutbox.h"

namespace gn {

class GameObject;

class NetworkGameServices : public GameServicesClient {
public:
    // The settings key of the service's address, e.g. "http://127.0.0.1:8090".
    static inline const std::string AddressKey = "ScoresAddress";
    static inline const std::string OutboxFile = "online-scores.db";

    struct Options {
        std::string address;
        std::string outboxPath;  // default: OutboxFile in the data directory
        std::chrono::milliseconds timeout{3000};
        std::chrono::milliseconds retryInterval{15000};
    };
    explicit NetworkGameServices(Options options);
    ~NetworkGameServices() override;

    bool IsAuthenticated() const override { return signedIn_; }
    void Authenticate(std::function<void(bool)> done) override;
    void ReportScore(int64_t score, const std::string& leaderboard, std::function<void(bool)> done) override;
    void ReportGame(int64_t score, const std::string& leaderboard, const ScoreSummary& summary,
                    std::function<void(bool)> done) override;
    void ShowLeaderboards() override;
    void LoadLeaderboard(const std::string& leaderboard, int count,
                         std::function<void(bool, LeaderboardPage)> done) override;
    std::string PlayerName() const override;
    NameProblem PlayerNameProblem() const override { return nameProblem_; }
    std::string RequestedPlayerName() const override;
    void Poll() override;

    // Reports still waiting for the service.
    int64_t WaitingReports() { return outbox_.Count(); }
    // Waits (at most `limit`) until the worker has nothing to do; for tests and shutdown.
    bool WaitUntilIdle(std::chrono::milliseconds limit);

private:
    using Job = std::function<void()>;
    void Post(Job job);
    void Deliver(std::function<void()> answer);
    void WorkerLoop();
    // Sends waiting reports in order until one cannot be sent; true when none is left.
    bool SendWaitingReports();
    void EnsurePump();

    Options options_;
    ScoreOutbox outbox_;
    std::atomic<bool> signedIn_{false};
    std::atomic<NameProblem> nameProblem_{NameProblem::None};
    mutable std::mutex nameMutex_;
    std::string playerName_, token_, requestedName_;
    Ref<GameObject> window_;

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::deque<std::function<void()>> answers_;
    bool stopping_ = false;
    std::atomic<bool> quitting_{false};  // read without the lock by the sending loop
    bool busy_ = false;
    bool reportsWaiting_ = false;
    std::chrono::steady_clock::time_point retryAt_{};
    std::thread worker_;
};

}  // namespace gn
