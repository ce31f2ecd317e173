/*
 * Talks to the score service over HTTP on one worker thread, so the game never waits for the
 * network. Calls queue jobs with Post(); the worker runs them in order and queues the callbacks
 * with Deliver(), and Poll() runs those on its caller's thread. Reports are written to the outbox
 * first and leave it only after the service has answered, with retries in between. mutex_ guards
 * both queues and the worker's state, nameMutex_ the names and the token; neither is held during a
 * request.
 */
#include "platform/services/NetworkGameServices.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <utility>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/core/World.h"
#include "platform/services/GameServicesPump.h"
#include "platform/services/LocalGameServices.h"

namespace gn {

using nlohmann::json;

namespace {

// An empty path selects the outbox file in the data directory.
std::string DefaultOutbox(const std::string& given) {
    return given.empty() ? Files::Join(Files::PersistentDataPath(), NetworkGameServices::OutboxFile) : given;
}

std::unique_ptr<httplib::Client> MakeClient(const std::string& address, std::chrono::milliseconds timeout) {
    auto client = std::make_unique<httplib::Client>(address);
    // The library takes seconds and microseconds apart: 2500 ms becomes 2 s and 500000 µs.
    auto seconds = static_cast<time_t>(timeout.count() / 1000);
    auto micros = static_cast<time_t>((timeout.count() % 1000) * 1000);
    client->set_connection_timeout(seconds, micros);
    client->set_read_timeout(seconds, micros);
    client->set_write_timeout(seconds, micros);
    // A request's head and body go out together, not a delayed acknowledgement apart.
    client->set_tcp_nodelay(true);
    return client;
}

}  // namespace

NetworkGameServices::NetworkGameServices(Options options)
    : options_(std::move(options)), outbox_(DefaultOutbox(options_.outboxPath)) {
    // Reports left by an earlier run go out as soon as the service answers.
    reportsWaiting_ = outbox_.Count() > 0;
    // Started last, because the loop uses the outbox and reportsWaiting_ at once; until here no
    // lock is needed.
    worker_ = std::thread([this] { WorkerLoop(); });
}

NetworkGameServices::~NetworkGameServices() {
    // Set ahead of the lock, so a worker busy sending stops after the current report.
    quitting_ = true;
    {
        // Changed under the mutex so that the worker cannot miss it between testing stopping_ and
        // starting to wait.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Requests in flight end within their timeout; waiting reports stay in the outbox.
    worker_.join();
}

void NetworkGameServices::EnsurePump() {
    // Called for its effect, not its result: the current world then has the pump that calls
    // Poll(). It is repeated for every job because the world may have changed since the last one.
    if (World* world = World::Current()) world->GetSystem<GameServicesPump>();
}

void NetworkGameServices::Post(Job job) {
    EnsurePump();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

// Takes mutex_ itself, so jobs must run without holding it; WorkerLoop() unlocks before it calls
// one.
void NetworkGameServices::Deliver(std::function<void()> answer) {
    std::lock_guard lock(mutex_);
    answers_.push_back(std::move(answer));
}

void NetworkGameServices::Poll() {
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        // The queue is swapped out and run without the lock, so a callback may post new jobs.
        // Answers arriving meanwhile wait for the next Poll().
        ready.swap(answers_);
    }
    for (auto& answer : ready) answer();
}

std::string NetworkGameServices::RequestedPlayerName() const {
    std::lock_guard lock(nameMutex_);
    return requestedName_;
}

std::string NetworkGameServices::PlayerName() const {
    std::lock_guard lock(nameMutex_);
    // playerName_ is also set by a failed sign-in, so signedIn_ decides whether it is shown.
    return signedIn_ ? playerName_ : std::string();
}

bool NetworkGameServices::WaitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // Idle means no job queued or running. Reports waiting for a retry and answers not yet polled
    // do not count.
    return idle_.wait_for(lock, limit, [this] { return jobs_.empty() && !busy_; });
}

void NetworkGameServices::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        auto due = [this] { return reportsWaiting_ && std::chrono::steady_clock::now() >= retryAt_; };
        // stopping_ is looked at only once the queue is empty, so jobs posted before the
        // destructor still run.
        if (jobs_.empty() && !due()) {
            idle_.notify_all();
            if (stopping_) return;
            // With reports waiting, the sleep ends at the retry time at the latest; otherwise only
            // a notification ends it. Early wake-ups do no harm, as the loop tests everything
            // again.
            if (reportsWaiting_)
                wake_.wait_until(lock, retryAt_);
            else
                wake_.wait(lock);
            continue;
        }
        // Reports are due but the client is closing: they are left for the next run.
        if (stopping_ && jobs_.empty()) return;
        // Set before the lock is released, or WaitUntilIdle() could see an empty queue while the
        // job just taken is still to run.
        busy_ = true;
        Job job;
        if (!jobs_.empty()) {
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        lock.unlock();
        // The job is empty when the loop woke only to retry reports.
        if (job) job();
        // Tried after every job, so a successful sign-in sends the waiting reports right away with
        // its new token.
        bool allSent = SendWaitingReports();
        lock.lock();
        busy_ = false;
        reportsWaiting_ = !allSent;
        if (!allSent) retryAt_ = std::chrono::steady_clock::now() + options_.retryInterval;
    }
}

