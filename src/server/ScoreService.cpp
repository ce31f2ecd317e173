/*
 * Turns HTTP requests into answers about players, scores and boards, with Redis as the store.
 * Handle picks the operation, which checks its input first and then returns an Outcome: either a
 * finished reply, or Redis commands with a continuation that receives their replies and may ask
 * again. Registration stores a token's hash with the player's name, and a report is accepted only
 * for a token found that way. The two share an in-memory map from hash to name, under a shared
 * mutex, which spares later reports the lookup. Some continuations capture the service itself, so
 * it must outlive every Outcome still waiting.
 */
#include "server/ScoreService.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <initializer_list>
#include <optional>
#include <utility>

#include "server/ScoreRules.h"

namespace gn::server {

using nlohmann::json;

namespace {

ScoreService::Reply Refuse(int status, std::string why) { return {status, json{{"error", std::move(why)}}}; }

// Writes the high half of each byte first, so 0xa7 becomes "a7". Digits are lower case, as IsToken
// and Redis script digests expect.
std::string Hex(const unsigned char* bytes, size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) out += kDigits[bytes[i] >> 4], out += kDigits[bytes[i] & 15];
    return out;
}

// The form NewToken gives: 32 bytes as 64 lower-case hex digits. Anything else is turned away
// before it is hashed or looked up.
bool IsToken(const std::string& token) {
    return token.size() == 64 &&
           token.find_first_not_of("0123456789abcdef") == std::string::npos;
}

enum class Kind { String, Integer, Object };

const char* KindName(Kind k) { return k == Kind::String ? "a string" : k == Kind::Integer ? "a whole number" : "an object"; }

struct Field {
    const char* name;
    Kind kind;
};

// Exactly these fields, each of its kind; why not, or nothing.
std::optional<std::string> CheckFields(const json& j, const char* what, std::initializer_list<Field> fields) {
    if (!j.is_object()) return std::string(what) + " must be a JSON object";
    // Unknown fields are refused rather than ignored, so a misspelt name is reported to the
    // client. The key is the client's own text, so dump quotes and escapes it for the message.
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const Field& f : fields) known = known || key == f.name;
        if (!known) return std::string(what) + " has an unknown field " + json(key).dump();
    }
    for (const Field& f : fields) {
        auto it = j.find(f.name);
        if (it == j.end()) return std::string(what) + " lacks the field \"" + f.name + "\"";
        // is_number_integer goes by how the number was written: 5 passes, 5.0 does not.
        bool ok = f.kind == Kind::String    ? it->is_string()
                  : f.kind == Kind::Integer ? it->is_number_integer()
                                            : it->is_object();
        if (!ok) return std::string("\"") + f.name + "\" must be " + KindName(f.kind);
    }
    return std::nullopt;
}

// A whole number that fits in int64, or nothing.
std::optional<int64_t> Int64(const json& j) {
    // The parser keeps non-negative integers as unsigned. Without this check 9223372036854775808,
    // one above INT64_MAX, would turn negative in the conversion. The caller must already know
    // that the value is an integer, as CheckFields ensures.
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<int64_t>(v);
    }
    return j.get<int64_t>();
}

// Fills `parsed` only when it returns nothing. The size is checked first, so an oversized body is
// never parsed.
std::optional<ScoreService::Reply> CheckBody(const std::string& body, const std::string& contentType, json& parsed) {
    if (body.size() > ScoreService::MaxBodyBytes)
        return Refuse(413, "the request body is larger than " + std::to_string(ScoreService::MaxBodyBytes) + " bytes");
    // Only the start is compared, so "application/json; charset=utf-8" is accepted too.
    if (contentType.rfind("application/json", 0) != 0) return Refuse(415, "the request body must be application/json");
    // The false turns exceptions off: bad JSON comes back as a discarded value, tested next.
    parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded()) return Refuse(400, "the request body is not valid JSON");
    return std::nullopt;
}

