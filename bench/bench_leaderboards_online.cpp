// The score service with 64 concurrent loopback clients: reports per second and top-10 +
// rank queries per second, with their 99th-percentile latency, next to redis-benchmark
// sending the same ZADD and ZREVRANGE commands to the same Redis with 64 clients in the
// same run; and the memory a million players take in one board.
//
// The clients are as lean as redis-benchmark's: one send per request on a kept-alive
// socket and a read of the answer, nothing else. The same requests to a trivial endpoint
// of the same HTTP server, with this client and with the library's own, show how much of
// a figure is the client and the HTTP layer rather than the service.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "server/RedisFixture.h"
#include "server/ScoreRules.h"

namespace gn::server {
namespace {

constexpr int kClients = 64;
constexpr const char* kBoard = "arena_highscores_purists";
constexpr const char* kRawAdd = "ZADD 'gn:board:{raw}' GT __rand_int__ member:__rand_int__";
constexpr const char* kRawRange = "ZREVRANGE 'gn:board:{raw}' 0 9 WITHSCORES";

// One kept-alive HTTP/1.1 connection to a loopback port: a request goes out in one send,
// the answer is read up to its Content-Length. Reconnects when the server closes.
class LeanClient {
public:
    explicit LeanClient(int port) : port_(port) {}
    ~LeanClient() { Close(); }
    LeanClient(const LeanClient&) = delete;
    LeanClient& operator=(const LeanClient&) = delete;

    // The status of the answer to `request` (a whole HTTP request), or 0.
    int Send(const std::string& request, std::string* body = nullptr) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (fd_ < 0 && !Connect()) return 0;
            int status = Exchange(request, body);
            if (status > 0) return status;
            Close();  // a kept-alive connection the server has just closed: once more
        }
        return 0;
    }

private:
    bool Connect() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0) return false;
        int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        timeval tv{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port_));
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return true;
        Close();
        return false;
    }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        buffer_.clear();
    }
    int Exchange(const std::string& request, std::string* body) {
        if (::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) return 0;
        buffer_.clear();
        size_t headerEnd = std::string::npos;
        while ((headerEnd = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!Fill()) return 0;
        size_t length = 0;
        const char* lengthAt = ::strcasestr(buffer_.c_str(), "\r\nContent-Length:");
        if (lengthAt && lengthAt < buffer_.c_str() + headerEnd) length = std::strtoul(lengthAt + 17, nullptr, 10);
        while (buffer_.size() < headerEnd + 4 + length)
            if (!Fill()) return 0;
        int status = buffer_.size() > 12 ? std::atoi(buffer_.c_str() + 9) : 0;
        bool closing = ::strcasestr(buffer_.c_str(), "\r\nConnection: close") != nullptr;
        if (body) body->assign(buffer_, headerEnd + 4, length);
        if (closing) Close();
        return status;
    }
    bool Fill() {
        char chunk[4096];
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(n));
        return true;
    }

    int port_;
    int fd_ = -1;
    std::string buffer_;
};

