#include "server/HttpFront.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <hiredis/hiredis.h>

#include <algorithm>
#include <csignal>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <deque>
#include <unordered_map>

namespace gn::server {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// Input taken from one connection before its requests are answered; the rest waits in
// the socket until these are.
constexpr size_t kMaxBufferedInput = 64 * 1024;
// Answers waiting for a slow reader before the loop stops reading its requests.
constexpr size_t kMaxBufferedOutput = 256 * 1024;
// Requests of one connection answered in one turn of the loop, so one busy client cannot
// hold up the others.
constexpr int kMaxRequestsPerTurn = 16;
// After refusing a request that cannot be read on, its remaining input is read and
// dropped for so long, so that closing does not reset the connection before the client
// has read the refusal.
constexpr std::chrono::milliseconds kLinger{2000};
constexpr int kTimerMillis = 250;
// Redis that has not answered the oldest request in flight within this is taken for broken.
constexpr std::chrono::milliseconds kRedisTimeout{2000};

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 404: return "Not Found";
        case 409: return "Conflict";
        case 411: return "Length Required";
        case 413: return "Payload Too Large";
        case 414: return "URI Too Long";
        case 415: return "Unsupported Media Type";
        case 422: return "Unprocessable Content";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Unknown";
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX decoded (a malformed escape is kept as it stands); '+' is a space in a query.
std::string Decode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += plusIsSpace && c == '+' ? ' ' : c;
    }
    return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool ContainsToken(std::string_view list, std::string_view token) {
    size_t at = 0;
    while (at <= list.size()) {
        size_t comma = list.find(',', at);
        std::string_view item = list.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
        if (EqualsIgnoringCase(item, token)) return true;
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    return false;
}

bool IsTokenCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

Reply Refusal(int status, const char* why) { return {status, json{{"error", why}}}; }

std::string Serialize(const Reply& reply, bool close, bool http10) {
    std::string body = reply.body.dump();
    std::string out;
    out.reserve(body.size() + 128);
    out += "HTTP/1.1 ";
    out += std::to_string(reply.status);
    out += ' ';
    out += Reason(reply.status);
    out += "\r\nContent-Type: application/json\r\nContent-Length: ";
    out += std::to_string(body.size());
    out += close ? "\r\nConnection: close" : http10 ? "\r\nConnection: keep-alive" : "";
    out += "\r\n\r\n";
    out += body;
    return out;
}

// One request of a connection, from parsing to its answer.
struct Work {
    HttpRequest request;
    Outcome outcome;
    bool close = false;
    bool http10 = false;
    bool handled = false;
};

struct Connection {
    int fd = -1;
    std::string in, out;
    size_t outAt = 0;
    uint32_t events = 0;        // what epoll watches for now
    bool peerClosed = false;    // the client sent all it will send
    bool closing = false;       // close once the answers are sent
    bool lingering = false;     // answered and shut for writing; reading to the end
    bool failed = false;        // the socket failed: close at once
    bool continueSent = false;  // "100 Continue" sent for the request being read
    bool morePending = false;   // whole requests were left for the next turn
    bool inFlight = false;      // the request at the front waits on Redis
    bool dead = false;          // closed; kept while its request is in flight
    int parsedThisTurn = 0;
    // Requests parsed and not yet answered, in order. Only the first is ever in flight,
    // so that a client reads what it wrote before.
    std::deque<Work> queue;
    Clock::time_point requestBegun, lastProgress, lingerUntil;

    size_t Pending() const { return out.size() - outAt; }
};

// Requests of one connection waiting in line at once.
constexpr size_t kMaxQueued = 16;

// The commands of one connection's request, sent to Redis and awaiting their replies.
struct Flight {
    Connection* connection;
    std::vector<RedisReply> replies;
    bool resent = false;
    Clock::time_point sent;
};

}  // namespace

