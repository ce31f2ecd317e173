// The score service's HTTP front as a client on a bare socket meets it: pipelined and
// split requests, clients that stall, half close or send too much, and many clients at
// once across the loops.
#include "server/HttpFront.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "RedisFixture.h"

namespace gn::server::test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// A blocking loopback socket whose every wait ends within `timeout`.
class RawClient {
public:
    explicit RawClient(int port, std::chrono::milliseconds timeout = 3000ms) : timeout_(timeout) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        // Without Nagle's delay small sends leave at once, which the tests that split a request
        // into pieces depend on.
        int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~RawClient() { ::close(fd_); }
    bool Connected() const { return connected_; }

    // A short send counts as a failure. MSG_NOSIGNAL turns a write to a closed connection into an
    // error instead of a SIGPIPE that would end the test program.
    bool Send(const std::string& bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Closes only the sending side: the server sees the end of the input, while answers can still
    // be read.
    void ShutdownWrite() { ::shutdown(fd_, SHUT_WR); }

    struct Answer {
        int status = 0;  // 0: none came
        std::string head;
        json body;
    };
    // The next whole answer.
    Answer Read() {
        // Bytes past this answer stay in in_ for the next call, which is how pipelined answers are
        // told apart. After a timeout the status stays 0 and the bytes so far are kept, so a later
        // Read goes on with the same answer.
        Answer a;
        size_t headerEnd;
        while ((headerEnd = in_.find("\r\n\r\n")) == std::string::npos)
            if (!Fill()) return a;
        a.head = in_.substr(0, headerEnd);
        size_t length = 0;
        // The leading line break makes the name match only at the start of a header line, and 17
        // is the length of the whole pattern. An answer without the header, such as a 100, counts
        // as having no body.
        if (const char* at = ::strcasestr(a.head.c_str(), "\r\nContent-Length:")) length = std::strtoul(at + 17, nullptr, 10);
        while (in_.size() < headerEnd + 4 + length)
            if (!Fill()) return a;
        // The status follows "HTTP/1.1 ", which is 9 characters long.
        a.status = std::atoi(a.head.c_str() + 9);
        // With exceptions off, a body that is not JSON gives a discarded value instead of
        // throwing, so the status can still be checked.
        a.body = json::parse(in_.substr(headerEnd + 4, length), nullptr, false);
        in_.erase(0, headerEnd + 4 + length);
        return a;
    }
    // True when the server closes the connection within the timeout with nothing more sent.
    bool ClosedByServer() {
        // Fill fails both on a timeout and on a close, and closed_ tells them apart. Expected
        // answers must be read first, since leftover bytes in in_ make this false.
        while (Fill()) {
        }
        return closed_ && in_.empty();
    }

private:
    // Waits for one chunk and appends it to in_. The timeout covers each wait, not a whole answer,
    // so an answer that trickles in may take longer. A reset counts as closed just as an orderly
    // end does.
    bool Fill() {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(timeout_.count())) <= 0) return false;
        char chunk[4096];
        ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got <= 0) {
            closed_ = true;
            return false;
        }
        in_.append(chunk, static_cast<size_t>(got));
        return true;
    }

    int fd_ = -1;
    bool connected_ = false, closed_ = false;
    std::chrono::milliseconds timeout_;
    std::string in_;
};

// `extra` holds whole header lines, each with its own line break, because the blank line that ends
// the head follows it directly.
std::string Get(const std::string& path, const std::string& extra = "") {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}
std::string Post(const std::string& path, const std::string& body, const std::string& extra = "") {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n" + extra + "\r\n" + body;
}

