#include "server/ScoreService.h"

#include <httplib.h>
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

std::string Hex(const unsigned char* bytes, size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) out += kDigits[bytes[i] >> 4], out += kDigits[bytes[i] & 15];
    return out;
}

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
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const Field& f : fields) known = known || key == f.name;
        if (!known) return std::string(what) + " has an unknown field " + json(key).dump();
    }
    for (const Field& f : fields) {
        auto it = j.find(f.name);
        if (it == j.end()) return std::string(what) + " lacks the field \"" + f.name + "\"";
        bool ok = f.kind == Kind::String    ? it->is_string()
                  : f.kind == Kind::Integer ? it->is_number_integer()
                                            : it->is_object();
        if (!ok) return std::string("\"") + f.name + "\" must be " + KindName(f.kind);
    }
    return std::nullopt;
}

// A whole number that fits in int64, or nothing.
std::optional<int64_t> Int64(const json& j) {
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<int64_t>(v);
    }
    return j.get<int64_t>();
}

std::optional<ScoreService::Reply> CheckBody(const std::string& body, const std::string& contentType, json& parsed) {
    if (body.size() > ScoreService::MaxBodyBytes)
        return Refuse(413, "the request body is larger than " + std::to_string(ScoreService::MaxBodyBytes) + " bytes");
    if (contentType.rfind("application/json", 0) != 0) return Refuse(415, "the request body must be application/json");
    parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded()) return Refuse(400, "the request body is not valid JSON");
    return std::nullopt;
}

std::string BoardKey(const std::string& board) { return "gn:board:{" + board + "}"; }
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

std::string FormatValue(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
    return buffer;
}

}  // namespace

ScoreService::ScoreService(Options options) : options_(std::move(options)), redis_(options_.redisHost, options_.redisPort) {
    if (!options_.clockTenths)
        options_.clockTenths = [] {
            using namespace std::chrono;
            return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() / 100;
        };
}

std::string ScoreService::NewToken() {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
    return Hex(bytes, sizeof bytes);
}

std::string ScoreService::TokenHash(const std::string& token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr);
    return Hex(digest, length);
}

ScoreService::Reply ScoreService::Register(const std::string& body, const std::string& contentType) {
    json j;
    if (auto refusal = CheckBody(body, contentType, j)) return *refusal;
    if (auto why = CheckFields(j, "a registration", {{"name", Kind::String}})) return Refuse(400, *why);
    std::string name = j["name"].get<std::string>();
    if (auto why = NameProblem(name)) return Refuse(400, *why);
    std::string token = NewToken();
    if (token.empty()) return Refuse(503, "no token could be made; try again later");
    std::string hash = TokenHash(token);
    // Claiming the name must not run twice: a repeat would find it taken by this very claim.
    auto claimed = redis_.Command({"SET", NameKeyOf(name), hash, "NX"}, false);
    if (!claimed || claimed->IsError()) return Unavailable();
    if (claimed->kind == RedisReply::Kind::Nil) return Refuse(409, "the name is taken");
    auto stored = redis_.Command({"SET", TokenKey(hash), name});
    if (!stored || stored->IsError()) {
        redis_.Command({"DEL", NameKeyOf(name)});
        return Unavailable();
    }
    {
        std::unique_lock lock(tokensMutex_);
        if (tokens_.size() >= MaxCachedTokens) tokens_.clear();
        tokens_.emplace(hash, name);
    }
    return {201, json{{"name", name}, {"token", token}}};
}

