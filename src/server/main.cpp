// gravenight-scores: the online score service. Its own program; the game only talks to it
// over HTTP. TLS, when wanted, comes from a reverse proxy in front (see the README).
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "server/ScoreService.h"

namespace {

httplib::Server* running = nullptr;

void Stop(int) {
    if (running) running->stop();
}

// "HOST:PORT" with a port from 1 to 65535.
bool SplitAddress(const std::string& text, std::string& host, int& port) {
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string digits = text.substr(colon + 1);
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    port = std::atoi(digits.c_str());
    host = text.substr(0, colon);
    return port >= 1 && port <= 65535;
}

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "gravenight-scores: %s\n"
                 "usage: gravenight-scores --redis HOST:PORT --listen HOST:PORT [--reports-per-minute N] [--connections N]\n"
                 "  --connections: connections served at once (default 64); each kept-alive game holds one\n"
                 "  worker thread and one Redis connection, and a game beyond them waits for one to free\n",
                 problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    gn::server::ScoreService::Options options;
    std::string listenHost = "127.0.0.1";
    int listenPort = 8080;
    int connections = 64;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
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
            if (!digits || std::atoi(value.c_str()) < 1) return Usage("--connections wants a number from 1 to 9999");
            connections = std::atoi(value.c_str());
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
    }
    gn::server::ScoreService service(options);
    httplib::Server server;
    server.set_read_timeout(5, 0);
    server.set_write_timeout(5, 0);
    service.Mount(server, connections);
    running = &server;
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    std::printf("gravenight-scores: listening on %s:%d, scores in Redis at %s:%d\n", listenHost.c_str(), listenPort,
                options.redisHost.c_str(), options.redisPort);
    std::fflush(stdout);
    if (!server.listen(listenHost.c_str(), listenPort)) {
        std::fprintf(stderr, "gravenight-scores: cannot listen on %s:%d\n", listenHost.c_str(), listenPort);
        return 1;
    }
    return 0;
}
