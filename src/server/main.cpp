// gravenight-scores: the online score service. Its own program; the game only talks to it
// over HTTP. TLS, when wanted, comes from a reverse proxy in front (see the README).
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "server/HttpFront.h"
#include "server/ScoreService.h"

namespace {

// Set just before the signal handlers are installed and cleared once Wait has returned, so the
// handler only ever reaches a front that has started and still exists.
gn::server::HttpFront* running = nullptr;

void Stop(int) {
    if (running) running->Stop();
}

// "HOST:PORT" with a port from 1 to 65535.
bool SplitAddress(const std::string& text, std::string& host, int& port) {
    // The last colon splits the text, so a host with colons of its own keeps them: "::1:6379"
    // gives "::1" and 6379. An empty host, as in ":8080", is refused.
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string digits = text.substr(colon + 1);
    // The digit check refuses signs and spaces that atoi would let through, and five digits keep
    // the value within an int: 99999 still parses and then fails the range check.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    // Both outputs are already overwritten when the range check fails, as with "a:70000", so a
    // caller must not use them after false; main exits.
    port = std::atoi(digits.c_str());
    host = text.substr(0, colon);
    return port >= 1 && port <= 65535;
}

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "gravenight-scores: %s\n"
                 "usage: gravenight-scores --redis HOST:PORT --listen HOST:PORT [--reports-per-minute N] [--connections N]\n"
                 "                         [--threads N]\n"
                 "  --connections: connections served at once (default 1024); a game beyond them waits\n"
                 "  for one to close\n"
                 "  --threads: event loops serving them, each with one Redis connection (default: the\n"
                 "  number of cores, at most 4)\n",
                 problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    gn::server::ScoreService::Options options;
    std::string listenHost = "127.0.0.1";
    int listenPort = 8080;
    int connections = 1024;
    // hardware_concurrency may answer 0 when the count is unknown, hence the lower bound: 0 gives
    // 1 thread, 2 gives 2, 16 gives 4.
    int threads = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // The comma drops Usage's 2 and returns 0, so asking for help counts as success. It is
        // tested before the value check because it takes no value.
        if (arg == "--help") return Usage("the online leaderboards of the game"), 0;
        if (i + 1 >= argc) return Usage(("missing value after " + arg).c_str());
        std::string value = argv[++i];
        if (arg == "--redis") {
            if (!SplitAddress(value, options.redisHost, options.redisPort)) return Usage("--redis wants HOST:PORT");
        } else if (arg == "--listen") {
            if (!SplitAddress(value, listenHost, listenPort)) return Usage("--listen wants HOST:PORT");
        } else if (arg == "--reports-per-minute") {
            bool digits = !value.empty() && value.size() <= 6 && value.find_first_not_of("0123456789") == std::string::npos;
            if (!digits || std::atoi(value.c_str()) < 1) return Usage("--reports-per-minute wants a number from 1");
            options.reportsPerMinute = std::atoi(value.c_str());
        } else if (arg == "--connections") {
            bool digits = !value.empty() && value.size() <= 4 && value.find_first_not_of("0123456789") == std::string::npos;
            // Four digits cannot exceed 9999, so only the lower bound needs a test; "0000" fails
            // it.
            if (!digits || std::atoi(value.c_str()) < 1) return Usage("--connections wants a number from 1 to 9999");
            connections = std::atoi(value.c_str());
        } else if (arg == "--threads") {
            bool digits = !value.empty() && value.size() <= 3 && value.find_first_not_of("0123456789") == std::string::npos;
            // Three digits reach 999, so here the upper bound needs its own test.
            if (!digits || std::atoi(value.c_str()) < 1 || std::atoi(value.c_str()) > 64)
                return Usage("--threads wants a number from 1 to 64");
            threads = std::atoi(value.c_str());
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
    }
    // Declared before the front, and so destroyed after it, because the front's handler holds the
    // service by reference.
    gn::server::ScoreService service(options);
    gn::server::HttpFront::Options frontOptions;
    frontOptions.redisHost = options.redisHost;
    frontOptions.redisPort = options.redisPort;
    frontOptions.threads = threads;
    frontOptions.maxConnections = connections;
    frontOptions.maxBodyBytes = gn::server::ScoreService::MaxBodyBytes;
    gn::server::HttpFront front([&service](const gn::server::HttpRequest& r) { return service.Handle(r); },
                                frontOptions);
    if (front.Bind(listenHost, listenPort) < 0 || !front.Start()) {
        std::fprintf(stderr, "gravenight-scores: cannot listen on %s:%d\n", listenHost.c_str(), listenPort);
        return 1;
    }
    // Must come before the signal calls: a signal handled while this is still null would be
    // dropped, and Wait would go on.
    running = &front;
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    std::printf("gravenight-scores: listening on %s:%d, scores in Redis at %s:%d\n", listenHost.c_str(), listenPort,
                options.redisHost.c_str(), options.redisPort);
    // Output to a pipe or file is buffered, and without the flush this line could stay unseen for
    // as long as Wait blocks.
    std::fflush(stdout);
    front.Wait();
    running = nullptr;
    return 0;
}