// In a Redis Cluster only the part in braces decides the slot, so keys with the same braced part
// lie together.
std::string BoardKey(const std::string& board) { return "gn:board:{" + board + "}"; }
// Built from the case-folded name, so "Anna" and "ANNA" compete for the same key, gn:name:{anna}.
std::string NameKeyOf(const std::string& name) { return "gn:name:{" + NameKey(name) + "}"; }
std::string TokenKey(const std::string& hash) { return "gn:token:{" + hash + "}"; }
// In the board's slot, so that the report script may touch both.
std::string RateKey(const std::string& board, const std::string& hash) { return "gn:rate:{" + board + "}:" + hash; }

// Counts a report against the token's allowance for the board this minute and, when the
// allowance holds and the score is plausible, keeps the better of it and the board's.
// KEYS: board, rate counter. ARGV: reports a minute, ranking value, player, "1" to store.
// Answers {0, seconds left} when over the allowance, {1} when not stored, else
// {2, best ranking value, rank from 0}.
constexpr const char* kReportScript = R"(
local n = redis.call('INCR', KEYS[2])
redis.call('EXPIRE', KEYS[2], 60, 'NX')
if n > tonumber(ARGV[1]) then return {0, redis.call('TTL', KEYS[2])} end
if ARGV[4] ~= '1' then return {1} end
redis.call('ZADD', KEYS[1], 'GT', ARGV[2], ARGV[3])
return {2, redis.call('ZSCORE', KEYS[1], ARGV[3]), redis.call('ZREVRANK', KEYS[1], ARGV[3])}
)";

// Redis knows a cached script by the SHA-1 of its text in hex. The digest must cover exactly the
// bytes that EVAL sends, or EVALSHA would never find the script. It is worked out once, on first
// use.
const std::string& ReportScriptSha() {
    static const std::string sha = [] {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(kReportScript, std::strlen(kReportScript), digest, &length, EVP_sha1(), nullptr);
        return Hex(digest, length);
    }();
    return sha;
}

ScoreService::Reply Unavailable() { return Refuse(503, "the score store cannot be reached; try again later"); }

// Prints all digits with no exponent or fraction. Ranking values stay below 2^53, at most 16
// digits, so none is rounded and the buffer is ample.
std::string FormatValue(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
    return buffer;
}

}  // namespace

// A clock given in the options is kept, which lets a caller fix the time. The default counts
// tenths of a second since 1970: 1767225600123 ms becomes 17672256001.
ScoreService::ScoreService(Options options) : options_(std::move(options)) {
    if (!options_.clockTenths)
        options_.clockTenths = [] {
            using namespace std::chrono;
            return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() / 100;
        };
}

// Empty when the random generator fails; Register must check for that before it claims a name.
std::string ScoreService::NewToken() {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
    return Hex(bytes, sizeof bytes);
}

// Unsalted SHA-256, so the same token always gives the same hash and the hash can serve as the
// lookup key. Redis and the cache hold only this hash, never the token.
std::string ScoreService::TokenHash(const std::string& token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr);
    return Hex(digest, length);
}

// Takes two steps in Redis: claim the name, then store the token's hash. The claim comes first
// because SET with NX decides between two clients who want the same name at once; only the winner
// goes on to store a token.
Outcome ScoreService::Register(const std::string& body, const std::string& contentType) {
    json j;
    if (auto refusal = CheckBody(body, contentType, j)) return Outcome::Done(*refusal);
    if (auto why = CheckFields(j, "a registration", {{"name", Kind::String}})) return Outcome::Done(Refuse(400, *why));
    std::string name = j["name"].get<std::string>();
    if (auto why = NameProblem(name)) return Outcome::Done(Refuse(400, *why));
    std::string token = NewToken();
    if (token.empty()) return Outcome::Done(Refuse(503, "no token could be made; try again later"));
    std::string hash = TokenHash(token);
    // Claiming the name must not run twice: a repeat would find it taken by this very claim.
    return Outcome::Ask({{"SET", NameKeyOf(name), hash, "NX"}}, false, [this, name, token, hash](auto claimed) {
        if (!claimed || claimed->empty() || claimed->front().IsError()) return Outcome::Done(Unavailable());
        // SET with NX answers nil when the key already exists, which here means that the name
        // belongs to someone.
        if (claimed->front().kind == RedisReply::Kind::Nil) return Outcome::Done(Refuse(409, "the name is taken"));
        // Repeatable, unlike the claim: writing the same hash and name twice changes nothing.
        return Outcome::Ask({{"SET", TokenKey(hash), name}}, true, [this, name, token, hash](auto stored) {
            // Gives the claim back, since otherwise the name would stay taken with no token able
            // to use it. The client gets a 503 whatever becomes of the DEL.
            if (!stored || stored->empty() || stored->front().IsError())
                return Outcome::Ask({{"DEL", NameKeyOf(name)}}, true, [](auto) { return Outcome::Done(Unavailable()); });
            RememberPlayer(hash, name);
            return Outcome::Done({201, json{{"name", name}, {"token", token}}});
        });
    });
}

