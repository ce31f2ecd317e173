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

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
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

}  // namespace

struct Connection {
    int fd = -1;
    std::string in, out;
    size_t outAt = 0;
    uint32_t events = 0;       // what epoll watches for now
    bool peerClosed = false;   // the client sent all it will send
    bool closing = false;      // close once the answers are sent
    bool lingering = false;    // answered and shut for writing; reading to the end
    bool failed = false;       // the socket failed: close at once
    bool continueSent = false; // "100 Continue" sent for the request at the front
    bool morePending = false;  // whole requests were left for the next turn
    Clock::time_point requestBegun, lastProgress, lingerUntil;

    size_t Pending() const { return out.size() - outAt; }
};

// One parsed request, or a refusal of what could not be parsed.
struct Work {
    Connection* connection;
    HttpRequest request;
    Outcome outcome;
    bool close = false;
    bool http10 = false;
    bool handled = false;
};

struct HttpFront::Loop {
    HttpFront& front;
    int epollFd = -1;
    int wakeFd = -1;
    Redis redis;
    std::thread thread;
    std::mutex incomingMutex;
    std::vector<int> incoming;
    std::atomic<int> count{0};
    std::unordered_map<int, std::unique_ptr<Connection>> connections;
    std::vector<Connection*> touched;
    std::vector<Work> work;