ScoreService::Reply ScoreService::Report(const std::string& body, const std::string& contentType) {
    json j;
    if (auto refusal = CheckBody(body, contentType, j)) return *refusal;
    if (auto why = CheckFields(j, "a report", {{"token", Kind::String}, {"board", Kind::String},
                                               {"score", Kind::Integer}, {"summary", Kind::Object}}))
        return Refuse(400, *why);
    const json& summaryJson = j["summary"];
    if (auto why = CheckFields(summaryJson, "the summary",
                               {{"waves", Kind::Integer}, {"bosses", Kind::Integer}, {"seconds", Kind::Integer}}))
        return Refuse(400, *why);
    std::string board = j["board"].get<std::string>();
    if (!IsBoard(board)) return Refuse(400, "there is no board of that name");
    auto score = Int64(j["score"]);
    if (!score || *score < 0 || *score > MaxScore)
        return Refuse(400, "the score must lie between 0 and " + std::to_string(MaxScore));
    GameSummary summary;
    for (auto [field, slot] : {std::pair{"waves", &summary.waves}, {"bosses", &summary.bosses}, {"seconds", &summary.seconds}}) {
        auto v = Int64(summaryJson[field]);
        if (!v || *v < 0) return Refuse(400, std::string("\"") + field + "\" must be a whole number from 0");
        *slot = *v;
    }
    const std::string token = j["token"].get<std::string>();
    if (!IsToken(token)) return Refuse(401, "the token is not one this service gave out");
    const std::string hash = TokenHash(token);
    auto player = PlayerOf(hash);
    if (!player) return Unavailable();
    if (player->empty()) return Refuse(401, "the token is not one this service gave out");

    // Counted before the plausibility check, so a stream of refused reports is slowed too;
    // the count and the store go together in one script, one round trip (and one wait for
    // the append-only file) per report.
    const bool plausible = !PlausibilityProblem(board, *score, summary);
    const std::string key = BoardKey(board);
    std::vector<std::string> call = {"EVALSHA", ReportScriptSha(), "2", key, RateKey(board, hash),
                                     std::to_string(options_.reportsPerMinute),
                                     FormatValue(RankingValue(*score, options_.clockTenths())), *player,
                                     plausible ? "1" : "0"};
    auto stored = redis_.Command(call);
    // A Redis that has restarted has forgotten the script: sent whole, it is learnt again.
    if (stored && stored->IsError() && stored->text.rfind("NOSCRIPT", 0) == 0) {
        call[0] = "EVAL", call[1] = kReportScript;
        stored = redis_.Command(call);
    }
    if (!stored || stored->kind != RedisReply::Kind::Array || stored->elements.empty()) return Unavailable();
    const auto& e = stored->elements;
    if (e[0].integer == 0) {
        Reply r = Refuse(429, "too many reports; at most " + std::to_string(options_.reportsPerMinute) + " a minute");
        bool known = e.size() > 1 && e[1].kind == RedisReply::Kind::Integer && e[1].integer > 0;
        r.body["retryAfterSeconds"] = known ? e[1].integer : 60;
        return r;
    }
    if (!plausible) return Refuse(422, "the score is implausible: " + *PlausibilityProblem(board, *score, summary));
    if (e.size() < 3 || e[1].kind != RedisReply::Kind::String || e[2].kind != RedisReply::Kind::Integer)
        return Unavailable();
    int64_t best = ScoreOf(std::strtod(e[1].text.c_str(), nullptr));
    return {200, json{{"board", board}, {"player", *player}, {"score", best}, {"rank", e[2].integer + 1}}};
}

std::optional<std::string> ScoreService::PlayerOf(const std::string& hash) {
    {
        std::shared_lock lock(tokensMutex_);
        auto it = tokens_.find(hash);
        if (it != tokens_.end()) return it->second;
    }
    auto looked = redis_.Command({"GET", TokenKey(hash)});
    if (!looked || looked->IsError()) return std::nullopt;
    if (looked->kind != RedisReply::Kind::String) return std::string();  // unknown tokens are not kept
    std::unique_lock lock(tokensMutex_);
    // Bounded: a service that has seen very many players starts afresh rather than grow.
    if (tokens_.size() >= MaxCachedTokens) tokens_.clear();
    tokens_.emplace(hash, looked->text);
    return looked->text;
}