// Checks the shape of the body, the board, the ranges and the token's form before anything goes to
// Redis. A token in the cache leads straight to Store; any other is looked up first, which costs
// one more round trip.
Outcome ScoreService::Report(const std::string& body, const std::string& contentType) {
    json j;
    if (auto refusal = CheckBody(body, contentType, j)) return Outcome::Done(*refusal);
    if (auto why = CheckFields(j, "a report", {{"token", Kind::String}, {"board", Kind::String},
                                               {"score", Kind::Integer}, {"summary", Kind::Object}}))
        return Outcome::Done(Refuse(400, *why));
    const json& summaryJson = j["summary"];
    if (auto why = CheckFields(summaryJson, "the summary",
                               {{"waves", Kind::Integer}, {"bosses", Kind::Integer}, {"seconds", Kind::Integer}}))
        return Outcome::Done(Refuse(400, *why));
    std::string board = j["board"].get<std::string>();
    if (!IsBoard(board)) return Outcome::Done(Refuse(400, "there is no board of that name"));
    auto score = Int64(j["score"]);
    // The ranking value has 20 bits for the score, so 1048575 is the most it can hold;
    // RankingValue would cut anything larger down to that.
    if (!score || *score < 0 || *score > MaxScore)
        return Outcome::Done(Refuse(400, "the score must lie between 0 and " + std::to_string(MaxScore)));
    GameSummary summary;
    // Each field name is paired with the member it fills, so one loop converts and checks all
    // three.
    for (auto [field, slot] : {std::pair{"waves", &summary.waves}, {"bosses", &summary.bosses}, {"seconds", &summary.seconds}}) {
        auto v = Int64(summaryJson[field]);
        if (!v || *v < 0) return Outcome::Done(Refuse(400, std::string("\"") + field + "\" must be a whole number from 0"));
        *slot = *v;
    }
    const std::string token = j["token"].get<std::string>();
    if (!IsToken(token)) return Outcome::Done(Refuse(401, "the token is not one this service gave out"));
    const std::string hash = TokenHash(token);
    if (auto player = CachedPlayer(hash)) return Store(board, *score, summary, hash, *player);
    // Everything the continuation needs is copied into it, because this call has returned by the
    // time the reply comes.
    return Outcome::Ask({{"GET", TokenKey(hash)}}, true, [this, board, score = *score, summary, hash](auto looked) {
        if (!looked || looked->empty() || looked->front().IsError()) return Outcome::Done(Unavailable());
        // Unknown tokens are not kept.
        if (looked->front().kind != RedisReply::Kind::String)
            return Outcome::Done(Refuse(401, "the token is not one this service gave out"));
        RememberPlayer(hash, looked->front().text);
        return Store(board, score, summary, hash, looked->front().text);
    });
}