// Each test gets its own Redis and calls StartService itself, so that it can change the front's
// options before the service starts.
class HttpFrontTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(redis.Start()) << "redis-server did not start"; }

    void StartService(HttpFront::Options (*adjust)(HttpFront::Options) = nullptr) {
        ScoreService::Options o;
        o.redisPort = redis.Port();
        // High enough that the bursts of reports in these tests do not run into the rate limit.
        o.reportsPerMinute = 1 << 20;
        HttpFront::Options f = ServiceProcess::FrontOptions(o);
        // `adjust` gets options that already carry the Redis port and body limit, so it changes
        // only what the test is about. It is a plain function pointer, so a lambda passed here
        // cannot capture anything.
        if (adjust) f = adjust(f);
        service = std::make_unique<ServiceProcess>(o, f);
        ASSERT_TRUE(service->Start());
    }
    // Sends one request and reads one answer, so earlier answers on this connection must have been
    // read already. A refusal is recorded as a failure and gives an empty token.
    std::string Register(RawClient& c, const std::string& name) {
        EXPECT_TRUE(c.Send(Post("/v1/players", json{{"name", name}}.dump())));
        RawClient::Answer a = c.Read();
        EXPECT_EQ(a.status, 201) << a.body.dump();
        return a.status == 201 ? a.body["token"].get<std::string>() : std::string();
    }
    static std::string ReportBody(const std::string& token, int score) {
        return json{{"token", token}, {"board", "arena_highscores"}, {"score", score},
                    {"summary", {{"waves", 8}, {"bosses", 3}, {"seconds", 600}}}}
            .dump();
    }

    // Declared before the service so that it is destroyed after it: the service goes down while
    // its Redis still runs.
    RedisProcess redis;
    std::unique_ptr<ServiceProcess> service;
};

TEST_F(HttpFrontTest, PipelinedRequestsOnOneConnectionAreAnsweredInOrder) {
    StartService();
    RawClient c(service->Port());
    ASSERT_TRUE(c.Connected());
    std::string token = Register(c, "Ada");
    // A report, a query that must see it, a refusal and a health check, in one send.
    ASSERT_TRUE(c.Send(Post("/v1/scores", ReportBody(token, 321)) + Get("/v1/boards/arena_highscores?player=Ada") +
                       Get("/v1/nothing") + Get("/v1/health")));
    // The declarators are initialised from left to right, so the reads follow the order of the
    // requests.
    RawClient::Answer report = c.Read(), board = c.Read(), missing = c.Read(), health = c.Read();
    EXPECT_EQ(report.status, 200) << report.body.dump();
    EXPECT_EQ(board.status, 200);
    EXPECT_EQ(board.body["own"]["score"], 321) << "the query came after the report: " << board.body.dump();
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body["error"], "no such request");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body["ok"], true);
    // Many more than one turn of the loop answers for one connection.
    std::string many;
    for (int i = 0; i < 100; ++i) many += Get("/v1/boards/arena_highscores?count=" + std::to_string(i % 10 + 1));
    ASSERT_TRUE(c.Send(many));
    for (int i = 0; i < 100; ++i) {
        RawClient::Answer a = c.Read();
        ASSERT_EQ(a.status, 200) << i;
        // Ada is the only player, so the board has one row whatever count from 1 to 10 was asked
        // for.
        EXPECT_EQ(a.body["top"].size(), 1u) << i;
    }
}

TEST_F(HttpFrontTest, ARequestSplitAcrossReadsIsPutTogether) {
    StartService();
    RawClient c(service->Port());
    std::string token = Register(c, "Bo_1");
    const std::string request = Post("/v1/scores", ReportBody(token, 77));
    // Cut inside the request line, inside a header, between head and body, inside the body.
    for (size_t cut : {size_t{3}, size_t{30}, request.find("\r\n\r\n") + 2, request.size() - 5}) {
        // The request line takes 26 bytes with its line break, so the cut at 30 falls right after
        // "Host". The cut at the blank line leaves one of its two line breaks for the second
        // piece.
        ASSERT_TRUE(c.Send(request.substr(0, cut)));
        // Gives the server time to read the first piece alone; sent back to back, both could
        // arrive in one read.
        std::this_thread::sleep_for(30ms);
        ASSERT_TRUE(c.Send(request.substr(cut)));
        RawClient::Answer a = c.Read();
        EXPECT_EQ(a.status, 200) << "cut at " << cut << ": " << a.body.dump();
    }
    // One byte at a time.
    for (char ch : request) ASSERT_TRUE(c.Send(std::string(1, ch)));
    EXPECT_EQ(c.Read().status, 200);
}

