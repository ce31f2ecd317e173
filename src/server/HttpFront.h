// The score service's HTTP/1.1 front: a few event loops (epoll), each serving many
// kept-alive connections and holding one Redis connection of its own, used without
// blocking. A loop reads what its clients have sent and sends the Redis commands of every
// request in hand down that one connection as they come, goes on with other clients
// while Redis works, and answers each request when its replies are back: many requests
// share each write to and read from Redis, and no request is handed between threads.
// A connection's pipelined requests are answered in order, each handled once those
// before it are answered, so that a client always reads what it wrote before.
//
// A request is bounded as the service wants it: request line and headers together at
// most MaxHeaderBytes in at most MaxHeaderCount lines, a body of at most `maxBodyBytes`
// given by Content-Length (bodies in chunks are refused), all of it within `readTimeout`
// of its first byte. A refusal is a JSON {"error": why}; a request that cannot be read
// on is answered, then its connection is closed.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/Http.h"

namespace gn::server {

class HttpFront {
public:
    static constexpr size_t MaxHeaderBytes = 8192;
    static constexpr size_t MaxHeaderCount = 100;

    struct Options {
        std::string redisHost = "127.0.0.1";
        int redisPort = 6379;
        int threads = 4;             // event loops, one Redis connection each
        int maxConnections = 1024;   // served at once; more wait in the listening backlog
        size_t maxBodyBytes = 4096;
        std::chrono::milliseconds readTimeout{5000};   // a request begun arrives whole within it
        std::chrono::milliseconds writeTimeout{5000};  // an answer is taken by the client within it
        std::chrono::milliseconds idleTimeout{30000};  // a kept-alive connection with nothing to do
    };
    using Handler = std::function<Outcome(const HttpRequest&)>;

    HttpFront(Handler handler, Options options);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Listens on host:port (port 0: any free one); the port, or -1 when it cannot.
    int Bind(const std::string& host, int port);
    // Starts serving on the bound port; false when nothing is bound.
    bool Start();
    // Ends serving; safe from a signal handler and from any thread.
    void Stop();
    // Until Stop, then every connection is closed.
    void Wait();

    struct Loop;

private:
    void Accept();

    Handler handler_;
    Options options_;
    int listenFd_ = -1;
    int stopFd_ = -1;  // an eventfd that is written once, on Stop, and never read
    std::atomic<int> open_{0};
    std::mutex openMutex_;
    std::condition_variable openFreed_;
    std::vector<std::unique_ptr<Loop>> loops_;
    std::thread acceptor_;
    bool started_ = false;
};

}  // namespace gn::server