struct HttpFront::Loop {
    HttpFront& front;
    int epollFd = -1;
    int wakeFd = -1;
    std::thread thread;
    std::mutex incomingMutex;
    std::vector<int> incoming;
    std::atomic<int> count{0};
    std::unordered_map<Connection*, std::unique_ptr<Connection>> connections;
    std::vector<Connection*> touched;
    bool served = false;             // this turn's connections have been served
    std::vector<Connection*> late;   // answered by Redis after that

    // The loop's own Redis connection, not blocking: the commands of every request in
    // hand go out together, and the loop goes on with other clients while Redis works.
    redisContext* redis = nullptr;
    uint32_t redisEvents = 0;
    std::deque<Flight> flights;
    bool redisTag = false;  // its address tags the Redis socket's events

    explicit Loop(HttpFront& f) : front(f) {
        epollFd = ::epoll_create1(EPOLL_CLOEXEC);
        wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        Watch(wakeFd, &wakeFd);
        Watch(front.stopFd_, &front.stopFd_);
    }
    ~Loop() {
        for (auto& [c, owned] : connections)
            if (!c->dead) ::close(c->fd);
        if (redis) redisFree(redis);
        if (wakeFd >= 0) ::close(wakeFd);
        if (epollFd >= 0) ::close(epollFd);
    }

