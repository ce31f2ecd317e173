/*
 * Runs a real Redis server as a child process, and the score service behind its HTTP front inside
 * the test program. RedisProcess keeps one temporary folder and its port across Stop and Start, so
 * a restart finds the earlier data. ServiceProcess passes the front's requests to
 * ScoreService::Handle; Redis has to be started first, because its port goes into the options of
 * both.
 */
#include "RedisFixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "server/Redis.h"

namespace gn::server::test {

// Binding to port 0 lets the kernel choose, and getsockname tells which port it was. The socket is
// closed again, so the port is free but not reserved. Returns 0 on failure.
int FreeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        socklen_t length = sizeof address;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

RedisProcess::RedisProcess(const std::string& parent) {
    std::string pattern = parent + "/gn-redis-XXXXXX";
    // mkdtemp writes the final name into the pattern itself. On failure dir_ stays empty and Start
    // refuses.
    if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
}

RedisProcess::~RedisProcess() {
    Stop();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

bool RedisProcess::Start() {
    if (dir_.empty()) return false;
    // A port taken between the look and the start only costs another try.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The first try keeps the port of an earlier run, so that clients find a restarted server;
        // later tries take a new one.
        if (port_ == 0 || attempt > 0) port_ = FreeLoopbackPort();
        std::vector<std::string> args = {GN_REDIS_SERVER, "--port", std::to_string(port_), "--bind", "127.0.0.1",
                                         "--save", "", "--appendonly", "yes", "--appendfsync", "always",
                                         "--dir", dir_, "--logfile", dir_ + "/redis.log", "--daemonize", "no"};
        pid_ = ::fork();
        // If the exec fails the child exits with 127, which the waitpid below notices.
        if (pid_ == 0) {
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            int devnull = ::open("/dev/null", O_RDWR);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        if (pid_ < 0) return false;
        Redis probe("127.0.0.1", port_, std::chrono::milliseconds(200));
        for (int i = 0; i < 100; ++i) {
            auto pong = probe.Command({"PING"});
            if (pong && pong->text == "PONG") return true;
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // The child is already reaped, so the Stop after the loop must find nothing to
                // signal.
                pid_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        Stop();
    }
    return false;
}

void RedisProcess::Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    // Allows about 5 seconds for an orderly end before the kill.
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

HttpFront::Options ServiceProcess::FrontOptions(const ScoreService::Options& options) {
    HttpFront::Options o;
    o.redisHost = options.redisHost;
    o.redisPort = options.redisPort;
    o.maxBodyBytes = ScoreService::MaxBodyBytes;
    return o;
}

ServiceProcess::ServiceProcess(ScoreService::Options options, std::optional<HttpFront::Options> front)
    : service_(std::make_unique<ScoreService>(std::move(options))) {
    // The handler uses service_ through `this`, so the service must outlive the front.
    front_ = std::make_unique<HttpFront>([this](const HttpRequest& r) { return service_->Handle(r); },
                                         front ? *front : FrontOptions(service_->GetOptions()));
}

// The front goes first, so that no request reaches a destroyed service.
ServiceProcess::~ServiceProcess() { front_.reset(); }

bool ServiceProcess::Start(int port) {
    port_ = front_->Bind("127.0.0.1", port);
    return port_ > 0 && front_->Start();
}

std::unique_ptr<httplib::Client> ServiceProcess::Client() const {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client->set_connection_timeout(2, 0);
    client->set_read_timeout(5, 0);
    client->set_write_timeout(5, 0);
    client->set_tcp_nodelay(true);
    return client;
}

}  // namespace gn::server::test
