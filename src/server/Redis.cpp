/*
 * Sends batches of commands over pooled, blocking hiredis connections and hands back copied
 * replies. Pipeline borrows a connection, queues the whole batch, reads one reply per command and
 * puts the connection back only when all of them have arrived. A connection that fails midway is
 * destroyed instead, since replies still due on it would be taken for answers to the next batch.
 * The mutex guards the idle list and its limit and is not held during network work.
 */
#include "server/Redis.h"

#include <hiredis/hiredis.h>

#include <utility>

namespace gn::server {

struct Redis::Connection {
    redisContext* context = nullptr;
    ~Connection() {
        if (context) redisFree(context);
    }
};

namespace {

// Splits whole seconds from the rest: 2500 ms becomes 2 s and 500000 microseconds.
timeval ToTimeval(std::chrono::milliseconds ms) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(ms.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((ms.count() % 1000) * 1000);
    return tv;
}

}  // namespace

// Types not listed, nil among them, keep the default Kind::Nil. Text is copied by its length, so
// zero bytes inside it survive.
RedisReply CopyReply(const redisReply* r) {
    RedisReply out;
    switch (r->type) {
        case REDIS_REPLY_INTEGER: out.kind = RedisReply::Kind::Integer, out.integer = r->integer; break;
        case REDIS_REPLY_STRING: out.kind = RedisReply::Kind::String, out.text.assign(r->str, r->len); break;
        case REDIS_REPLY_STATUS: out.kind = RedisReply::Kind::Status, out.text.assign(r->str, r->len); break;
        case REDIS_REPLY_ERROR: out.kind = RedisReply::Kind::Error, out.text.assign(r->str, r->len); break;
        case REDIS_REPLY_ARRAY:
            out.kind = RedisReply::Kind::Array;
            for (size_t i = 0; i < r->elements; ++i) out.elements.push_back(CopyReply(r->element[i]));
            break;
        default: break;
    }
    return out;
}

Redis::Redis(std::string host, int port, std::chrono::milliseconds timeout)
    : host_(std::move(host)), port_(port), timeout_(timeout) {}

// Defaulted here because destroying idle_ needs the complete Connection, which the header only
// declares.
Redis::~Redis() = default;

std::unique_ptr<Redis::Connection> Redis::Borrow() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return c;
        }
    }
    auto c = std::make_unique<Connection>();
    c->context = redisConnectWithTimeout(host_.c_str(), port_, ToTimeval(timeout_));
    // hiredis reports a failed connect through err in a context that is not null; Connection's
    // destructor then frees it.
    if (!c->context || c->context->err) return nullptr;
    timeval tv = ToTimeval(timeout_);
    if (redisSetTimeout(c->context, tv) != REDIS_OK) return nullptr;
    return c;
}

void Redis::Return(std::unique_ptr<Connection> c) {
    std::lock_guard lock(mutex_);
    if (idle_.size() < maxIdle_) idle_.push_back(std::move(c));
}

std::optional<std::vector<RedisReply>> Redis::Pipeline(const std::vector<std::vector<std::string>>& commands,
                                                       bool repeatable) {
    // A connection found dead is replaced once: Redis may have restarted since it was made.
    for (int attempt = 0; attempt < (repeatable ? 2 : 1); ++attempt) {
        auto c = Borrow();
        if (!c) return std::nullopt;
        bool broken = false;
        for (const auto& command : commands) {
            std::vector<const char*> argv;
            std::vector<size_t> lengths;
            for (const auto& a : command) argv.push_back(a.data()), lengths.push_back(a.size());
            // This only fills hiredis's output buffer; the first redisGetReply below sends the
            // batch.
            if (redisAppendCommandArgv(c->context, static_cast<int>(argv.size()), argv.data(), lengths.data()) !=
                REDIS_OK)
                broken = true;
        }
        std::vector<RedisReply> replies;
        for (size_t i = 0; i < commands.size() && !broken; ++i) {
            void* raw = nullptr;
            if (redisGetReply(c->context, &raw) != REDIS_OK || !raw) {
                broken = true;
                break;
            }
            replies.push_back(CopyReply(static_cast<redisReply*>(raw)));
            freeReplyObject(raw);
        }
        if (!broken) {
            Return(std::move(c));
            return replies;
        }
        // Once a reply has come, some commands have run, so the batch is not sent again even when
        // repeatable.
        if (!replies.empty()) return std::nullopt;
    }
    return std::nullopt;
}

// Lowering the limit closes no connection already idle; it only counts when one is returned.
void Redis::SetMaxIdle(size_t n) {
    std::lock_guard lock(mutex_);
    maxIdle_ = n;
}

std::optional<RedisReply> Redis::Command(const std::vector<std::string>& command, bool repeatable) {
    auto replies = Pipeline({command}, repeatable);
    if (!replies || replies->empty()) return std::nullopt;
    return std::move(replies->front());
}

}  // namespace gn::server
