// The score service with 64 concurrent loopback clients: reports per second and top-10 +
// rank queries per second, with their 99th-percentile latency, next to redis-benchmark
// sending the same ZADD and ZREVRANGE commands to the same Redis with 64 clients in the
// same run; and the memory a million players take in one board.
//
// The clients work as redis-benchmark's do: 64 kept-alive connections driven by one
// thread, each with one request in flight, sent in one send and read up to its
// Content-Length (a thread per connection would take 64 shares of a loaded machine
// where redis-benchmark takes one, and wake 64 times where it wakes once). Both sides open their connections for each run and
// close them after, so that neither pays for the other's idle sockets. The machine is
// shared, so the two sides are measured in pairs: a run of the service and a run of
// redis-benchmark of about the same length straight after each other (which goes first
// alternates), and the figure is the median of the pairs' ratios; a neighbour's load
// coming or going then weighs on both halves of a pair alike. The same driver against a
// trivial endpoint of the same HTTP front shows the ceiling the HTTP layer puts on any
// request.
#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "server/HttpFront.h"
#include "server/RedisFixture.h"
#include "server/ScoreRules.h"

namespace gn::server {
namespace {

constexpr int kClients = 64;
constexpr int kPairs = 7;
constexpr double kSeconds = 1.5;
constexpr const char* kBoard = "arena_highscores_purists";
constexpr const char* kRawAdd = "ZADD 'gn:board:{raw}' GT __rand_int__ member:__rand_int__";
constexpr const char* kRawRange = "ZREVRANGE 'gn:board:{raw}' 0 9 WITHSCORES";

using Clock = std::chrono::steady_clock;

struct Figure {
    double perSecond = 0;
    double p99Micros = 0;
};
// Every run's figure, by what was measured.
std::map<std::string, std::vector<Figure>> figures;
// The runs measured in pairs, service then raw figure, by what was measured.
std::map<std::string, std::vector<std::pair<Figure, Figure>>> pairs;
std::string firstFailure;

double P99(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

std::string PostRequest(const std::string& path, const std::string& json) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(json.size()) + "\r\n\r\n" + json;
}
std::string GetRequest(const std::string& path) { return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"; }

// Kept-alive HTTP/1.1 connections to one loopback port.
class Driver {
public:
    // The request the `n`-th answer on connection `c` is followed by.
    using Request = std::function<std::string(int c, int64_t n)>;

    // Opens the connections one after another (the listening socket's backlog is short),
    // each answering a first request before the next is opened; false when one does not.
    bool Open(int port, int connections, const std::string& first) {
        port_ = port;
        for (int i = 0; i < connections; ++i) {
            auto c = std::make_unique<Connection>();
            if (!Connect(*c) || Blocking(*c, first) != 200) return false;
            conns_.push_back(std::move(c));
        }
        return true;
    }
    ~Driver() {
        for (auto& c : conns_) ::close(c->fd);
    }

    // Requests for `seconds` as redis-benchmark drives its clients: one thread waiting on
    // all the connections at once (epoll), each connection with one request in flight and
    // sending its next as soon as its answer is whole. Answers other than `want` are
    // failures (the first kept in `firstFailure`).
    Figure Run(double seconds, int want, const Request& request) {
        const auto start = Clock::now(), deadline = start + std::chrono::duration_cast<Clock::duration>(
                                                                  std::chrono::duration<double>(seconds));
        const size_t n = conns_.size();
        int ep = ::epoll_create1(EPOLL_CLOEXEC);
        if (ep < 0) return {};
        std::vector<Clock::time_point> sentAt(n);
        std::vector<double> latencies;
        latencies.reserve(1 << 20);
        auto sendNext = [&](size_t i) {
            Connection& c = *conns_[i];
            std::string r = request(static_cast<int>(i), c.n++);
            sentAt[i] = Clock::now();
            return ::send(c.fd, r.data(), r.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(r.size());
        };
        bool failed = false;
        for (size_t i = 0; i < n && !failed; ++i) {
            epoll_event e{};
            e.events = EPOLLIN;
            e.data.u64 = i;
            failed = ::epoll_ctl(ep, EPOLL_CTL_ADD, conns_[i]->fd, &e) != 0 || !sendNext(i);
        }
        std::vector<epoll_event> events(n);
        while (!failed && Clock::now() < deadline) {
            int k = ::epoll_wait(ep, events.data(), static_cast<int>(n), 100);
            if (k < 0 && errno != EINTR) failed = true;
            for (int e = 0; e < k && !failed; ++e) {
                Connection& c = *conns_[events[e].data.u64];
                int status = Receive(c);
                if (status == 0) continue;
                if (status != want || c.closing) {
                    if (firstFailure.empty())
                        firstFailure = c.closing && status == want ? "a kept-alive connection was closed"
                                                                   : std::to_string(status) + " " + c.body;
                    failed = true;
                    break;
                }
                auto now = Clock::now();
                if (now >= deadline) continue;
                latencies.push_back(std::chrono::duration<double, std::micro>(now - sentAt[events[e].data.u64]).count());
                failed = !sendNext(events[e].data.u64);
            }
        }
        ::close(ep);
        if (failed) return {};
        return {static_cast<double>(latencies.size()) / std::chrono::duration<double>(deadline - start).count(),
                P99(latencies)};
    }

private:
    struct Connection {
        int fd = -1;
        std::string in, body;
        int64_t n = 0;
        bool closing = false;  // the server ends the connection after this answer
    };

    bool Connect(Connection& c) {
        c.fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (c.fd < 0) return false;
        int one = 1;
        ::setsockopt(c.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port_));
        if (::connect(c.fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return false;
        return ::fcntl(c.fd, F_SETFL, ::fcntl(c.fd, F_GETFL) | O_NONBLOCK) == 0;
    }
    // The status of the answer to `request`; -1 when there is none within 5 s.
    static int Blocking(Connection& c, const std::string& request) {
        if (::send(c.fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
            return -1;
        for (int tries = 0; tries < 50; ++tries) {
            pollfd p{c.fd, POLLIN, 0};
            if (::poll(&p, 1, 100) < 0) return -1;
            int status = Receive(c);
            if (status != 0) return status;
        }
        return -1;
    }
    // Reads what has arrived: the answer's status once it is whole, 0 before, -1 when the
    // connection failed or the server closed it.
    static int Receive(Connection& c) {
        char chunk[8192];
        bool ended = false;
        for (;;) {
            ssize_t got = ::recv(c.fd, chunk, sizeof chunk, 0);
            if (got > 0) {
                c.in.append(chunk, static_cast<size_t>(got));
                if (static_cast<size_t>(got) < sizeof chunk) break;  // all there was, as redis-benchmark reads
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            ended = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            break;
        }
        // A closed connection may still have brought a whole last answer.
        size_t headerEnd = c.in.find("\r\n\r\n");
        if (headerEnd == std::string::npos) return ended ? -1 : 0;
        size_t length = 0;
        const char* lengthAt = ::strcasestr(c.in.c_str(), "\r\nContent-Length:");
        if (lengthAt && lengthAt < c.in.c_str() + headerEnd) length = std::strtoul(lengthAt + 17, nullptr, 10);
        if (c.in.size() < headerEnd + 4 + length) return ended ? -1 : 0;
        int status = std::atoi(c.in.c_str() + 9);
        const char* closeAt = ::strcasestr(c.in.c_str(), "\r\nConnection: close");
        c.closing = ended || (closeAt && closeAt < c.in.c_str() + headerEnd);
        c.body.assign(c.in, headerEnd + 4, length);
        c.in.erase(0, headerEnd + 4 + length);
        return status;
    }

    int port_ = 0;
    std::vector<std::unique_ptr<Connection>> conns_;
};

// The front as the tests set it up; GN_SCORES_THREADS=N gives it N event loops.
HttpFront::Options FrontOptions(const ScoreService::Options& o) {
    HttpFront::Options f = test::ServiceProcess::FrontOptions(o);
    if (const char* threads = std::getenv("GN_SCORES_THREADS")) f.threads = std::max(1, std::atoi(threads));
    return f;
}

// The service's HTTP front as the program sets it up, with one more route that answers
// at once: the ceiling the HTTP layer and the clients put on any request.
struct TrivialServer {
    std::unique_ptr<ScoreService> service;
    std::unique_ptr<HttpFront> front;
    int port = 0;
    explicit TrivialServer(const ScoreService::Options& o) : service(std::make_unique<ScoreService>(o)) {
        front = std::make_unique<HttpFront>(
            [this](const HttpRequest& r) {
                if (r.path == "/bench/trivial") return Outcome::Done({200, nlohmann::json{{"ok", true}}});
                return service->Handle(r);
            },
            FrontOptions(o));
        port = front->Bind("127.0.0.1", 0);
        if (port > 0 && !front->Start()) port = 0;
    }
};

// One redis-benchmark test with 64 clients, from its CSV line
// "name","rps","avg","min","p50","p95","p99","max" (milliseconds); zeros when it fails.
Figure RedisBenchmark(int port, const std::string& command, int requests) {
    std::string line = "redis-benchmark -h 127.0.0.1 -p " + std::to_string(port) + " -c " + std::to_string(kClients) +
                       " -n " + std::to_string(requests) + " -r 100000 --csv " + command + " 2>/dev/null";
    FILE* p = ::popen(line.c_str(), "r");
    if (!p) return {};
    char buffer[1024];
    Figure figure;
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

// The append-only file is written through at every report, as the service runs it, but
// into memory where there is a memory file system: the disk is shared with others' builds,
// and its wait for each write would measure them rather than the service against Redis.
std::string RedisFolder() {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
}

struct Setup {
    test::RedisProcess redis{RedisFolder()};
    ScoreService::Options options;
    std::unique_ptr<test::ServiceProcess> service;
    std::vector<std::string> tokens;  // one registered player per client
    std::string problem;              // why the setup failed, or nothing
    bool ok = false;
    Setup() : problem(Start()), ok(problem.empty()) {}

    std::string Start() {
        if (!redis.Start()) return "redis-server did not start";
        options.redisPort = redis.Port();
        options.reportsPerMinute = 1 << 30;  // the limit is not what is measured
        service = std::make_unique<test::ServiceProcess>(options, FrontOptions(options));
        if (!service->Start()) return "the service did not start";
        auto client = service->Client();
        for (int i = 0; i < kClients; ++i) {
            auto r = client->Post("/v1/players", "{\"name\": \"Bench " + std::to_string(i) + "\"}", "application/json");
            if (!r || r->status != 201) return "a registration failed";
            tokens.push_back(nlohmann::json::parse(r->body)["token"]);
        }
        return {};
    }
};

Setup& TheSetup() {
    static Setup* setup = new Setup();
    return *setup;
}

// One run of `request` against `port` with 64 fresh connections; nothing when it failed.
std::optional<Figure> ServiceRun(int port, const std::string& first, int want, const Driver::Request& request,
                                 std::string& problem) {
    Driver driver;
    if (!driver.Open(port, kClients, first)) return problem = "a connection was not answered", std::nullopt;
    Figure f = driver.Run(kSeconds, want, request);
    if (f.perSecond <= 0) return problem = "a request failed", std::nullopt;
    return f;
}

// One redis-benchmark run of about kSeconds, its length judged from the last run.
std::optional<Figure> RawRun(int port, const char* command, std::string& problem) {
    static std::map<std::string, double> lastRate;
    double& rate = lastRate[command];
    int requests = static_cast<int>(std::clamp(rate * kSeconds, 20000.0, 2000000.0));
    Figure f = RedisBenchmark(port, command, requests);
    if (f.perSecond <= 0) return problem = "redis-benchmark failed", std::nullopt;
    rate = f.perSecond;
    return f;
}

void Count(benchmark::State& state, const char* prefix, const Figure& f) {
    state.counters[std::string(prefix) + "_per_second"] = f.perSecond;
    state.counters[std::string(prefix) + "_p99_us"] = f.p99Micros;
}

// One pair: a run of the service and one of redis-benchmark, the order alternating.
void Pair(benchmark::State& state, const std::string& name, const char* rawCommand, const std::string& first,
          const Driver::Request& request) {
    Setup& s = TheSetup();
    if (!s.ok) return state.SkipWithError(s.problem.c_str());
    const bool serviceFirst = pairs[name].size() % 2 == 0;
    std::optional<Figure> service, raw;
    std::string problem;
    for (auto _ : state) {
        if (serviceFirst) service = ServiceRun(s.service->Port(), first, 200, request, problem);
        raw = RawRun(s.redis.Port(), rawCommand, problem);
        if (!serviceFirst) service = ServiceRun(s.service->Port(), first, 200, request, problem);
        state.SetIterationTime(2 * kSeconds);
    }
    if (!service || !raw) return state.SkipWithError(problem.c_str());
    Count(state, "service", *service);
    Count(state, "raw", *raw);
    state.counters["ratio"] = service->perSecond / raw->perSecond;
    pairs[name].emplace_back(*service, *raw);
}

void BM_TrivialEndpoint(benchmark::State& state) {
    TrivialServer trivial(TheSetup().options);
    const std::string request = GetRequest("/bench/trivial");
    std::string problem;
    std::optional<Figure> f;
    for (auto _ : state) {
        f = ServiceRun(trivial.port, request, 200, [&](int, int64_t) { return request; }, problem);
        state.SetIterationTime(kSeconds);
    }
    if (!f) return state.SkipWithError(problem.c_str());
    Count(state, "service", *f);
    figures["trivial"].push_back(*f);
}

void BM_ReportsAgainstZadd(benchmark::State& state) {
    Setup& s = TheSetup();
    Pair(state, "reports", kRawAdd, GetRequest("/v1/health"), [&](int c, int64_t n) {
        nlohmann::json body = {{"token", s.tokens[static_cast<size_t>(c)]}, {"board", kBoard}, {"score", 1000 + n % 500},
                               {"summary", {{"waves", 8}, {"bosses", 3}, {"seconds", 600}}}};
        return PostRequest("/v1/scores", body.dump());
    });
}

void BM_TopTenAndRankAgainstZrevrange(benchmark::State& state) {
    Pair(state, "queries", kRawRange, GetRequest("/v1/health"), [](int c, int64_t) {
        return GetRequest(std::string("/v1/boards/") + kBoard + "?count=10&player=Bench%20" + std::to_string(c));
    });
}

// Each pair a single timed iteration, repeated; reports and queries pairs interleaved.
#define GN_ONLINE_BENCH(f, n) BENCHMARK(f)->Iterations(1)->Repetitions(n)->UseManualTime()->ReportAggregatesOnly(false)
GN_ONLINE_BENCH(BM_TrivialEndpoint, 3);
GN_ONLINE_BENCH(BM_ReportsAgainstZadd, kPairs);
GN_ONLINE_BENCH(BM_TopTenAndRankAgainstZrevrange, kPairs);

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
    // Reports and queries pairs in random order, so that neither meets the quieter part
    // of the run more often.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    return gn::bench::RunWithRatios(count, args.data(), [](gn::bench::RatioReporter&) {
        using namespace gn::server;
        Setup& s = TheSetup();
        if (!s.ok) return;
        if (!firstFailure.empty()) std::printf("first failed request: %s\n", firstFailure.c_str());
        auto median = [](std::vector<double> v) {
            if (v.empty()) return 0.0;
            std::sort(v.begin(), v.end());
            return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
        };
        for (const Figure& f : figures["trivial"])
            std::printf("trivial endpoint: %.0f per second, p99 %.0f us\n", f.perSecond, f.p99Micros);
        auto summary = [&](const char* name, const char* label) {
            std::vector<double> ratios, service, raw, serviceP99, rawP99;
            std::string list;
            for (const auto& [a, b] : pairs[name]) {
                ratios.push_back(a.perSecond / b.perSecond), service.push_back(a.perSecond), raw.push_back(b.perSecond);
                serviceP99.push_back(a.p99Micros), rawP99.push_back(b.p99Micros);
                char one[32];
                std::snprintf(one, sizeof one, "%s%.2f", list.empty() ? "" : ", ", ratios.back());
                list += one;
            }
            std::printf("%s: service %.0f per second (p99 %.0f us, worst %.0f us), redis-benchmark %.0f per second "
                        "(p99 %.0f us); medians of %zu pairs\n",
                        name, median(service), median(serviceP99),
                        serviceP99.empty() ? 0.0 : *std::max_element(serviceP99.begin(), serviceP99.end()), median(raw),
                        median(rawP99), ratios.size());
            std::printf("RATIO %s: %.3f, the median of the pairs' %s (target >= 0.5)\n", label, median(ratios),
                        list.c_str());
        };
        summary("reports", "service reports / redis-benchmark ZADD");
        summary("queries", "service queries / redis-benchmark ZREVRANGE");
        double bytes = BytesPerPlayer(s.redis.Port());
        std::printf("memory: %.0f bytes per player in a board, %.0f MiB per million players\n", bytes,
                    bytes * 1e6 / 1048576.0);
    });
}