Outcome ScoreService::Store(const std::string& board, int64_t score, const GameSummary& summary, const std::string& hash,
                            const std::string& player) {
    // Counted before the plausibility check, so a stream of refused reports is slowed too;
    // the count and the store go together in one script, one round trip (and one wait for
    // the append-only file) per report.
    const bool plausible = !PlausibilityProblem(board, score, summary);
    // The order must match the script: "2" is the number of keys, then KEYS[1] and KEYS[2], then
    // ARGV[1] to ARGV[4]. The ranking value puts the score above 33 bits of time left: a score of
    // 3 at the service epoch gives 34359738367, and one second later 34359738357, so the earlier
    // one ranks higher.
    std::vector<std::string> call = {"EVALSHA", ReportScriptSha(), "2", BoardKey(board), RateKey(board, hash),
                                     std::to_string(options_.reportsPerMinute),
                                     FormatValue(RankingValue(score, options_.clockTenths())), player,
                                     plausible ? "1" : "0"};
    const int perMinute = options_.reportsPerMinute;
    // Reads the script's answer, for the first call and for the EVAL that may follow it. An error
    // reply is not an array, so it ends as a 503.
    auto finish = [board, player, score, summary, plausible, perMinute](std::optional<std::vector<RedisReply>> replies) {
        if (!replies || replies->empty()) return Outcome::Done(Unavailable());
        const RedisReply& stored = replies->front();
        if (stored.kind != RedisReply::Kind::Array || stored.elements.empty()) return Outcome::Done(Unavailable());
        const auto& e = stored.elements;
        if (e[0].integer == 0) {
            Reply r = Refuse(429, "too many reports; at most " + std::to_string(perMinute) + " a minute");
            // A TTL that is missing or not positive tells no useful wait, so the whole 60-second
            // window is given instead.
            bool known = e.size() > 1 && e[1].kind == RedisReply::Kind::Integer && e[1].integer > 0;
            r.body["retryAfterSeconds"] = known ? e[1].integer : 60;
            return Outcome::Done(std::move(r));
        }
        // The reason is worked out again here. PlausibilityProblem depends only on its arguments,
        // and these are the ones it has already objected to, so the result is not empty.
        if (!plausible)
            return Outcome::Done(Refuse(422, "the score is implausible: " + *PlausibilityProblem(board, score, summary)));
        if (e.size() < 3 || e[1].kind != RedisReply::Kind::String || e[2].kind != RedisReply::Kind::Integer)
            return Outcome::Done(Unavailable());
        // Drops the 33 time bits to get the score back. This is the player's best on the board,
        // not always the one just sent: after 500, a report of 300 is answered with 500.
        int64_t best = ScoreOf(std::strtod(e[1].text.c_str(), nullptr));
        return Outcome::Done({200, json{{"board", board}, {"player", player}, {"score", best}, {"rank", e[2].integer + 1}}});
    };
    return Outcome::Ask({call}, true, [call, finish](std::optional<std::vector<RedisReply>> stored) mutable {
        // A Redis that has restarted has forgotten the script: sent whole, it is learnt again.
        if (stored && !stored->empty() && stored->front().IsError() && stored->front().text.rfind("NOSCRIPT", 0) == 0) {
            // EVAL takes the script's text where EVALSHA takes its digest; the other arguments
            // stay as they are.
            call[0] = "EVAL", call[1] = kReportScript;
            // Continues with `finish` and not with this lambda, so the script is sent whole at
            // most once per report.
            return Outcome::Ask({call}, true, finish);
        }
        return finish(std::move(stored));
    });
}

// Returns a copy, as another thread may clear the map once the lock is released.
std::optional<std::string> ScoreService::CachedPlayer(const std::string& hash) {
    std::shared_lock lock(tokensMutex_);
    auto it = tokens_.find(hash);
    if (it == tokens_.end()) return std::nullopt;
    return it->second;
}

void ScoreService::RememberPlayer(const std::string& hash, const std::string& player) {
    std::unique_lock lock(tokensMutex_);
    // Bounded: a service that has seen very many players starts afresh rather than grow.
    if (tokens_.size() >= MaxCachedTokens) tokens_.clear();
    // An existing entry is left alone, so two reports that both missed the cache may both add the
    // same token. A dropped entry costs only another GET.
    tokens_.emplace(hash, player);
}

