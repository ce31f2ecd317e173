/*
 * Runs the score service over real HTTP against a redis-server started for each test, and checks
 * the status codes, the JSON answers and what is left in the store. The fixture starts Redis,
 * StartService puts the service in front of it on a clock that stands still until a test moves it,
 * and the helpers return the status with the parsed body. A test calls StartService first, then
 * Register for a token, then Report with that token. Some tests stop and restart Redis midway or
 * read it directly, to see what was stored and what survives.
 */
#include "server/ScoreService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>

#include "RedisFixture.h"
#include "server/Redis.h"
#include "server/ScoreRules.h"

namespace gn::server::test {
namespace {

using nlohmann::json;

// GoogleTest builds a new fixture object for each test, so no players, scores or counts carry
// over. Members are destroyed in reverse order of declaration: the client goes first, then the
// service, then Redis and the clock that the service uses.
class ScoreServiceTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // store.
    void SetUp() override { ASSERT_TRUE(redis.Start()) << "redis-server did not start"; }

    // The service in front of the test's Redis, on a clock the test moves.
    void StartService(int reportsPerMinute = 1000) {
        // The default of 1000 reports a minute keeps the limit out of the way of tests that are
        // about something else.
        ScoreService::Options o;
        o.redisHost = "127.0.0.1";
        o.redisPort = redis.Port();
        o.reportsPerMinute = reportsPerMinute;
        // The service calls this while it answers requests, as the test thread waits or moves on,
        // hence the atomic. It captures the fixture, which must outlive the service.
        o.clockTenths = [this] { return clock.load(); };
        service = std::make_unique<ServiceProcess>(o);
        ASSERT_TRUE(service->Start());
        client = service->Client();
    }

    // A status of 0 means that no HTTP answer came at all, for example because the connection
    // failed.
    struct Answer {
        int status = 0;
        json body;
    };
    Answer Post(const std::string& path, const std::string& body, const char* type = "application/json") {
        auto r = client->Post(path.c_str(), body, type);
        if (!r) return {};
        // The last argument turns parse exceptions off: a body that is not JSON becomes a
        // discarded value, so the caller's own checks fail with their messages instead of the test
        // ending in an exception.
        return {r->status, json::parse(r->body, nullptr, false)};
    }
    Answer Get(const std::string& path) {
        auto r = client->Get(path.c_str());
        if (!r) return {};
        return {r->status, json::parse(r->body, nullptr, false)};
    }
    // Returns the new player's token, or an empty string after recording a failure. The test
    // carries on in that case, so later failures may only be the result of this one.
    std::string Register(const std::string& name) {
        Answer a = Post("/v1/players", json{{"name", name}}.dump());
        EXPECT_EQ(a.status, 201) << name << ": " << a.body.dump();
        return a.status == 201 ? a.body["token"].get<std::string>() : std::string();
    }
    static json Summary(int waves = 8, int bosses = 3, int seconds = 600) {
        return {{"waves", waves}, {"bosses", bosses}, {"seconds", seconds}};
    }
    // Sends the default summary of 8 waves, 3 bosses and 600 seconds, so the score has to be
    // plausible for that game; otherwise the answer is 422 and not the status under test.
    Answer Report(const std::string& token, int64_t score, const char* board = "arena_highscores_purists") {
        return Post("/v1/scores", json{{"token", token}, {"board", board}, {"score", score}, {"summary", Summary()}}.dump());
    }