bool NetworkGameServices::SendWaitingReports() {
    std::string token;
    {
        std::lock_guard lock(nameMutex_);
        // Copied, so that nameMutex_ is free during the requests and PlayerName() does not block
        // on the network.
        token = token_;
    }
    if (token.empty()) return outbox_.Count() == 0;  // sent once the player signs in
    auto client = MakeClient(options_.address, options_.timeout);
    // Bounded: each pass removes the report it sent, or stops.
    for (int64_t left = outbox_.Count(); left > 0 && !quitting_; --left) {
        std::optional<PendingReport> report = outbox_.Oldest();
        if (!report) return true;
        json body = {{"token", token},
                     {"board", report->board},
                     {"score", report->score},
                     {"summary", {{"waves", report->waves}, {"bosses", report->bosses}, {"seconds", report->seconds}}}};
        auto answer = client->Post("/v1/scores", body.dump(), "application/json");
        // No connection, 429 (too many requests) and server errors may pass, so the report stays
        // in the outbox, and those behind it wait too.
        if (!answer || answer->status == 429 || answer->status >= 500) return false;  // later
        if (answer->status != 200)
            // Refused for good (implausible, malformed): sending it again cannot help.
            Log::Warn("online scores: the service refused a score of {} on {} ({}): {}", report->score,
                      Log::Escape(report->board), answer->status, Log::Escape(answer->body.substr(0, 200)));
        // Reached for accepted and refused reports alike. Were a refused one kept, it would remain
        // the oldest and block all later ones.
        outbox_.Remove(report->id);
    }
    return outbox_.Count() == 0 || quitting_;
}

void NetworkGameServices::Authenticate(std::function<void(bool)> done) {
    // The settings are read on the calling thread; the job gets its own copy of the name.
    std::string name = LocalGameServices::ChosenPlayerName();
    {
        std::lock_guard lock(nameMutex_);
        requestedName_ = name;
    }
    Post([this, name, done = std::move(done)] {
        // A name registered from here before has its token in the outbox and signs in without any
        // request.
        std::optional<std::string> token = outbox_.Token(name);
        NameProblem problem = NameProblem::None;
        if (!token) {
            auto client = MakeClient(options_.address, options_.timeout);
            auto answer = client->Post("/v1/players", json{{"name", name}}.dump(), "application/json");
            if (answer && answer->status == 201) {
                // Parsing without exceptions: a malformed body gives a discarded value, which
                // is_object() rejects.
                json reply = json::parse(answer->body, nullptr, false);
                if (reply.is_object() && reply["token"].is_string()) {
                    token = reply["token"].get<std::string>();
                    // Kept for later runs: registering the same name again could be answered with
                    // 409, taken.
                    outbox_.SetToken(name, *token);
                }
            } else if (answer && answer->status == 409) {
                problem = NameProblem::Taken;
                Log::Warn("online scores: the name \"{}\" is taken on the score service; the leaderboards window "
                          "offers to choose another",
                          Log::Escape(name));
            } else if (answer && answer->status == 400) {
                problem = NameProblem::Refused;
                Log::Warn("online scores: the score service refuses the name \"{}\": {}", Log::Escape(name),
                          Log::Escape(answer->body.substr(0, 200)));
            }
        }
        {
            std::lock_guard lock(nameMutex_);
            playerName_ = name;
            // An empty token tells SendWaitingReports() that nobody is signed in.
            token_ = token.value_or("");
        }
        nameProblem_ = problem;
        signedIn_ = token.has_value();
        bool ok = token.has_value();
        // The callback is not run here on the worker but handed to Poll().
        if (done) Deliver([done, ok] { done(ok); });
    });
}

