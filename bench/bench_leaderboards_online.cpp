// The score service with 64 concurrent loopback clients: reports per second and top-10 +
// rank queries per second, with their 99th-percentile latency, next to redis-benchmark
// sending the same ZADD and ZREVRANGE commands to the same Redis with 64 clients in the
// same run; and the memory a million players take in one board.
#include <httplib.h>

#include <algorithm>
#include <cstdio>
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

struct Setup {
    test::RedisProcess redis;
    std::unique_ptr<test::ServiceProcess> service;
    std::vector<std::string> tokens;  // one registered player per client
    // One kept-alive connection per client, opened one after another before anything is
    // measured: the listening socket's backlog is short.
    std::vector<std::unique_ptr<httplib::Client>> clients;
    bool ok = false;
    Setup() {
        if (!redis.Start()) return;
        ScoreService::Options o;
        o.redisPort = redis.Port();
        o.reportsPerMinute = 1 << 30;  // the limit is not what is measured
        service = std::make_unique<test::ServiceProcess>(o);
        if (!service->Start()) return;
        auto client = service->Client();
        for (int i = 0; i < kClients; ++i) {
            auto r = client->Post("/v1/players", "{\"name\": \"Bench " + std::to_string(i) + "\"}", "application/json");
            if (!r || r->status != 201) return;
            tokens.push_back(nlohmann::json::parse(r->body)["token"]);
        }
        client.reset();
        for (int i = 0; i < kClients; ++i) {
            clients.push_back(service->Client());
            clients.back()->set_keep_alive(true);
            auto r = clients.back()->Get("/v1/health");
            if (!r || r->status != 200) return;
        }
        ok = true;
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

template <class Request>
void Measure(benchmark::State& state, std::vector<double>& latencies, Request request) {
    Setup& s = TheSetup();
    if (!s.ok) {
        state.SkipWithError("no Redis or service");
        return;
    }
    httplib::Client* client = s.clients[static_cast<size_t>(state.thread_index()) % s.clients.size()].get();
    std::vector<double> mine;
    int failed = 0;
    int64_t n = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        failed += !request(*client, s.tokens[static_cast<size_t>(state.thread_index()) % s.tokens.size()], n++);
        mine.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    if (failed) state.SkipWithError("a request failed");
    state.SetItemsProcessed(state.iterations());
    std::lock_guard lock(latencyMutex);
    latencies.insert(latencies.end(), mine.begin(), mine.end());
}

void BM_ServiceReports(benchmark::State& state) {
    Measure(state, reportLatencies, [](httplib::Client& c, const std::string& token, int64_t n) {
        nlohmann::json body = {{"token", token}, {"board", kBoard}, {"score", 1000 + n % 500},
                               {"summary", {{"waves", 8}, {"bosses", 3}, {"seconds", 600}}}};
        auto r = c.Post("/v1/scores", body.dump(), "application/json");
        if (!(r && r->status == 200)) Failure(r ? std::to_string(r->status) + " " + r->body : httplib::to_string(r.error()));
        return r && r->status == 200;
    });
}
BENCHMARK(BM_ServiceReports)->Threads(kClients)->UseRealTime()->MinTime(2.0);

void BM_ServiceTopTenAndRank(benchmark::State& state) {
    Measure(state, queryLatencies, [](httplib::Client& c, const std::string&, int64_t n) {
        std::string path = std::string("/v1/boards/") + kBoard + "?count=10&player=Bench%20" + std::to_string(n % kClients);
        auto r = c.Get(path.c_str());
        if (!(r && r->status == 200)) Failure(r ? std::to_string(r->status) + " " + r->body : httplib::to_string(r.error()));
        return r && r->status == 200;
    });
}
BENCHMARK(BM_ServiceTopTenAndRank)->Threads(kClients)->UseRealTime()->MinTime(2.0);

// requests per second of one redis-benchmark test, or 0.
double RedisBenchmark(int port, const std::string& command) {
    std::string line = "redis-benchmark -h 127.0.0.1 -p " + std::to_string(port) + " -c 64 -n 200000 -r 100000 -q " +
                       command + " 2>/dev/null";
    FILE* p = ::popen(line.c_str(), "r");
    if (!p) return 0;
    char buffer[512];
    double rps = 0;
    while (std::fgets(buffer, sizeof buffer, p)) {
        std::string text = buffer;
        // The last progress line wins: "<command>: 123456.79 requests per second, p50=..."
        auto at = text.rfind(": ");
        auto rpsAt = text.find(" requests per second");
        if (rpsAt != std::string::npos) {
            auto start = text.rfind(' ', rpsAt - 1);
            rps = std::strtod(text.c_str() + (start == std::string::npos ? 0 : start + 1), nullptr);
        }
        (void)at;
    }
    ::pclose(p);
    return rps;
}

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
        double reports = 1e9 / std::max(r.Nanos("BM_ServiceReports/min_time:2.000/real_time/threads:64"), 1.0);
        double queries = 1e9 / std::max(r.Nanos("BM_ServiceTopTenAndRank/min_time:2.000/real_time/threads:64"), 1.0);
        double rawAdd = RedisBenchmark(s.redis.Port(), "ZADD 'gn:board:{raw}' GT __rand_int__ member:__rand_int__");
        double rawRange = RedisBenchmark(s.redis.Port(), "ZREVRANGE 'gn:board:{raw}' 0 9 WITHSCORES");
        std::printf("service reports: %.0f per second, p99 %.0f us\n", reports, P99(reportLatencies));
        std::printf("service top 10 + rank: %.0f per second, p99 %.0f us\n", queries, P99(queryLatencies));
        std::printf("redis-benchmark ZADD: %.0f per second; ZREVRANGE: %.0f per second\n", rawAdd, rawRange);
        std::printf("RATIO service reports / redis-benchmark ZADD: %.3f (target >= 0.5)\n", rawAdd > 0 ? reports / rawAdd : 0);
        std::printf("RATIO service queries / redis-benchmark ZREVRANGE: %.3f (target >= 0.5)\n",
                    rawRange > 0 ? queries / rawRange : 0);
        std::printf("memory: %.0f bytes per player in a board, %.0f MiB per million players\n", BytesPerPlayer(s.redis.Port()),
                    BytesPerPlayer(s.redis.Port()) * 1e6 / 1048576.0);
    });
}
