// The score service's requests: register a display name (answered with a token that only
// the player keeps; the service stores its SHA-256), report a score with the token, and
// read a board's best entries with a player's rank. Bodies are JSON of at most
// MaxBodyBytes, checked field by field; every refusal is a 4xx with {"error": why}. The
// service keeps no state of its own: everything lives in Redis, so several can serve
// side by side behind a load balancer.
//
// Redis keys (the part in braces is the hash tag that picks a Redis Cluster slot, so each
// key can live on any node and no command spans two slots):
//   gn:board:{<board>}        sorted set: member = display name, score = RankingValue
//   gn:rate:{<board>}:<hash>  counter of the token's reports to the board in the current
//                             minute, expiring with it; in the board's slot, so that one
//                             script counts and stores a report in a single round trip
//   gn:name:{<name key>}      string: the token hash that owns the name (names are unique)
//   gn:token:{<hash>}         string: the display name the token signs in as
//
// What a token signs in as never changes once registered, so each service keeps the
// tokens it has seen (by hash) and asks Redis only for new ones; any service still
// answers any request.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "server/Http.h"
#include "server/Redis.h"
#include "server/ScoreRules.h"

namespace gn::server {

class ScoreService {
public:
    static constexpr size_t MaxBodyBytes = 4096;
    static constexpr int MaxEntriesPerPage = 100;
    static constexpr size_t MaxCachedTokens = 1 << 16;

    struct Options {
        std::string redisHost = "127.0.0.1";
        int redisPort = 6379;
        int reportsPerMinute = 12;
        // Tenths of a second since 1970; the wall clock unless a test sets it.
        std::function<int64_t()> clockTenths;
    };
    using Reply = server::Reply;

    explicit ScoreService(Options options);
    const Options& GetOptions() const { return options_; }

    // Routes: POST /v1/players, POST /v1/scores, GET /v1/boards/<board>, GET /v1/health;
    // anything else is 404. The answer, or the Redis commands it waits on (the HTTP front
    // sends those of many requests together).
    Outcome Handle(const HttpRequest& request);

    Outcome Register(const std::string& body, const std::string& contentType);
    Outcome Report(const std::string& body, const std::string& contentType);
    // `count` and `player` as given in the query ("" when absent).
    Outcome Board(const std::string& board, const std::string& count, const std::string& player);
    Outcome Health();

    // A new token: 256 random bits as 64 hex digits.
    static std::string NewToken();
    static std::string TokenHash(const std::string& token);

private:
    // The player a token hash signs in as, if this service has seen it.
    std::optional<std::string> CachedPlayer(const std::string& hash);
    void RememberPlayer(const std::string& hash, const std::string& player);
    // Counts and stores a report of a known player.
    Outcome Store(const std::string& board, int64_t score, const GameSummary& summary, const std::string& hash,
                  const std::string& player);

    Options options_;
    std::shared_mutex tokensMutex_;
    std::unordered_map<std::string, std::string> tokens_;  // token hash -> player
};

}  // namespace gn::server