std::string PostRequest(const std::string& path, const std::string& json) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(json.size()) + "\r\n\r\n" + json;
}
std::string GetRequest(const std::string& path) { return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"; }

// The service's HTTP server as Mount sets it up, with one more route that answers at
// once: the ceiling the HTTP layer and the clients put on any request.
struct TrivialServer {
    std::unique_ptr<ScoreService> service;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    explicit TrivialServer(const ScoreService::Options& o) : service(std::make_unique<ScoreService>(o)) {
        service->Mount(server);
        server.Get("/bench/trivial", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"ok\":true}", "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        if (port > 0) thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 100 && port > 0 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ~TrivialServer() {
        server.stop();
        if (thread.joinable()) thread.join();
    }
};

struct RawFigure {
    double perSecond = 0;
    double p99Micros = 0;
};

// One redis-benchmark test with 64 clients, from its CSV line
// "name","rps","avg","min","p50","p95","p99","max" (milliseconds); zeros when it fails.
RawFigure RedisBenchmark(int port, const std::string& command) {
    std::string line = "redis-benchmark -h 127.0.0.1 -p " + std::to_string(port) + " -c 64 -n 200000 -r 100000 --csv " +
                       command + " 2>/dev/null";
    FILE* p = ::popen(line.c_str(), "r");
    if (!p) return {};
    char buffer[1024];
    RawFigure figure;
    while (std::fgets(buffer, sizeof buffer, p)) {
        std::vector<double> numbers;
        std::string text = buffer;
        for (size_t at = text.rfind("\",\""); at != std::string::npos && numbers.size() < 7;
             at = at == 0 ? std::string::npos : text.rfind("\",\"", at - 1))
            numbers.push_back(std::strtod(text.c_str() + at + 3, nullptr));
        if (numbers.size() == 7) figure = {numbers[6], numbers[1] * 1000.0};  // read from the end
    }
    ::pclose(p);
    return figure;
}

struct Setup {
    test::RedisProcess redis;
    std::unique_ptr<test::ServiceProcess> service;
    std::vector<std::string> tokens;  // one registered player per client
    // One kept-alive connection per client, opened one after another before anything is
    // measured: the listening socket's backlog is short.
    std::vector<std::unique_ptr<LeanClient>> clients;
    std::unique_ptr<TrivialServer> trivial, trivialForLibrary;
    std::vector<std::unique_ptr<LeanClient>> trivialClients;
    std::vector<std::unique_ptr<httplib::Client>> trivialLibraryClients;
    // redis-benchmark before the service is measured; once more after it, and the two
    // averaged, so that a neighbour's load coming or going between them biases neither side.
    RawFigure rawAddBefore, rawRangeBefore;
    std::string problem;  // why the setup failed, or nothing
    bool ok = false;
    Setup() : problem(Start()), ok(problem.empty()) {}

    std::string Start() {
        if (!redis.Start()) return "redis-server did not start";
        ScoreService::Options o;
        o.redisPort = redis.Port();
        o.reportsPerMinute = 1 << 30;  // the limit is not what is measured
        service = std::make_unique<test::ServiceProcess>(o);
        if (!service->Start()) return "the service did not start";
        auto client = service->Client();
        for (int i = 0; i < kClients; ++i) {
            auto r = client->Post("/v1/players", "{\"name\": \"Bench " + std::to_string(i) + "\"}", "application/json");
            if (!r || r->status != 201) return "a registration failed";
            tokens.push_back(nlohmann::json::parse(r->body)["token"]);
        }
        client.reset();
        for (int i = 0; i < kClients; ++i) {
            clients.push_back(std::make_unique<LeanClient>(service->Port()));
            if (clients.back()->Send(GetRequest("/v1/health")) != 200) return "no health from the service";
        }
        // A server for each kind of client: each kept-alive connection holds one of its threads.
        trivial = std::make_unique<TrivialServer>(o);
        trivialForLibrary = std::make_unique<TrivialServer>(o);
        if (trivial->port <= 0 || trivialForLibrary->port <= 0) return "the trivial server did not start";
        for (int i = 0; i < kClients; ++i) {
            trivialClients.push_back(std::make_unique<LeanClient>(trivial->port));
            if (trivialClients.back()->Send(GetRequest("/bench/trivial")) != 200)
                return "the trivial endpoint did not answer";
            trivialLibraryClients.push_back(std::make_unique<httplib::Client>("127.0.0.1", trivialForLibrary->port));
            trivialLibraryClients.back()->set_keep_alive(true);
            trivialLibraryClients.back()->set_tcp_nodelay(true);
            auto r = trivialLibraryClients.back()->Get("/bench/trivial");
            if (!r || r->status != 200) return "the trivial endpoint did not answer the library's client";
        }
        rawAddBefore = RedisBenchmark(redis.Port(), kRawAdd);
        rawRangeBefore = RedisBenchmark(redis.Port(), kRawRange);
        return {};
    }
};

Setup& TheSetup() {
    static Setup* setup = new Setup();
    return *setup;
}

std::mutex latencyMutex;
std::string firstFailure;
void Failure(const std::string& what) {
    std::lock_guard lock(latencyMutex);
    if (firstFailure.empty()) firstFailure = what;
}
std::vector<double> reportLatencies, queryLatencies;

double P99(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

// Each benchmark thread sends its `n`-th request on a client of its own.
template <class Client, class Request>
void Measure(benchmark::State& state, std::vector<std::unique_ptr<Client>>& clients, std::vector<double>* latencies,
             Request request) {
    Setup& s = TheSetup();
    if (!s.ok) {
        state.SkipWithError(s.problem.c_str());
        return;
    }
    const size_t me = static_cast<size_t>(state.thread_index());
    Client& client = *clients[me % clients.size()];
    const std::string& token = s.tokens[me % s.tokens.size()];
    std::vector<double> mine;
    mine.reserve(1 << 16);
    int failed = 0;
    int64_t n = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        failed += !request(client, token, n++);
        mine.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    if (failed) state.SkipWithError("a request failed");
    state.SetItemsProcessed(state.iterations());
    if (!latencies) return;
    std::lock_guard lock(latencyMutex);
    latencies->insert(latencies->end(), mine.begin(), mine.end());
}

bool Expect(LeanClient& c, const std::string& request, int want) {
    std::string body;
    int status = c.Send(request, &body);
    if (status != want) Failure(status ? std::to_string(status) + " " + body : "no answer");
    return status == want;
}

void BM_TrivialEndpointLeanClient(benchmark::State& state) {
    const std::string request = GetRequest("/bench/trivial");
    Measure(state, TheSetup().trivialClients, nullptr,
            [&](LeanClient& c, const std::string&, int64_t) { return Expect(c, request, 200); });
}
BENCHMARK(BM_TrivialEndpointLeanClient)->Threads(kClients)->UseRealTime()->MinTime(2.0);

void BM_TrivialEndpointLibraryClient(benchmark::State& state) {
    Measure(state, TheSetup().trivialLibraryClients, nullptr, [](httplib::Client& c, const std::string&, int64_t) {
        auto r = c.Get("/bench/trivial");
        if (!(r && r->status == 200)) Failure(r ? std::to_string(r->status) + " " + r->body : httplib::to_string(r.error()));
        return r && r->status == 200;
    });
}
BENCHMARK(BM_TrivialEndpointLibraryClient)->Threads(kClients)->UseRealTime()->MinTime(2.0);

void BM_ServiceReports(benchmark::State& state) {
    Measure(state, TheSetup().clients, &reportLatencies, [](LeanClient& c, const std::string& token, int64_t n) {
        nlohmann::json body = {{"token", token}, {"board", kBoard}, {"score", 1000 + n % 500},
                               {"summary", {{"waves", 8}, {"bosses", 3}, {"seconds", 600}}}};
        return Expect(c, PostRequest("/v1/scores", body.dump()), 200);
    });
}
BENCHMARK(BM_ServiceReports)->Threads(kClients)->UseRealTime()->MinTime(2.0);

void BM_ServiceTopTenAndRank(benchmark::State& state) {
    Measure(state, TheSetup().clients, &queryLatencies, [](LeanClient& c, const std::string&, int64_t n) {
        std::string path = std::string("/v1/boards/") + kBoard + "?count=10&player=Bench%20" + std::to_string(n % kClients);
        return Expect(c, GetRequest(path), 200);
    });
}
BENCHMARK(BM_ServiceTopTenAndRank)->Threads(kClients)->UseRealTime()->MinTime(2.0);

// Bytes one player takes in a board, from Redis's own count before and after 200,000.
double BytesPerPlayer(int port) {
    Redis redis("127.0.0.1", port);
    auto used = [&] {
        auto info = redis.Command({"MEMORY", "STATS"});
        if (!info) return 0.0;
        for (size_t i = 0; i + 1 < info->elements.size(); i += 2)
            if (info->elements[i].text == "total.allocated") return static_cast<double>(info->elements[i + 1].integer);
        return 0.0;
    };
    double before = used();
    constexpr int kPlayers = 200000;
    for (int i = 0; i < kPlayers; i += 1000) {
        std::vector<std::vector<std::string>> batch;
        for (int k = i; k < i + 1000; ++k)
            batch.push_back({"ZADD", "gn:board:{sizing}", std::to_string(RankingValue(k, 0)), "Player " + std::to_string(k)});
        redis.Pipeline(batch);
    }
    double after = used();
    redis.Command({"DEL", "gn:board:{sizing}"});
    return (after - before) / kPlayers;
}

}  // namespace
}  // namespace gn::server

int main(int argc, char** argv) {
    return gn::bench::RunWithRatios(argc, argv, [](gn::bench::RatioReporter& r) {
        using namespace gn::server;
        Setup& s = TheSetup();
        if (!s.ok) return;
        if (!firstFailure.empty()) std::printf("first failed request: %s\n", firstFailure.c_str());
        auto perSecond = [&](const char* name) {
            return 1e9 / std::max(r.Nanos(std::string(name) + "/min_time:2.000/real_time/threads:64"), 1.0);
        };
        double trivialLean = perSecond("BM_TrivialEndpointLeanClient");
        double trivialLibrary = perSecond("BM_TrivialEndpointLibraryClient");
        double reports = perSecond("BM_ServiceReports");
        double queries = perSecond("BM_ServiceTopTenAndRank");
        RawFigure addAfter = RedisBenchmark(s.redis.Port(), kRawAdd);
        RawFigure rangeAfter = RedisBenchmark(s.redis.Port(), kRawRange);
        std::printf("redis-benchmark before / after the service: ZADD %.0f / %.0f, ZREVRANGE %.0f / %.0f per second\n",
                    s.rawAddBefore.perSecond, addAfter.perSecond, s.rawRangeBefore.perSecond, rangeAfter.perSecond);
        auto mean = [](RawFigure a, RawFigure b) {
            return RawFigure{(a.perSecond + b.perSecond) / 2, std::max(a.p99Micros, b.p99Micros)};
        };
        RawFigure rawAdd = mean(s.rawAddBefore, addAfter), rawRange = mean(s.rawRangeBefore, rangeAfter);
        std::printf("trivial endpoint: %.0f per second with the lean client, %.0f with the library's client\n",
                    trivialLean, trivialLibrary);
        std::printf("service reports: %.0f per second, p99 %.0f us\n", reports, P99(reportLatencies));
        std::printf("service top 10 + rank: %.0f per second, p99 %.0f us\n", queries, P99(queryLatencies));
        std::printf("redis-benchmark ZADD: %.0f per second, p99 %.0f us; ZREVRANGE: %.0f per second, p99 %.0f us (mean; worse p99)\n",
                    rawAdd.perSecond, rawAdd.p99Micros, rawRange.perSecond, rawRange.p99Micros);
        std::printf("RATIO service reports / redis-benchmark ZADD: %.3f (target >= 0.5)\n",
                    rawAdd.perSecond > 0 ? reports / rawAdd.perSecond : 0);
        std::printf("RATIO service queries / redis-benchmark ZREVRANGE: %.3f (target >= 0.5)\n",
                    rawRange.perSecond > 0 ? queries / rawRange.perSecond : 0);
        std::printf("memory: %.0f bytes per player in a board, %.0f MiB per million players\n", BytesPerPlayer(s.redis.Port()),
                    BytesPerPlayer(s.redis.Port()) * 1e6 / 1048576.0);
    });
}
