// A small pool of hiredis connections to one Redis, with connect and command timeouts.
// Commands go as argument vectors (redisCommandArgv), so no value is ever spliced into a
// command line. A broken connection is dropped and the next borrow makes a new one.
#pragma once
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct redisContext;
struct redisReply;

namespace gn::server {

// One reply, copied out of hiredis.
struct RedisReply {
    enum class Kind { Nil, Integer, String, Status, Error, Array } kind = Kind::Nil;
    long long integer = 0;
    std::string text;  // string, status and error replies
    std::vector<RedisReply> elements;
    bool IsError() const { return kind == Kind::Error; }
};

RedisReply CopyReply(const redisReply* reply);

class Redis {
public:
    Redis(std::string host, int port, std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));
    ~Redis();

    // The replies of the commands, sent together; nothing when Redis cannot be reached.
    // With `repeatable` (commands that may run twice to the same effect) a connection found
    // broken, as after a restart of Redis, is replaced and the commands sent again.
    std::optional<std::vector<RedisReply>> Pipeline(const std::vector<std::vector<std::string>>& commands,
                                                    bool repeatable = true);
    std::optional<RedisReply> Command(const std::vector<std::string>& command, bool repeatable = true);


    // How many idle connections are kept for reuse: as many as threads send commands at
    // once, or each command beyond them pays for a new connection.
    void SetMaxIdle(size_t n);

private:
    struct Connection;
    std::unique_ptr<Connection> Borrow();
    void Return(std::unique_ptr<Connection> c);

    std::string host_;
    int port_;
    std::chrono::milliseconds timeout_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
    size_t maxIdle_ = 64;
};

}  // namespace gn::server