    // In tenths of a second, like RankingValue's time, so adding 10 moves it by one second.
    std::atomic<int64_t> clock{(ServiceEpochSeconds + 1000) * 10};
    RedisProcess redis;
    std::unique_ptr<ServiceProcess> service;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(ScoreServiceTest, RegisteredPlayersReportAndSeeTheBoardWithTheirRanks) {
    StartService();
    std::string ada = Register("Ada"), bo = Register("Bolesław Ż");
    ASSERT_EQ(ada.size(), 64u) << "256 bits as hex";
    EXPECT_NE(ada, bo);
    EXPECT_EQ(Report(ada, 1395).status, 200);
    // Ada's 1395 is already stored, so rank 1 in this answer shows that the rank is worked out
    // against the whole board after the new score went in.
    Answer second = Report(bo, 1402);
    ASSERT_EQ(second.status, 200) << second.body.dump();
    EXPECT_EQ(second.body["rank"], 1);

    Answer board = Get("/v1/boards/arena_highscores_purists?count=10&player=Ada");
    ASSERT_EQ(board.status, 200) << board.body.dump();
    ASSERT_EQ(board.body["top"].size(), 2u);
    EXPECT_EQ(board.body["top"][0]["player"], "Bolesław Ż");
    EXPECT_EQ(board.body["top"][0]["score"], 1402);
    EXPECT_EQ(board.body["top"][1]["player"], "Ada");
    EXPECT_EQ(board.body["top"][1]["rank"], 2);
    EXPECT_EQ(board.body["own"]["rank"], 2);
    EXPECT_EQ(board.body["own"]["score"], 1395);
    // Ada has a score on the purists' board only, so her own entry here is null while the request
    // itself still succeeds.
    EXPECT_TRUE(Get("/v1/boards/arena_highscores?player=Ada").body["own"].is_null()) << "boards are kept apart";
}

TEST_F(ScoreServiceTest, TheBestScoreIsKeptAndEqualScoresRankTheEarlierFirst) {
    StartService();
    std::string ada = Register("Ada"), bo = Register("Bo_1"), cy = Register("Cy-2");
    // One second passes before each of the first five reports: Bo gets 500 at second 1, Ada 400 at
    // 2, Cy 500 at 3 and Ada 500 at 4. The three end level on 500, so only the times decide the
    // order Bo, Cy, Ada. Ada's time has to be that of her 500, not of her earlier 400.
    clock += 10;
    Report(bo, 500);
    clock += 10;
    Report(ada, 400);
    clock += 10;
    Report(cy, 500);
    clock += 10;
    Report(ada, 500);  // reaches 500 last
    clock += 10;
    // A report below the player's best is no error: it gets 200 and leaves the stored 500 alone.
    Answer lower = Report(bo, 100);
    ASSERT_EQ(lower.status, 200);
    EXPECT_EQ(lower.body["score"], 500) << "the answer says the best kept";
    Report(bo, 500);  // the same score later keeps Bo's earlier time
    Answer board = Get("/v1/boards/arena_highscores_purists");
    ASSERT_EQ(board.status, 200);
    std::vector<std::string> order;
    for (const auto& e : board.body["top"]) order.push_back(e["player"]);
    EXPECT_EQ(order, (std::vector<std::string>{"Bo_1", "Cy-2", "Ada"}));
    EXPECT_EQ(Get("/v1/boards/arena_highscores_purists?player=Cy-2").body["own"]["rank"], 2);
}

TEST_F(ScoreServiceTest, NamesAreUniqueWhateverTheirCase) {
    StartService();
    Register("Zośka");
    for (const char* same : {"Zośka", "ZOŚKA", "zośka"}) {
        Answer a = Post("/v1/players", json{{"name", same}}.dump());
        EXPECT_EQ(a.status, 409) << same;
    }
    // Case folds but accents do not, so the plain s makes this a different name.
    EXPECT_EQ(Post("/v1/players", json{{"name", "Zoska"}}.dump()).status, 201) << "another name";
}

TEST_F(ScoreServiceTest, OnlyAHashOfTheTokenIsStored) {
    StartService();
    std::string token = Register("Ada");
    // A connection of the test's own, past the service, to see what is really stored.
    Redis direct("127.0.0.1", redis.Port());
    auto keys = direct.Command({"KEYS", "*"});
    ASSERT_TRUE(keys);
    bool hashed = false;
    for (const auto& key : keys->elements) {
        EXPECT_EQ(key.text.find(token), std::string::npos) << key.text;
        // GET answers with an error for keys of other types, such as sorted sets, so the kind is
        // checked before the text is searched.
        auto value = direct.Command({"GET", key.text});
        if (value && value->kind == RedisReply::Kind::String) {
            EXPECT_EQ(value->text.find(token), std::string::npos);
        }
        hashed = hashed || key.text == "gn:token:{" + ScoreService::TokenHash(token) + "}";
    }
    // Without this the loop would also pass on a store with no keys in it.
    EXPECT_TRUE(hashed);
}

TEST_F(ScoreServiceTest, BadRequestsGetAClearRefusal) {
    StartService(/*reportsPerMinute=*/1000);
    std::string token = Register("Ada");
    // Builds a valid report and then applies the changes: a null value removes the field, any
    // other replaces or adds it. Each row therefore differs from a good report only in what it
    // names, and its refusal can't come from something else.
    auto report = [&](json changes) {
        json j = {{"token", token}, {"board", "arena_highscores"}, {"score", 100}, {"summary", Summary()}};
        for (auto& [k, v] : changes.items()) {
            if (v.is_null())
                j.erase(k);
            else
                j[k] = v;
        }
        return j.dump();
    };
    struct Case {
        const char* what;
        std::string path, body, type;
        int status;
    };
    // Has the same length and hex digits as a real token but belongs to nobody, so it gets past a
    // check of the form and has to be looked up. Both kinds of bad token give 401.
    const std::string unknownToken(64, 'a');
    // Malformed or out-of-range input gives 400, while 422 is for a well-formed report whose score
    // or summary is not believable. The huge score is 2^64 - 1, which would turn into -1 if it
    // were forced into a signed 64-bit integer.
    std::vector<Case> cases = {
        {"malformed JSON", "/v1/scores", "{\"token\": ", "application/json", 400},
        {"not an object", "/v1/scores", "[1, 2]", "application/json", 400},
        {"oversize body", "/v1/scores", std::string(ScoreService::MaxBodyBytes + 1, ' '), "application/json", 413},
        {"not JSON", "/v1/scores", report({}), "text/plain", 415},
        {"unknown field", "/v1/scores", report({{"cheat", true}}), "application/json", 400},
        {"missing field", "/v1/scores", report({{"score", nullptr}}), "application/json", 400},
        {"score as text", "/v1/scores", report({{"score", "100"}}), "application/json", 400},
        {"fractional score", "/v1/scores", report({{"score", 1.5}}), "application/json", 400},
        {"negative score", "/v1/scores", report({{"score", -1}}), "application/json", 400},
        {"score beyond the range", "/v1/scores", report({{"score", MaxScore + 1}}), "application/json", 400},
        {"huge score", "/v1/scores", report({{"score", 18446744073709551615ull}}), "application/json", 400},
        {"unknown board", "/v1/scores", report({{"board", "bogus"}}), "application/json", 400},
        {"summary field of the wrong type", "/v1/scores", report({{"summary", {{"waves", "8"}, {"bosses", 3}, {"seconds", 600}}}}), "application/json", 400},
        {"summary with an extra field", "/v1/scores", report({{"summary", {{"waves", 8}, {"bosses", 3}, {"seconds", 600}, {"x", 1}}}}), "application/json", 400},
        {"token of the wrong form", "/v1/scores", report({{"token", "abc"}}), "application/json", 401},
        {"wrong token", "/v1/scores", report({{"token", unknownToken}}), "application/json", 401},
        {"implausible score", "/v1/scores", report({{"score", 900000}, {"summary", Summary(1, 0, 30)}}), "application/json", 422},
        {"more bosses than waves", "/v1/scores", report({{"summary", Summary(2, 5, 600)}}), "application/json", 422},
        {"name too short", "/v1/players", json{{"name", "Al"}}.dump(), "application/json", 400},
        {"name with a brace", "/v1/players", json{{"name", "Ada{x}"}}.dump(), "application/json", 400},
        {"name with a control character", "/v1/players", json{{"name", "Ada\nBo"}}.dump(), "application/json", 400},
        {"name as a number", "/v1/players", json{{"name", 7}}.dump(), "application/json", 400},
        {"name in bad UTF-8", "/v1/players", "{\"name\": \"Ad\xc3\"}", "application/json", 400},
        {"no such route", "/v1/nothing", "{}", "application/json", 404},
    };
    for (const Case& c : cases) {
        Answer a = Post(c.path, c.body, c.type.c_str());
        EXPECT_EQ(a.status, c.status) << c.what << ": " << a.body.dump();
        // Each refusal has to be a JSON object with an error field, including the ones for an
        // unknown route or an oversize body.
        EXPECT_TRUE(a.body.is_object() && a.body.contains("error")) << c.what << ": " << a.body.dump();
    }
    struct Query {
        const char* path;
        int status;
    };
    // The counts 0 and 101 lie just outside the accepted range; %0A is an encoded newline, which
    // no player name may hold.
    for (Query q : {Query{"/v1/boards/bogus", 404}, Query{"/v1/boards/arena_highscores?count=0", 400},
                    Query{"/v1/boards/arena_highscores?count=101", 400}, Query{"/v1/boards/arena_highscores?count=x", 400},
                    Query{"/v1/boards/arena_highscores?player=%0A", 400}}) {
        Answer a = Get(q.path);
        EXPECT_EQ(a.status, q.status) << q.path;
        EXPECT_TRUE(a.body.contains("error")) << q.path;
    }
    EXPECT_EQ(Get("/v1/health").status, 200) << "still serving";
    EXPECT_TRUE(Get("/v1/boards/arena_highscores").body["top"].empty()) << "nothing refused was stored";
}

TEST_F(ScoreServiceTest, ReportsAreLimitedPerToken) {
    StartService(/*reportsPerMinute=*/3);
    std::string ada = Register("Ada"), bo = Register("Bo_1");
    // The clock stands still, so all these reports fall in the same minute. Ada's best is 102
    // after the three of them, and the refused 200 would have replaced it had it been stored.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Report(ada, 100 + i).status, 200) << i;
    Answer limited = Report(ada, 200);
    EXPECT_EQ(limited.status, 429);
    // The default of 0 makes a missing field fail the check as well.
    EXPECT_GE(limited.body.value("retryAfterSeconds", 0), 1);
    EXPECT_EQ(Report(bo, 150).status, 200) << "another player's token has its own allowance";
    EXPECT_EQ(Get("/v1/boards/arena_highscores_purists?player=Ada").body["own"]["score"], 102)
        << "the limited report was not stored";
    EXPECT_EQ(Report(ada, 300, "arena_highscores").status, 200) << "each board has its own allowance";
}

// A service keeps the tokens it has seen; the count and the scores stay in Redis, so a
// restart of Redis (which forgets the report script) and a second service both see them.
TEST_F(ScoreServiceTest, TokensKeptByTheServiceStillCountAndStoreAfterARedisRestart) {
    StartService(/*reportsPerMinute=*/3);
    std::string ada = Register("Ada");
    ASSERT_EQ(Report(ada, 100).status, 200);
    ASSERT_EQ(Report(ada, 110).status, 200);
    // The service and its client keep running, with the token already known from the two reports
    // above.
    redis.Stop();
    EXPECT_EQ(Report(ada, 999).status, 503) << "a token the service knows is still refused while the store is down";
    ASSERT_TRUE(redis.Start());
    // This is the third report counted in the minute, after 100 and 110. The 999 refused with 503
    // used up nothing, or this one would get 429 already; the next one, 130, is over the limit of
    // 3.
    Answer after = Report(ada, 120);
    ASSERT_EQ(after.status, 200) << after.body.dump();
    EXPECT_EQ(after.body["score"], 120);
    EXPECT_EQ(after.body["player"], "Ada");
    EXPECT_EQ(Report(ada, 130).status, 429) << "the minute's count survived the restart";

    ScoreService::Options o;
    o.redisPort = redis.Port();
    o.reportsPerMinute = 3;
    // The same clock puts both services in the same minute, so they have to agree on the count.
    o.clockTenths = [this] { return clock.load(); };
    ServiceProcess other(o);
    ASSERT_TRUE(other.Start());
    auto r = other.Client()->Post("/v1/scores",
                                  json{{"token", ada}, {"board", "arena_highscores_purists"}, {"score", 140},
                                       {"summary", Summary()}}.dump(),
                                  "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 429) << "another service, new to the token, shares its count: " << r->body;
    EXPECT_EQ(Get("/v1/boards/arena_highscores_purists?player=Ada").body["own"]["score"], 120);
}

TEST_F(ScoreServiceTest, ARedisRestartLosesNoAcknowledgedReport) {
    StartService();
    std::vector<std::string> tokens;
    for (int i = 0; i < 12; ++i) tokens.push_back(Register("Player " + std::to_string(i)));
    int acknowledged = 0;
    // Adding the comparison counts the reports answered with 200; these six score 100 to 105.
    for (int i = 0; i < 6; ++i) acknowledged += Report(tokens[i], 100 + i).status == 200;
    redis.Stop();
    // Player 6 reports 106 after the restart. As the best score is kept, a stored 999 would still
    // be there at the end and show up in the last check.
    Answer down = Report(tokens[6], 999);
    EXPECT_EQ(down.status, 503) << "refused, not acknowledged, while the store is down";
    ASSERT_TRUE(redis.Start()) << "the same folder, so the append-only file is read back";
    // The service's pooled connections are stale now; it must make new ones by itself.
    for (int i = 6; i < 12; ++i) acknowledged += Report(tokens[i], 100 + i).status == 200;
    EXPECT_EQ(acknowledged, 12);
    // The count of 100 leaves room for all twelve players, so a missing one means a lost report.
    Answer board = Get("/v1/boards/arena_highscores_purists?count=100");
    ASSERT_EQ(board.status, 200);
    EXPECT_EQ(board.body["top"].size(), 12u) << board.body.dump();
    EXPECT_EQ(Get("/v1/boards/arena_highscores_purists?player=Player%206").body["own"]["score"], 106)
        << "the refused 999 was never stored";
}

}  // namespace
}  // namespace gn::server::test