    explicit Loop(HttpFront& f)
        : front(f), redis(f.options_.redisHost, f.options_.redisPort) {
        redis.SetMaxIdle(1);
        epollFd = ::epoll_create1(EPOLL_CLOEXEC);
        wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        Watch(wakeFd, &wakeFd);
        Watch(front.stopFd_, &front.stopFd_);
    }
    ~Loop() {
        for (auto& [fd, c] : connections) ::close(fd);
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
            connections.emplace(fd, std::move(c));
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

    void Close(Connection* c) {
        ::epoll_ctl(epollFd, EPOLL_CTL_DEL, c->fd, nullptr);
        ::close(c->fd);
        connections.erase(c->fd);
        Released();
    }

    void Touch(Connection* c) {
        if (std::find(touched.begin(), touched.end(), c) == touched.end()) touched.push_back(c);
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

    // Parses whole requests from the front of the connection's input into `work`.
    void Parse(Connection* c) {
        const size_t maxBody = front.options_.maxBodyBytes;
        c->morePending = false;
        for (int n = 0; !c->closing && !c->lingering; ++n) {
            if (n == kMaxRequestsPerTurn) {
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

            Work w{c, {}, {}, false, false, false};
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
                // A client that asks first is told to send the body.
                if (expectContinue && !c->continueSent && c->Pending() == 0 && n == 0) {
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
            work.push_back(std::move(w));
        }
    }

    // Answers what cannot be read on, after the answers before it, then ends the connection.
    void Refuse(Connection* c, Reply reply) {
        Work w{c, {}, Outcome::Done(std::move(reply)), true, false, true};
        w.close = true;
        c->closing = true;
        c->lingering = true;  // set after the answers are out; see Finish
        work.push_back(std::move(w));
    }

    Outcome Call(const std::function<Outcome()>& f) {
        try {
            return f();
        } catch (const std::exception&) {
            return Outcome::Done(Refusal(500, "the request could not be handled"));
        }
    }

    void Answer() {
        // The requests waiting on Redis, of all connections, in one pipeline per round.
        // A connection's requests go one after another, each handled only once those
        // before it are answered, so that a client reads what it wrote before; a request
        // whose answer needs a second look at Redis takes another round.
        for (;;) {
            std::vector<Redis::Group> groups;
            std::vector<size_t> waiting;
            Connection* waits = nullptr;  // the connection whose request is in this round
            for (size_t i = 0; i < work.size(); ++i) {
                Work& w = work[i];
                if (w.outcome.reply || w.connection == waits) continue;
                if (!w.handled) {
                    w.handled = true;
                    w.outcome = Call([&] { return front.handler_(w.request); });
                    if (w.outcome.reply) continue;
                }
                groups.push_back({&w.outcome.commands, w.outcome.repeatable});
                waiting.push_back(i);
                waits = w.connection;
            }
            if (groups.empty()) break;
            auto replies = redis.Batch(groups);
            for (size_t k = 0; k < waiting.size(); ++k) {
                Outcome& o = work[waiting[k]].outcome;
                auto then = std::move(o.then);
                o = then ? Call([&] { return then(std::move(replies[k])); })
                         : Outcome::Done(Refusal(500, "the request could not be handled"));
            }
        }
        for (Work& w : work) {
            Connection* c = w.connection;
            c->out += Serialize(*w.outcome.reply, w.close, w.http10);
            Touch(c);
        }
        work.clear();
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
    // True when it still has whole requests to answer.
    bool Finish(Connection* c, Clock::time_point now) {
        if (!c->failed && c->Pending() > 0) Write(c);
        if (c->failed) return Close(c), false;
        if (c->Pending() == 0 && c->closing) {
            if (!c->lingering || c->peerClosed) return Close(c), false;
            if (c->lingerUntil == Clock::time_point{}) {
                ::shutdown(c->fd, SHUT_WR);
                c->lingerUntil = now + kLinger;
            }
        }
        // A client done sending has its whole requests answered; what is left of a request
        // will never be whole.
        if (c->Pending() == 0 && c->peerClosed && !c->closing && !c->morePending) return Close(c), false;
        bool moreToParse = !c->closing && c->morePending && c->Pending() <= kMaxBufferedOutput;
        uint32_t events = 0;
        if (c->Pending() > 0) events |= EPOLLOUT;
        bool wantsInput = !c->peerClosed && (c->lingering ? c->lingerUntil != Clock::time_point{}
                                                          : !c->closing && c->in.size() < kMaxBufferedInput &&
                                                                c->Pending() <= kMaxBufferedOutput);
        if (wantsInput) events |= EPOLLIN;
        SetEvents(c, events);
        return moreToParse;
    }

    void Expire(Clock::time_point now) {
        std::vector<Connection*> expired;
        for (auto& [fd, c] : connections) {
            const auto& o = front.options_;
            bool late = c->lingering && c->lingerUntil != Clock::time_point{} ? now > c->lingerUntil
                        : c->Pending() > 0                                    ? now - c->lastProgress > o.writeTimeout
                        : !c->in.empty()                                      ? now - c->requestBegun > o.readTimeout
                                                                              : now - c->lastProgress > o.idleTimeout;
            if (late) expired.push_back(c.get());
        }
        for (Connection* c : expired) Close(c);
    }

    void Run() {
        std::vector<epoll_event> events(256);
        std::vector<Connection*> again;  // whole requests left over from the last turn
        auto nextTimer = Clock::now();
        for (;;) {
            int n = ::epoll_wait(epollFd, events.data(), static_cast<int>(events.size()), again.empty() ? kTimerMillis : 0);
            if (n < 0 && errno != EINTR) break;
            bool stopping = false;
            touched.clear();
            for (Connection* c : again) Touch(c);
            again.clear();
            for (int i = 0; i < n; ++i) {
                void* tag = events[i].data.ptr;
                if (tag == &front.stopFd_) {
                    stopping = true;
                } else if (tag == &wakeFd) {
                    Adopt();
                } else {
                    auto* c = static_cast<Connection*>(tag);
                    if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) Read(c);
                    if (events[i].events & EPOLLERR) c->failed = true;
                    Touch(c);
                }
            }
            if (stopping) break;
            for (Connection* c : touched)
                if (!c->failed) Parse(c);
            if (!work.empty()) Answer();
            const auto now = Clock::now();
            std::vector<Connection*> current = touched;
            for (Connection* c : current)
                if (Finish(c, now)) again.push_back(c);
            if (now >= nextTimer) {
                // A connection closed by Expire may not be answered in the next turn.
                Expire(now);
                again.erase(std::remove_if(again.begin(), again.end(),
                                           [&](Connection* c) {
                                               return std::none_of(connections.begin(), connections.end(),
                                                                   [&](const auto& e) { return e.second.get() == c; });
                                           }),
                            again.end());
                nextTimer = now + std::chrono::milliseconds(kTimerMillis);
            }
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