    void Watch(int fd, void* tag) {
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.ptr = tag;
        ::epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &e);
    }

    void Hand(int fd) {
        {
            std::lock_guard lock(incomingMutex);
            incoming.push_back(fd);
        }
        ++count;
        uint64_t one = 1;
        [[maybe_unused]] auto ignored = ::write(wakeFd, &one, sizeof one);
    }

    void Adopt() {
        uint64_t n;
        while (::read(wakeFd, &n, sizeof n) > 0) {
        }
        std::vector<int> fds;
        {
            std::lock_guard lock(incomingMutex);
            fds.swap(incoming);
        }
        for (int fd : fds) {
            auto c = std::make_unique<Connection>();
            c->fd = fd;
            c->lastProgress = Clock::now();
            c->events = EPOLLIN;
            epoll_event e{};
            e.events = c->events;
            e.data.ptr = c.get();
            if (::epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &e) != 0) {
                ::close(fd);
                Released();
                continue;
            }
            Connection* key = c.get();
            connections.emplace(key, std::move(c));
        }
    }

    void Released() {
        --count;
        {
            std::lock_guard lock(front.openMutex_);
            --front.open_;
        }
        front.openFreed_.notify_one();
    }

    // The socket is closed at once; the connection is forgotten at the end of the turn,
    // or when the request it has in flight comes back.
    void Close(Connection* c) {
        if (c->dead) return;
        ::epoll_ctl(epollFd, EPOLL_CTL_DEL, c->fd, nullptr);
        ::close(c->fd);
        c->dead = true;
        Released();
    }

    void Touch(Connection* c) {
        if (!c->dead && std::find(touched.begin(), touched.end(), c) == touched.end()) touched.push_back(c);
    }

    void Read(Connection* c) {
        char chunk[16384];
        size_t dropped = 0;
        while (!c->peerClosed && (c->lingering ? dropped < kMaxBufferedInput : c->in.size() < kMaxBufferedInput)) {
            ssize_t got = ::recv(c->fd, chunk, sizeof chunk, 0);
            if (got > 0) {
                if (c->lingering) {  // dropped: the connection is ending
                    dropped += static_cast<size_t>(got);
                    continue;
                }
                if (c->in.empty()) c->requestBegun = Clock::now();
                c->in.append(chunk, static_cast<size_t>(got));
                c->lastProgress = Clock::now();
                // A short read took all there was: asking again would only hear "nothing
                // yet", a system call per request for nothing; epoll tells when more comes.
                if (static_cast<size_t>(got) < sizeof chunk) break;
                continue;
            }
            if (got == 0) {
                c->peerClosed = true;
                break;
            }
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) c->failed = true;
            break;
        }
    }

    void Write(Connection* c) {
        while (c->Pending() > 0) {
            ssize_t sent = ::send(c->fd, c->out.data() + c->outAt, c->Pending(), MSG_NOSIGNAL);
            if (sent > 0) {
                c->outAt += static_cast<size_t>(sent);
                c->lastProgress = Clock::now();
                continue;
            }
            if (sent < 0 && errno == EINTR) continue;
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            c->failed = true;
            return;
        }
        if (c->Pending() == 0) c->out.clear(), c->outAt = 0;
    }

    // Parses whole requests from the front of the connection's input into its queue.
    void Parse(Connection* c) {
        const size_t maxBody = front.options_.maxBodyBytes;
        c->morePending = false;
        while (!c->closing && !c->lingering && c->queue.size() < kMaxQueued) {
            if (c->parsedThisTurn == kMaxRequestsPerTurn) {
                c->morePending = true;
                return;
            }
            if (c->Pending() > kMaxBufferedOutput) return;
            std::string& in = c->in;
            // Empty lines before a request are allowed and skipped.
            size_t start = 0;
            while (start + 1 < in.size() && in[start] == '\r' && in[start + 1] == '\n') start += 2;
            if (start) in.erase(0, start);
            if (in.empty()) return;
            size_t headerEnd = in.find("\r\n\r\n");
            size_t lineEnd = in.find("\r\n");
            if (lineEnd == std::string::npos ? in.size() > MaxHeaderBytes : lineEnd > MaxHeaderBytes)
                return Refuse(c, Refusal(414, "the request line is too long"));
            if (headerEnd == std::string::npos ? in.size() > MaxHeaderBytes : headerEnd + 4 > MaxHeaderBytes)
                return Refuse(c, Refusal(431, "the request headers are too large"));
            if (headerEnd == std::string::npos) return;

            Work w;
            std::string_view head(in.data(), headerEnd);
            std::string_view line = head.substr(0, lineEnd);
            size_t sp1 = line.find(' '), sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
            if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos)
                return Refuse(c, Refusal(400, "the request is not well-formed HTTP"));
            std::string_view method = line.substr(0, sp1), target = line.substr(sp1 + 1, sp2 - sp1 - 1),
                             version = line.substr(sp2 + 1);
            if (method.empty() || !std::all_of(method.begin(), method.end(), IsTokenCharacter) || target.empty() ||
                target[0] != '/' || (version != "HTTP/1.1" && version != "HTTP/1.0"))
                return Refuse(c, Refusal(400, "the request is not well-formed HTTP"));
            w.http10 = version == "HTTP/1.0";
            bool keepAlive = !w.http10, hasLength = false, expectContinue = false;
            size_t length = 0;
            size_t count = 0;
            for (size_t at = lineEnd + 2; at < head.size();) {
                size_t end = head.find("\r\n", at);
                if (end == std::string_view::npos) end = head.size();
                std::string_view field = head.substr(at, end - at);
                at = end + 2;
                size_t colon = field.find(':');
                if (++count > MaxHeaderCount) return Refuse(c, Refusal(431, "the request has too many headers"));
                if (colon == std::string_view::npos || colon == 0 ||
                    !std::all_of(field.begin(), field.begin() + static_cast<long>(colon), IsTokenCharacter))
                    return Refuse(c, Refusal(400, "the request is not well-formed HTTP"));
                std::string_view name = field.substr(0, colon), value = field.substr(colon + 1);
                while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
                while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
                if (EqualsIgnoringCase(name, "Content-Length")) {
                    bool digits = !value.empty() && value.size() <= 18 &&
                                  value.find_first_not_of("0123456789") == std::string_view::npos;
                    size_t v = digits ? std::stoull(std::string(value)) : 0;
                    if (!digits || (hasLength && v != length))
                        return Refuse(c, Refusal(400, "the request is not well-formed HTTP"));
                    hasLength = true, length = v;
                } else if (EqualsIgnoringCase(name, "Transfer-Encoding")) {
                    return Refuse(c, Refusal(411, "the request body must come with a Content-Length"));
                } else if (EqualsIgnoringCase(name, "Connection")) {
                    if (ContainsToken(value, "close")) keepAlive = false;
                    if (ContainsToken(value, "keep-alive")) keepAlive = true;
                } else if (EqualsIgnoringCase(name, "Content-Type")) {
                    w.request.contentType = std::string(value);
                } else if (EqualsIgnoringCase(name, "Expect")) {
                    expectContinue = EqualsIgnoringCase(value, "100-continue");
                }
            }
            if (length > maxBody) return Refuse(c, Refusal(413, "the request body is too large"));
            if (in.size() < headerEnd + 4 + length) {
                // A client that asks first is told to send the body, once all before it is answered.
                if (expectContinue && !c->continueSent && c->Pending() == 0 && c->queue.empty()) {
                    c->out += "HTTP/1.1 100 Continue\r\n\r\n";
                    c->continueSent = true;
                }
                return;
            }
            w.request.method = std::string(method);
            std::string_view path = target, query;
            if (size_t q = target.find('?'); q != std::string_view::npos) path = target.substr(0, q), query = target.substr(q + 1);
            w.request.path = Decode(path, false);
            while (!query.empty()) {
                size_t amp = query.find('&');
                std::string_view pair = query.substr(0, amp);
                query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
                if (pair.empty()) continue;
                size_t eq = pair.find('=');
                w.request.query.emplace_back(Decode(pair.substr(0, eq), true),
                                             eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1), true));
            }
            w.request.body.assign(in, headerEnd + 4, length);
            in.erase(0, headerEnd + 4 + length);
            if (!in.empty()) c->requestBegun = Clock::now();
            c->continueSent = false;
            w.close = !keepAlive;
            if (w.close) c->closing = true;
            c->queue.push_back(std::move(w));
            ++c->parsedThisTurn;
        }
    }

    // Answers what cannot be read on, after the answers before it, then ends the connection.
    void Refuse(Connection* c, Reply reply) {
        Work w;
        w.outcome = Outcome::Done(std::move(reply));
        w.close = true;
        w.handled = true;
        c->closing = true;
        c->lingering = true;  // shut for writing once the answers are out; see Finish
        c->queue.push_back(std::move(w));
    }

    Outcome Call(const std::function<Outcome()>& f) {
        try {
            return f();
        } catch (const std::exception&) {
            return Outcome::Done(Refusal(500, "the request could not be handled"));
        }
    }

    // Answers the connection's requests in order until one waits on Redis.
    void Progress(Connection* c) {
        while (!c->queue.empty() && !c->inFlight) {
            Work& w = c->queue.front();
            if (!w.handled) {
                w.handled = true;
                w.outcome = Call([&] { return front.handler_(w.request); });
            }
            if (!w.outcome.reply) {
                if (Send(c)) return;
                continue;  // Redis cannot be reached: the request has its answer
            }
            c->out += Serialize(*w.outcome.reply, w.close, w.http10);
            c->queue.pop_front();
        }
    }

    // What a request waiting on Redis gets back: its next step, or its answer.
    void Deliver(Connection* c, std::optional<std::vector<RedisReply>> replies) {
        c->inFlight = false;
        if (c->dead) return;
        Outcome& o = c->queue.front().outcome;
        auto then = std::move(o.then);
        o = then ? Call([&] { return then(std::move(replies)); })
                 : Outcome::Done(Refusal(500, "the request could not be handled"));
        // Once this turn's connections are served, the next turn serves it.
        if (served)
            late.push_back(c);
        else
            Touch(c);
    }

    bool Connected() {
        if (redis) return true;
        const auto timeout = std::chrono::milliseconds(2000);
        timeval tv{};
        tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
        tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
        redisContext* made = redisConnectWithTimeout(front.options_.redisHost.c_str(), front.options_.redisPort, tv);
        if (!made || made->err) {
            if (made) redisFree(made);
            return false;
        }
        // Connected while blocking, so that a refused connection is known at once; used
        // without blocking from here on.
        int one = 1;
        ::setsockopt(made->fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        ::fcntl(made->fd, F_SETFL, ::fcntl(made->fd, F_GETFL) | O_NONBLOCK);
        made->flags &= ~REDIS_BLOCK;
        epoll_event e{};
        e.events = redisEvents = EPOLLIN;
        e.data.ptr = &redisTag;
        if (::epoll_ctl(epollFd, EPOLL_CTL_ADD, made->fd, &e) != 0) {
            redisFree(made);
            return false;
        }
        redis = made;
        return true;
    }

    // Queues the commands of the connection's first request; false when Redis cannot be
    // reached (the request then has its next step already).
    bool Send(Connection* c, bool resent = false) {
        const Outcome& o = c->queue.front().outcome;
        if (o.commands.empty() || !Connected()) {
            // Nothing to ask, or no Redis to ask.
            c->inFlight = true;
            Deliver(c, o.commands.empty() ? std::optional(std::vector<RedisReply>{}) : std::nullopt);
            return false;
        }
        for (const auto& command : o.commands) {
            std::vector<const char*> argv;
            std::vector<size_t> lengths;
            for (const auto& a : command) argv.push_back(a.data()), lengths.push_back(a.size());
            redisAppendCommandArgv(redis, static_cast<int>(argv.size()), argv.data(), lengths.data());
        }
        c->inFlight = true;
        flights.push_back({c, {}, resent, Clock::now()});
        return true;
    }

    void SetRedisEvents(uint32_t events) {
        if (!redis || events == redisEvents) return;
        epoll_event e{};
        e.events = events;
        e.data.ptr = &redisTag;
        ::epoll_ctl(epollFd, EPOLL_CTL_MOD, redis->fd, &e);
        redisEvents = events;
    }

    void FlushRedis() {
        if (!redis) return;
        int done = 0;
        for (int i = 0; i < 16 && !done; ++i)
            if (redisBufferWrite(redis, &done) != REDIS_OK) return RedisBroken();
        SetRedisEvents(done ? EPOLLIN : EPOLLIN | EPOLLOUT);
    }

    // Takes the replies that have come, each to the request it answers.
    void ReadRedis() {
        if (redisBufferRead(redis) != REDIS_OK) return RedisBroken();
        for (;;) {
            void* raw = nullptr;
            if (redisGetReplyFromReader(redis, &raw) != REDIS_OK) return RedisBroken();
            if (!raw) break;
            RedisReply reply = CopyReply(static_cast<redisReply*>(raw));
            freeReplyObject(raw);
            if (flights.empty()) return RedisBroken();  // a reply nothing asked for
            Flight& f = flights.front();
            f.replies.push_back(std::move(reply));
            Connection* c = f.connection;
            if (f.replies.size() >= c->queue.front().outcome.commands.size()) {
                auto replies = std::move(f.replies);
                flights.pop_front();
                Deliver(c, std::move(replies));
            }
        }
    }

    // The Redis connection failed: requests with no reply yet whose commands may run
    // twice are sent again once on a new connection; the others get no answer from Redis.
    void RedisBroken() {
        ::epoll_ctl(epollFd, EPOLL_CTL_DEL, redis->fd, nullptr);
        redisFree(redis);
        redis = nullptr;
        std::deque<Flight> broken;
        broken.swap(flights);
        std::vector<Connection*> again;
        for (Flight& f : broken) {
            Connection* c = f.connection;
            bool repeatable = !c->dead && c->queue.front().outcome.repeatable;
            if (f.replies.empty() && repeatable && !f.resent)
                again.push_back(c);
            else
                Deliver(c, std::nullopt);
        }
        for (Connection* c : again) Send(c, true);
        if (redis) FlushRedis();
    }

    void SweepDead() {
        for (auto it = connections.begin(); it != connections.end();)
            if (it->first->dead && !it->first->inFlight)
                it = connections.erase(it);
            else
                ++it;
    }

    void SetEvents(Connection* c, uint32_t events) {
        if (events == c->events) return;
        epoll_event e{};
        e.events = events;
        e.data.ptr = c;
        ::epoll_ctl(epollFd, EPOLL_CTL_MOD, c->fd, &e);
        c->events = events;
    }

    // Sends what is ready, then closes, lingers or waits on the connection as it stands.
    // True when it has whole requests left for the next turn.
    bool Finish(Connection* c, Clock::time_point now) {
        if (!c->failed && c->Pending() > 0) Write(c);
        if (c->failed) return Close(c), false;
        const bool answered = c->queue.empty() && c->Pending() == 0;
        if (answered && c->closing) {
            if (!c->lingering || c->peerClosed) return Close(c), false;
            if (c->lingerUntil == Clock::time_point{}) {
                ::shutdown(c->fd, SHUT_WR);
                c->lingerUntil = now + kLinger;
            }
        }
        // A client done sending has its whole requests answered; what is left of a request
        // will never be whole.
        if (answered && c->peerClosed && !c->closing && !c->morePending) return Close(c), false;
        uint32_t events = 0;
        if (c->Pending() > 0) events |= EPOLLOUT;
        bool wantsInput = !c->peerClosed && (c->lingering ? c->lingerUntil != Clock::time_point{}
                                                          : !c->closing && c->in.size() < kMaxBufferedInput &&
                                                                c->Pending() <= kMaxBufferedOutput);
        if (wantsInput) events |= EPOLLIN;
        SetEvents(c, events);
        return !c->closing && c->morePending && c->Pending() <= kMaxBufferedOutput;
    }

    void Expire(Clock::time_point now) {
        const auto& o = front.options_;
        for (auto& [c, owned] : connections) {
            if (c->dead) continue;
            bool late = c->lingering && c->lingerUntil != Clock::time_point{} ? now > c->lingerUntil
                        : c->Pending() > 0                                    ? now - c->lastProgress > o.writeTimeout
                        : !c->queue.empty()                                   ? false  // waits on Redis
                        : !c->in.empty()                                      ? now - c->requestBegun > o.readTimeout
                                                                              : now - c->lastProgress > o.idleTimeout;
            if (late) Close(c);
        }
        // Redis that does not answer in time is taken for broken.
        if (!flights.empty() && now - flights.front().sent > kRedisTimeout) RedisBroken();
    }

    void Run() {
        std::vector<epoll_event> events(256);
        std::vector<Connection*> again;  // whole requests left over from the last turn
        auto nextTimer = Clock::now();
        for (;;) {
            int n = ::epoll_wait(epollFd, events.data(), static_cast<int>(events.size()), again.empty() ? kTimerMillis : 0);
            if (n < 0 && errno != EINTR) break;
            bool stopping = false;
            served = false;
            touched.clear();
            for (Connection* c : again) Touch(c);
            again.clear();
            for (int i = 0; i < n; ++i) {
                void* tag = events[i].data.ptr;
                if (tag == &front.stopFd_) {
                    stopping = true;
                } else if (tag == &wakeFd) {
                    Adopt();
                } else if (tag == &redisTag) {
                    if (!redis) continue;
                    if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) ReadRedis();
                    if (redis && (events[i].events & EPOLLOUT)) FlushRedis();
                } else {
                    auto* c = static_cast<Connection*>(tag);
                    if (c->dead) continue;
                    if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) Read(c);
                    if (events[i].events & EPOLLERR) c->failed = true;
                    Touch(c);
                }
            }
            if (stopping) break;
            // Answering may touch connections whose requests Redis answers at once.
            for (size_t i = 0; i < touched.size(); ++i) {
                Connection* c = touched[i];
                if (c->dead || c->failed) continue;
                c->parsedThisTurn = 0;
                for (;;) {
                    Parse(c);
                    size_t before = c->queue.size();
                    Progress(c);
                    if (c->inFlight || c->queue.size() == before || c->morePending) break;
                }
            }
            served = true;
            FlushRedis();
            const auto now = Clock::now();
            for (Connection* c : touched)
                if (!c->dead && Finish(c, now)) again.push_back(c);
            if (now >= nextTimer) {
                Expire(now);
                nextTimer = now + std::chrono::milliseconds(kTimerMillis);
            }
            again.insert(again.end(), late.begin(), late.end());
            late.clear();
            std::sort(again.begin(), again.end());
            again.erase(std::unique(again.begin(), again.end()), again.end());
            again.erase(std::remove_if(again.begin(), again.end(), [](Connection* c) { return c->dead; }), again.end());
            SweepDead();
        }
    }
};