// Sends the top list and, when a player is named, that player's own entry in one batch. Members
// are stored as registered, so `player` must match in upper and lower case.
Outcome ScoreService::Board(const std::string& board, const std::string& countText, const std::string& player) {
    if (!IsBoard(board)) return Outcome::Done(Refuse(404, "there is no board of that name"));
    int count = 10;
    if (!countText.empty()) {
        // Three digits at most keep stoi from overflowing. Text such as "12a" or "1000" becomes 0,
        // which the range check below refuses.
        bool digits = countText.size() <= 3 && countText.find_first_not_of("0123456789") == std::string::npos;
        count = digits ? std::stoi(countText) : 0;
        if (count < 1 || count > MaxEntriesPerPage)
            return Outcome::Done(Refuse(400, "count must be a whole number from 1 to " + std::to_string(MaxEntriesPerPage)));
    }
    if (!player.empty())
        if (auto why = NameProblem(player)) return Outcome::Done(Refuse(400, *why));
    std::string key = BoardKey(board);
    // ZREVRANGE includes both ends, so a count of 10 asks for positions 0 to 9.
    RedisCommands commands = {{"ZREVRANGE", key, "0", std::to_string(count - 1), "WITHSCORES"}};
    if (!player.empty()) commands.push_back({"ZSCORE", key, player}), commands.push_back({"ZREVRANK", key, player});
    return Outcome::Ask(std::move(commands), true, [board, player](std::optional<std::vector<RedisReply>> replies) {
        // One reply without a player, three with one: the list, then the player's value, then the
        // rank.
        if (!replies || replies->size() != (player.empty() ? 1u : 3u) || (*replies)[0].IsError())
            return Outcome::Done(Unavailable());
        json top = json::array();
        const auto& flat = (*replies)[0].elements;
        // The list alternates names and values: i = 4 reads the name at 4 and the value at 5, and
        // gives rank 3.
        for (size_t i = 0; i + 1 < flat.size(); i += 2)
            top.push_back({{"player", flat[i].text},
                           {"score", ScoreOf(std::strtod(flat[i + 1].text.c_str(), nullptr))},
                           {"rank", static_cast<int64_t>(i / 2 + 1)}});
        // Stays null in the answer when no player was asked for or the player is not on the board.
        json own = nullptr;
        if (!player.empty() && (*replies)[1].kind != RedisReply::Kind::Nil &&
            (*replies)[2].kind == RedisReply::Kind::Integer)
            own = {{"player", player},
                   {"score", ScoreOf(std::strtod((*replies)[1].text.c_str(), nullptr))},
                   {"rank", (*replies)[2].integer + 1}};
        return Outcome::Done({200, json{{"board", board}, {"top", top}, {"own", own}}});
    });
}

// Sends a PING through Redis, so a good answer shows that the store responds and not just this
// process.
Outcome ScoreService::Health() {
    return Outcome::Ask({{"PING"}}, true, [](std::optional<std::vector<RedisReply>> pong) {
        if (!pong || pong->empty() || pong->front().IsError()) return Outcome::Done(Unavailable());
        return Outcome::Done({200, json{{"ok", true}}});
    });
}

// Matches method and path together, so a known path with the wrong method also ends in the 404
// below.
Outcome ScoreService::Handle(const HttpRequest& request) {
    static constexpr std::string_view kBoards = "/v1/boards/";
    if (request.method == "POST" && request.path == "/v1/players") return Register(request.body, request.contentType);
    if (request.method == "POST" && request.path == "/v1/scores") return Report(request.body, request.contentType);
    if (request.method == "GET" && request.path == "/v1/health") return Health();
    if (request.method == "GET" && request.path.rfind(kBoards, 0) == 0) {
        std::string board = request.path.substr(kBoards.size());
        // Only a short name of letters, digits and underscores gets as far as Board, which then
        // checks it against the known boards.
        bool named = !board.empty() && board.size() <= 64 &&
                     board.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") ==
                         std::string::npos;
        if (named) return Board(board, request.Param("count"), request.Param("player"));
    }
    return Outcome::Done(Refuse(404, "no such request"));
}

}  // namespace gn::server