ScoreService::Reply ScoreService::Board(const std::string& board, const std::string& countText, const std::string& player) {
    if (!IsBoard(board)) return Refuse(404, "there is no board of that name");
    int count = 10;
    if (!countText.empty()) {
        bool digits = countText.size() <= 3 && countText.find_first_not_of("0123456789") == std::string::npos;
        count = digits ? std::stoi(countText) : 0;
        if (count < 1 || count > MaxEntriesPerPage)
            return Refuse(400, "count must be a whole number from 1 to " + std::to_string(MaxEntriesPerPage));
    }
    if (!player.empty())
        if (auto why = NameProblem(player)) return Refuse(400, *why);
    std::string key = BoardKey(board);
    std::vector<std::vector<std::string>> commands = {{"ZREVRANGE", key, "0", std::to_string(count - 1), "WITHSCORES"}};
    if (!player.empty()) commands.push_back({"ZSCORE", key, player}), commands.push_back({"ZREVRANK", key, player});
    auto replies = redis_.Pipeline(commands);
    if (!replies || (*replies)[0].IsError()) return Unavailable();
    json top = json::array();
    const auto& flat = (*replies)[0].elements;
    for (size_t i = 0; i + 1 < flat.size(); i += 2)
        top.push_back({{"player", flat[i].text},
                       {"score", ScoreOf(std::strtod(flat[i + 1].text.c_str(), nullptr))},
                       {"rank", static_cast<int64_t>(i / 2 + 1)}});
    json own = nullptr;
    if (!player.empty() && (*replies)[1].kind != RedisReply::Kind::Nil && (*replies)[2].kind == RedisReply::Kind::Integer)
        own = {{"player", player},
               {"score", ScoreOf(std::strtod((*replies)[1].text.c_str(), nullptr))},
               {"rank", (*replies)[2].integer + 1}};
    return {200, json{{"board", board}, {"top", top}, {"own", own}}};
}

ScoreService::Reply ScoreService::Health() {
    auto pong = redis_.Command({"PING"});
    if (!pong || pong->IsError()) return Unavailable();
    return {200, json{{"ok", true}}};
}

void ScoreService::Mount(httplib::Server& server, int threads) {
    // Each worker thread keeps a Redis connection of its own from the pool.
    redis_.SetMaxIdle(static_cast<size_t>(std::max(threads, 1)));
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(std::max(threads, 1))); };
    auto send = [](httplib::Response& res, const Reply& r) {
        res.status = r.status;
        res.set_content(r.body.dump(), "application/json");
    };
    server.set_payload_max_length(MaxBodyBytes);
    // A game keeps its connection: closing it every few requests makes clients queue on
    // the listening socket's short backlog.
    server.set_keep_alive_max_count(10000);
    server.set_keep_alive_timeout(30);
    // Answers are small: sent at once, not held back for the client's acknowledgement.
    server.set_tcp_nodelay(true);
    server.Post("/v1/players", [this, send](const httplib::Request& req, httplib::Response& res) {
        send(res, Register(req.body, req.get_header_value("Content-Type")));
    });
    server.Post("/v1/scores", [this, send](const httplib::Request& req, httplib::Response& res) {
        send(res, Report(req.body, req.get_header_value("Content-Type")));
    });
    server.Get(R"(/v1/boards/([A-Za-z0-9_]{1,64}))", [this, send](const httplib::Request& req, httplib::Response& res) {
        send(res, Board(req.matches[1], req.get_param_value("count"), req.get_param_value("player")));
    });
    server.Get("/v1/health", [this, send](const httplib::Request&, httplib::Response& res) { send(res, Health()); });
    // Whatever the library refuses by itself (no such route, a body over the limit) still
    // answers in JSON.
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        const char* why = res.status == 404   ? "no such request"
                          : res.status == 413 ? "the request body is too large"
                                              : "the request was refused";
        res.set_content(json{{"error", why}}.dump(), "application/json");
    });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content(json{{"error", "the request could not be handled"}}.dump(), "application/json");
    });
}

}  // namespace gn::server