HttpFront::HttpFront(Handler handler, Options options) : handler_(std::move(handler)), options_(std::move(options)) {
    stopFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

HttpFront::~HttpFront() {
    Stop();
    Wait();
    loops_.clear();
    if (listenFd_ >= 0) ::close(listenFd_);
    if (stopFd_ >= 0) ::close(stopFd_);
}

int HttpFront::Bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    int bound = -1;
    for (addrinfo* a = found; a && bound < 0; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, SOMAXCONN) != 0) {
            ::close(fd);
            continue;
        }
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        bound = address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                                              : ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
        listenFd_ = fd;
    }
    ::freeaddrinfo(found);
    return bound;
}

bool HttpFront::Start() {
    if (listenFd_ < 0 || stopFd_ < 0 || started_) return false;
    // Redis's client library sends with write(): a Redis gone away must be an error it
    // reports, not a signal that ends the process.
    ::signal(SIGPIPE, SIG_IGN);
    for (int i = 0; i < std::max(options_.threads, 1); ++i) loops_.push_back(std::make_unique<Loop>(*this));
    for (auto& loop : loops_)
        loop->thread = std::thread([l = loop.get()] {
            ::pthread_setname_np(::pthread_self(), "scores-loop");
            l->Run();
        });
    acceptor_ = std::thread([this] {
        ::pthread_setname_np(::pthread_self(), "scores-accept");
        Accept();
    });
    started_ = true;
    return true;
}