void NetworkGameServices::ReportScore(int64_t score, const std::string& leaderboard, std::function<void(bool)> done) {
    ReportGame(score, leaderboard, {}, std::move(done));
}

void NetworkGameServices::ReportGame(int64_t score, const std::string& leaderboard, const ScoreSummary& summary,
                                     std::function<void(bool)> done) {
    // Stored before anything is sent: a report made offline, or just before the game
    // quits, is not lost.
    bool stored = IsAuthenticated() &&
                  outbox_.Add({0, leaderboard, score, summary.waves, summary.bosses, summary.seconds});
    // This failure is answered at once on the calling thread, without waiting for Poll().
    if (!stored) {
        if (done) done(false);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // The clock's zero point lies in the past, so the retry is due immediately.
        retryAt_ = {};  // a new report is worth trying now
        reportsWaiting_ = true;
    }
    Post([this, done = std::move(done)] {
        bool sent = SendWaitingReports();
        if (done) Deliver([done, sent] { done(sent); });
    });
}

void NetworkGameServices::ShowLeaderboards() {
    // Uses the local provider's window code and prefab, with a window reference of its own.
    if (IsAuthenticated()) LocalGameServices::OpenWindow(LocalGameServices::WindowPrefab, window_);
}

void NetworkGameServices::LoadLeaderboard(const std::string& leaderboard, int count,
                                          std::function<void(bool, LeaderboardPage)> done) {
    // Taken before the job is queued, so the request names the player signed in at the time of the
    // call. It is empty when signed out, and the board is then asked for without an own entry.
    std::string player = PlayerName();
    Post([this, leaderboard, count, player, done = std::move(done)] {
        auto client = MakeClient(options_.address, options_.timeout);
        // Encoding keeps special characters from changing the address: "A&B" is sent as "A%26B".
        std::string path = "/v1/boards/" + httplib::detail::encode_query_param(leaderboard) +
                           "?count=" + std::to_string(count);
        if (!player.empty()) path += "&player=" + httplib::detail::encode_query_param(player);
        auto answer = client->Get(path.c_str());
        LeaderboardPage page;
        bool ok = false;
        if (answer && answer->status == 200) {
            json reply = json::parse(answer->body, nullptr, false);
            // Missing fields fall back to an empty name, score 0 and rank 0.
            auto entry = [](const json& e) {
                return LeaderboardEntry{e.value("player", std::string()), e.value("score", int64_t{0}),
                                        e.value("rank", int64_t{0})};
            };
            if (reply.is_object() && reply.contains("top") && reply["top"].is_array()) {
                // A reply counts as good once it has a "top" array, even an empty one; "own" is
                // optional.
                ok = true;
                for (const json& e : reply["top"])
                    if (e.is_object()) page.top.push_back(entry(e));
                if (reply.contains("own") && reply["own"].is_object()) page.own = entry(reply["own"]);
            }
        }
        if (done) Deliver([done, ok, page = std::move(page)] { done(ok, page); });
    });
}

// Only builds the client; it takes effect when passed to Install(). It is defined here, where both
// providers are known.
std::unique_ptr<GameServicesClient> GameServices::FromSettings() {
    std::string address = Settings::GetString(NetworkGameServices::AddressKey);
    if (address.empty()) return std::make_unique<LocalGameServices>();
    NetworkGameServices::Options options;
    options.address = address;
    return std::make_unique<NetworkGameServices>(options);
}

}  // namespace gn
