// What passes between the score service's HTTP front and its handlers: a parsed request,
// an answer, and the Redis work an answer may wait on. A handler never waits on Redis
// itself: it hands back the commands it needs and what to do with their replies, so the
// front can send the commands of many clients to Redis together.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/Redis.h"

namespace gn::server {

struct HttpRequest {
    std::string method;  // "GET", "POST", ...
    std::string path;    // decoded, without the query
    std::vector<std::pair<std::string, std::string>> query;  // decoded, in order
    std::string contentType;
    std::string body;

    // The first value of the query parameter `name`, "" when absent.
    std::string Param(std::string_view name) const {
        for (const auto& [k, v] : query)
            if (k == name) return v;
        return {};
    }
};

struct Reply {
    int status = 200;
    nlohmann::json body;
};

using RedisCommands = std::vector<std::vector<std::string>>;

// Either an answer (`reply`) or commands for Redis and what follows from their replies
// (nothing when Redis could not be reached). `repeatable`: the commands may run twice to
// the same effect, so a connection found broken may be replaced and the commands resent.
struct Outcome {
    std::optional<Reply> reply;
    RedisCommands commands;
    bool repeatable = true;
    std::function<Outcome(std::optional<std::vector<RedisReply>>)> then;

    static Outcome Done(Reply r) {
        Outcome o;
        o.reply = std::move(r);
        return o;
    }
    static Outcome Ask(RedisCommands commands, bool repeatable,
                       std::function<Outcome(std::optional<std::vector<RedisReply>>)> then) {
        Outcome o;
        o.commands = std::move(commands);
        o.repeatable = repeatable;
        o.then = std::move(then);
        return o;
    }
};

}  // namespace gn::server