void HttpFront::Stop() {
    uint64_t one = 1;
    if (stopFd_ >= 0) [[maybe_unused]] auto ignored = ::write(stopFd_, &one, sizeof one);
}

void HttpFront::Wait() {
    if (acceptor_.joinable()) acceptor_.join();
    for (auto& loop : loops_)
        if (loop->thread.joinable()) loop->thread.join();
}

void HttpFront::Accept() {
    const int limit = std::max(options_.maxConnections, 1);
    for (;;) {
        {
            // At the limit, new connections wait in the backlog until one closes.
            std::unique_lock lock(openMutex_);
            while (open_.load() >= limit) {
                openFreed_.wait_for(lock, std::chrono::milliseconds(kTimerMillis));
                pollfd stop{stopFd_, POLLIN, 0};
                if (::poll(&stop, 1, 0) > 0) return;
            }
        }
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors or the like: wait a little rather than spin.
            if (errno != EAGAIN && errno != EINTR && errno != ECONNABORTED) ::poll(fds + 1, 1, 50);
            continue;
        }
        int one = 1;
        // Answers are small: sent at once, not held back for the client's acknowledgement.
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        ++open_;
        Loop* least = loops_.front().get();
        for (auto& loop : loops_)
            if (loop->count.load() < least->count.load()) least = loop.get();
        least->Hand(fd);
    }
}

}  // namespace gn::server