TEST_F(HttpFrontTest, AHalfClosedClientGetsItsAnswersThenTheConnectionEnds) {
    StartService();
    RawClient c(service->Port());
    ASSERT_TRUE(c.Send(Get("/v1/health") + Get("/v1/boards/arena_highscores")));
    // Both requests are already on their way, so the end of the input must not cost the client its
    // answers.
    c.ShutdownWrite();
    EXPECT_EQ(c.Read().status, 200);
    EXPECT_EQ(c.Read().status, 200);
    EXPECT_TRUE(c.ClosedByServer());

    RawClient partial(service->Port());
    ASSERT_TRUE(partial.Send("GET /v1/health HTTP/1.1\r\nHost: 127"));
    partial.ShutdownWrite();
    EXPECT_TRUE(partial.ClosedByServer()) << "a request that can never be whole is not answered";
}

TEST_F(HttpFrontTest, AStalledClientIsDroppedWhileOthersAreServed) {
    // Both limits are far below the client's own wait of 3000 ms, so ClosedByServer sees the close
    // before it gives up.
    StartService([](HttpFront::Options o) {
        o.readTimeout = 300ms;
        o.idleTimeout = 600ms;
        return o;
    });
    RawClient stalled(service->Port()), idle(service->Port()), other(service->Port());
    // The head is whole but only 5 of the 40 declared body bytes follow, so this request stays
    // begun and unfinished.
    ASSERT_TRUE(stalled.Send("POST /v1/scores HTTP/1.1\r\nContent-Length: 40\r\n\r\n{\"tok"));
    ASSERT_TRUE(idle.Send(Get("/v1/health")));
    EXPECT_EQ(idle.Read().status, 200);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(other.Send(Get("/v1/health")));
        EXPECT_EQ(other.Read().status, 200) << "served while another stalls";
    }
    EXPECT_TRUE(stalled.ClosedByServer()) << "a request begun must arrive whole within the read timeout";
    EXPECT_TRUE(idle.ClosedByServer()) << "a kept-alive connection with nothing to do ends in time";
}

