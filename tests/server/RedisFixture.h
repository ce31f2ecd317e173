// A redis-server of the test's own on a free loopback port, with append-only persistence
// in a temporary folder, and the score service in front of it on another loopback port.
// Every wait is bounded in tries and time.
#pragma once
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "server/HttpFront.h"
#include "server/ScoreService.h"

namespace httplib {
class Client;
}  // namespace httplib

namespace gn::server::test {

// A loopback port nothing listens on right now.
int FreeLoopbackPort();

class RedisProcess {
public:
    // Its files in a new folder under `parent`.
    explicit RedisProcess(const std::string& parent = "/tmp");
    ~RedisProcess();
    bool Start();
    // Stops it the way an operator would (SIGTERM: it finishes writing its file).
    void Stop();
    int Port() const { return port_; }
    const std::string& Dir() const { return dir_; }

private:
    std::string dir_;
    int port_ = 0;
    pid_t pid_ = -1;
};

class ServiceProcess {
public:
    // Served by the service's HTTP front as the program sets it up, or as `front` says.
    explicit ServiceProcess(ScoreService::Options options, std::optional<HttpFront::Options> front = std::nullopt);
    static HttpFront::Options FrontOptions(const ScoreService::Options& options);
    ~ServiceProcess();
    // On the given port, or on any free one.
    bool Start(int port = 0);
    int Port() const { return port_; }
    ScoreService& Service() { return *service_; }
    HttpFront& Front() { return *front_; }
    // A client with short timeouts, on the loopback interface.
    std::unique_ptr<httplib::Client> Client() const;

private:
    std::unique_ptr<ScoreService> service_;
    std::unique_ptr<HttpFront> front_;
    int port_ = 0;
};

}  // namespace gn::server::test