TEST_F(HttpFrontTest, RequestsBeyondTheLimitsAreRefusedAndTheConnectionEnds) {
    StartService();
    std::string manyHeaders;
    // The loop runs to MaxHeaderCount inclusive, which makes one header more than the limit even
    // before the Host line that Get adds.
    for (size_t i = 0; i <= HttpFront::MaxHeaderCount; ++i) manyHeaders += "X-" + std::to_string(i) + ": 1\r\n";
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    // The filler alone is MaxHeaderBytes long, so the text around it takes the head over the
    // limit. The second case never sends its blank line and must be refused without waiting for
    // it. The 4097 byte case sends no body, so the refusal has to rest on the declared length.
    const std::vector<Case> cases = {
        {"oversize headers", Get("/v1/health", "X-Big: " + std::string(HttpFront::MaxHeaderBytes, 'a') + "\r\n"), 431},
        {"oversize headers not yet ended", "GET /v1/health HTTP/1.1\r\nX-Big: " + std::string(HttpFront::MaxHeaderBytes, 'a'), 431},
        {"too many headers", Get("/v1/health", manyHeaders), 431},
        {"request line too long", "GET /v1/" + std::string(HttpFront::MaxHeaderBytes, 'a') + " HTTP/1.1\r\n\r\n", 414},
        {"declared body too large", "POST /v1/scores HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 4097\r\n\r\n", 413},
        {"body in chunks", "POST /v1/scores HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 411},
        {"two different lengths", "POST /v1/scores HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n{}", 400},
        {"length not a number", "POST /v1/scores HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        {"not HTTP", "HELLO\r\n\r\n", 400},
        {"unknown version", "GET /v1/health HTTP/2.0\r\n\r\n", 400},
        {"target not a path", "GET v1/health HTTP/1.1\r\n\r\n", 400},
        {"header without a colon", "GET /v1/health HTTP/1.1\r\nHost\r\n\r\n", 400},
        {"space before the colon", "GET /v1/health HTTP/1.1\r\nHost : x\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        // Each case needs a new connection, since a refusal ends the one it came on.
        RawClient client(service->Port());
        // A health check first: the refusal comes after the answers before it.
        ASSERT_TRUE(client.Send(Get("/v1/health") + c.request)) << c.what;
        EXPECT_EQ(client.Read().status, 200) << c.what;
        RawClient::Answer a = client.Read();
        EXPECT_EQ(a.status, c.status) << c.what;
        EXPECT_TRUE(a.body.is_object() && a.body.contains("error")) << c.what << ": " << a.body.dump();
        EXPECT_NE(a.head.find("Connection: close"), std::string::npos) << c.what;
        // What follows a refused head must not be taken for a new request: the chunks after the
        // 411, for example, get no answer of their own.
        EXPECT_TRUE(client.ClosedByServer()) << c.what;
    }
    RawClient after(service->Port());
    ASSERT_TRUE(after.Send(Get("/v1/health")));
    EXPECT_EQ(after.Read().status, 200) << "still serving";
}

TEST_F(HttpFrontTest, ConnectionCloseHttp10AndExpectContinueAreHonoured) {
    StartService();
    RawClient closing(service->Port());
    // The second request asks for nothing special and is already in the server's input when the
    // first one closes the connection.
    ASSERT_TRUE(closing.Send(Get("/v1/health", "Connection: close\r\n") + Get("/v1/health")));
    RawClient::Answer a = closing.Read();
    EXPECT_EQ(a.status, 200);
    EXPECT_NE(a.head.find("Connection: close"), std::string::npos);
    EXPECT_TRUE(closing.ClosedByServer()) << "nothing after a request that asked to close is answered";

    RawClient old(service->Port());
    ASSERT_TRUE(old.Send("GET /v1/health HTTP/1.0\r\n\r\n"));
    EXPECT_EQ(old.Read().status, 200);
    EXPECT_TRUE(old.ClosedByServer()) << "HTTP/1.0 ends the connection unless asked to keep it";

    RawClient kept(service->Port());
    ASSERT_TRUE(kept.Send("GET /v1/health HTTP/1.0\r\nConnection: keep-alive\r\n\r\n"));
    EXPECT_NE(kept.Read().head.find("Connection: keep-alive"), std::string::npos);
    // The header alone is only a promise; a second request on the same socket shows that the
    // connection was kept.
    ASSERT_TRUE(kept.Send("GET /v1/health HTTP/1.0\r\nConnection: keep-alive\r\n\r\n"));
    EXPECT_EQ(kept.Read().status, 200);

    RawClient asking(service->Port());
    const std::string body = json{{"name", "Cy-2"}}.dump();
    std::string request = Post("/v1/players", body, "Expect: 100-continue\r\n");
    // Sends the head alone, by leaving off the body's length from the end. The body goes out only
    // after the 100, as a client that sent Expect would wait for it.
    ASSERT_TRUE(asking.Send(request.substr(0, request.size() - body.size())));
    EXPECT_EQ(asking.Read().status, 100);
    ASSERT_TRUE(asking.Send(body));
    // The 100 was an interim answer; this is the final one to the same request.
    EXPECT_EQ(asking.Read().status, 201);
}

TEST_F(HttpFrontTest, ConnectionsBeyondTheLimitWaitForOneToClose) {
    StartService([](HttpFront::Options o) {
        o.maxConnections = 2;
        return o;
    });
    // Held by pointer so that the test can close this connection midway by destroying the client.
    auto first = std::make_unique<RawClient>(service->Port());
    RawClient second(service->Port());
    ASSERT_TRUE(first->Send(Get("/v1/health")) && second.Send(Get("/v1/health")));
    EXPECT_EQ(first->Read().status, 200);
    EXPECT_EQ(second.Read().status, 200);
    // The kernel completes the connection before the server accepts it, so connecting and sending
    // work even at the limit and only the answer is missing. The short timeout keeps that expected
    // wait brief.
    RawClient third(service->Port(), 300ms);
    ASSERT_TRUE(third.Send(Get("/v1/health")));
    EXPECT_EQ(third.Read().status, 0) << "waits in the backlog";
    first.reset();
    RawClient::Answer late = third.Read();
    // Only the reading is repeated. The request sent earlier is still waiting and must be answered
    // without being sent again; the loop allows ten more waits of 300 ms.
    for (int i = 0; i < 10 && late.status == 0; ++i) late = third.Read();
    EXPECT_EQ(late.status, 200) << "served once a connection closed";
}

// Many clients on several loops, each loop sending its clients' commands to Redis
// together: every report is stored and answered to its own client.
TEST_F(HttpFrontTest, ManyClientsAtOnceEachGetTheirOwnAnswers) {
    StartService([](HttpFront::Options o) {
        o.threads = 3;
        return o;
    });
    constexpr int kClients = 24, kReports = 30;
    std::vector<std::string> tokens;
    {
        RawClient c(service->Port());
        // All tokens exist before the threads start, so the threads only read this vector.
        for (int i = 0; i < kClients; ++i) tokens.push_back(Register(c, "Racer " + std::to_string(i)));
    }
    // Each thread counts its failures in its own element, and the counts are checked after the
    // join.
    std::vector<int> wrong(kClients, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i)
        threads.emplace_back([&, i] {
            RawClient c(service->Port());
            for (int n = 0; n < kReports; ++n) {
                // Some clients pipeline two at a time.
                int batch = i % 2 ? 2 : 1;
                std::string out;
                // Scores start at i * 100 and rise by at most 30, so the ranges of two clients
                // never overlap and an answer that went to the wrong client shows in both player
                // and score.
                for (int k = 0; k < batch; ++k) out += Post("/v1/scores", ReportBody(tokens[i], i * 100 + n + k));
                if (!c.Send(out)) ++wrong[i];
                for (int k = 0; k < batch; ++k) {
                    RawClient::Answer a = c.Read();
                    if (a.status != 200 || a.body["player"] != "Racer " + std::to_string(i) ||
                        a.body["score"] != i * 100 + n + k)
                        ++wrong[i];
                }
            }
        });
    for (auto& t : threads) t.join();
    for (int i = 0; i < kClients; ++i) EXPECT_EQ(wrong[i], 0) << "client " << i;
    RawClient c(service->Port());
    ASSERT_TRUE(c.Send(Get("/v1/boards/arena_highscores?count=100")));
    RawClient::Answer board = c.Read();
    // A player has one row however many reports were sent, and 100 is more than the 24 players, so
    // none is cut off.
    ASSERT_EQ(board.body["top"].size(), static_cast<size_t>(kClients));
    EXPECT_EQ(board.body["top"][0]["player"], "Racer 23");
    // Client 23 is odd and sends pairs, so its last batch holds n = 29 with k = 0 and 1: the best
    // is 2300 + 29 + 1 = 2330.
    EXPECT_EQ(board.body["top"][0]["score"], 23 * 100 + kReports);
}

// Redis restarted while many clients report through the loops: every report is answered
// (200 or 503), and none that was acknowledged is lost.
TEST_F(HttpFrontTest, ARedisRestartUnderManyClientsLosesNoAcknowledgedReport) {
    StartService();
    constexpr int kClients = 8, kReports = 60;
    std::vector<std::string> tokens;
    {
        RawClient c(service->Port());
        for (int i = 0; i < kClients; ++i) tokens.push_back(Register(c, "Keeper " + std::to_string(i)));
    }
    // Counts answers of whatever status, which lets the main thread stop Redis in the middle of
    // the traffic.
    std::atomic<int> sent{0};
    std::atomic<bool> restarted{false};
    std::vector<int> bestAcknowledged(kClients, -1), unanswered(kClients, 0), unexpected(kClients, 0);
    std::vector<bool> throughAfter(kClients, false);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i)
        threads.emplace_back([&, i] {
            RawClient c(service->Port());
            // At least kReports, and on until one is stored after the restart (bounded).
            for (int n = 0; n < 2000 && !(n >= kReports && throughAfter[i]); ++n) {
                int score = 1000 + n;  // rising, so the best kept is the last stored
                // Read before sending, so that a 200 counts as after the restart only when the
                // whole exchange began with Redis back.
                bool after = restarted.load();
                // Without an answer the connection is of no more use, so this client counts the
                // loss and ends.
                if (!c.Send(Post("/v1/scores", ReportBody(tokens[i], score)))) return void(++unanswered[i]);
                RawClient::Answer a = c.Read();
                if (a.status == 200)
                    bestAcknowledged[i] = score, throughAfter[i] = throughAfter[i] || after;
                else if (a.status == 0)
                    return void(++unanswered[i]);
                else if (a.status != 503)
                    ++unexpected[i];
                ++sent;
                // A refused client waits longer, so that the 2000 rounds are not used up while
                // Redis is away.
                std::this_thread::sleep_for(a.status == 503 ? 10ms : 2ms);
            }
        });
    // Waits for 8 * 60 / 3 = 160 answers, or for about 5 seconds at most.
    for (int i = 0; i < 500 && sent.load() < kClients * kReports / 3; ++i) std::this_thread::sleep_for(10ms);
    redis.Stop();
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(redis.Start()) << "the same folder and port: the append-only file is read back";
    // Set only after Start has returned true, which means that Redis has answered a PING.
    restarted = true;
    for (auto& t : threads) t.join();

    RawClient c(service->Port());
    ASSERT_TRUE(c.Send(Get("/v1/boards/arena_highscores?count=100")));
    RawClient::Answer board = c.Read();
    ASSERT_EQ(board.status, 200) << board.body.dump();
    for (int i = 0; i < kClients; ++i) {
        EXPECT_EQ(unanswered[i], 0) << "client " << i;
        EXPECT_EQ(unexpected[i], 0) << "client " << i;
        EXPECT_TRUE(throughAfter[i]) << "client " << i << ": reports go through again";
        int stored = -1;
        for (const auto& e : board.body["top"])
            if (e["player"] == "Keeper " + std::to_string(i)) stored = e["score"];
        // The stored score may be higher than the best acknowledged one: Redis can have kept a
        // report whose reply was lost in the stop, and its client then saw a 503.
        EXPECT_GE(stored, bestAcknowledged[i]) << "client " << i << ": an acknowledged report was lost";
    }
}

TEST_F(HttpFrontTest, StoppingEndsOpenConnections) {
    StartService();
    RawClient open(service->Port()), partial(service->Port());
    ASSERT_TRUE(open.Send(Get("/v1/health")));
    EXPECT_EQ(open.Read().status, 200);
    // An unfinished request line: stopping must neither wait for the rest nor answer it.
    ASSERT_TRUE(partial.Send("GET /v1/hea"));
    service.reset();  // returns without waiting for the clients to leave
    EXPECT_TRUE(open.ClosedByServer());
    EXPECT_TRUE(partial.ClosedByServer());
}

}  // namespace
}  // namespace gn::server::test
