/*
 * Sends log lines through one shared spdlog logger to a coloured stderr sink, to a sink that feeds
 * in-memory captures and, once OpenFile has succeeded, to a size-limited file. The four Line
 * functions escape their text first, so captures and file hold the escaped form. Everything hangs
 * off a single LogState built on first use. OpenFile and CloseFile add and remove the file sink,
 * while a Capture registers itself when constructed and leaves when destroyed.
 */
#include "platform/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include "platform/Files.h"

namespace gn::Log {

struct Capture::Impl {
    std::vector<std::string> lines;
};

namespace {
// Copies each line's bare payload, without time or level, into the living captures, which is why
// Capture can match whole lines exactly. The weak pointers mean the log does not keep a capture's
// lines alive.
class CaptureSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    std::vector<std::weak_ptr<Capture::Impl>> captures;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::string line(msg.payload.data(), msg.payload.size());
        for (auto& weak : captures)
            if (auto c = weak.lock()) c->lines.push_back(line);
    }
    void flush_() override {}
};

// The log file with a size limit; full, it joins the older generations and a new one starts.
class GenerationFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    GenerationFileSink(std::string path, size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {
        ShiftGenerations();
        Open();
    }
    ~GenerationFileSink() override {
        if (file_) std::fclose(file_);
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        // The limit is checked before writing: with 256 bytes allowed and 200 written, a line of
        // 100 goes to a fresh file. The written_ > 0 test keeps an oversized first line from
        // shifting an empty file into the generations.
        if (written_ > 0 && written_ + line.size() > maxBytes_) {
            std::fclose(file_);
            file_ = nullptr;
            ShiftGenerations();
            Open();
        }
        // After a failed reopen file_ is null and written_ is 0, so later lines end here and are
        // dropped without another try to open.
        if (!file_) return;
        // A single line longer than the whole limit is cut to fit.
        size_t n = std::min(line.size(), maxBytes_);
        std::fwrite(line.data(), 1, n, file_);
        written_ += n;
    }
    void flush_() override {
        if (file_) std::fflush(file_);
    }

private:
    // Works from the oldest down so that each target name is free: .3 is deleted, .2 becomes .3,
    // .1 becomes .2 and the current file .1. Going upwards would put .1 over .2 first. Names that
    // do not exist yet fail to move, and that is ignored.
    void ShiftGenerations() {
        auto generation = [&](int g) { return path_ + "." + std::to_string(g); };
        std::remove(generation(KeptGenerations).c_str());
        for (int g = KeptGenerations - 1; g >= 1; --g) std::rename(generation(g).c_str(), generation(g + 1).c_str());
        std::rename(path_.c_str(), generation(1).c_str());
    }
    void Open() {
        file_ = std::fopen(path_.c_str(), "we");
        written_ = 0;
        if (!file_) throw spdlog::spdlog_ex("cannot open " + path_, errno);
    }

    std::string path_;
    size_t maxBytes_;
    std::FILE* file_ = nullptr;
    size_t written_ = 0;
};

struct LogState {
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
    std::shared_ptr<CaptureSink> capture;
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> file;
    LogState() {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        console->set_level(spdlog::level::info);
        capture = std::make_shared<CaptureSink>();
        logger = std::make_shared<spdlog::logger>("gravenight", spdlog::sinks_init_list{console, capture});
        logger->set_level(spdlog::level::debug);
        // Warnings and errors are flushed at once; lower levels may wait in the file's buffer.
        logger->flush_on(spdlog::level::warn);
    }
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

spdlog::logger& Get() { return *State().logger; }


void CloseFile() {
    auto& s = State();
    if (!s.file) return;
    s.file->flush();
    // The logger's list and s.file both own the sink; only when both let go does its destructor
    // close the file.
    std::erase(s.logger->sinks(), s.file);
    s.file.reset();
}

void OpenFile(const std::string& directory, size_t maxBytes) {
    auto& s = State();
    // A second call does nothing until CloseFile has run, even for another directory.
    if (s.file) return;
    if (!Files::CreateDirectory(directory)) return;
    try {
        // The constructor throws if the file cannot be opened, before the sink joins the logger,
        // so the warning below still goes to stderr and the captures.
        auto file = std::make_shared<GenerationFileSink>(Files::Join(directory, "gravenight.log"), std::max<size_t>(maxBytes, 256));
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        s.logger->sinks().push_back(file);
        s.file = file;
    } catch (const spdlog::spdlog_ex& e) {
        s.logger->warn("cannot open the log file in {}: {}", directory, Escape(e.what()));
    }
}

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    auto hex = [&](unsigned v, int digits) {
        static const char* const d = "0123456789abcdef";
        for (int i = digits - 1; i >= 0; --i) out += d[(v >> (4 * i)) & 0xF];
    };
    for (size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x20 && b < 0x7F) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        // A whole, shortest-form UTF-8 sequence of a printable code point passes.
        size_t len = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
        if (b >= 0xF5) len = 0;
        uint32_t cp = len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
        bool whole = len > 0 && i + len <= text.size();
        for (size_t k = 1; whole && k < len; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            whole = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Rejects overlong forms, surrogates and values past 10FFFF. Two-byte overlongs are
        // already out, because the lead byte must be at least C2.
        if (whole) whole = !(len == 3 && cp < 0x800) && !(len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) &&
                           !(cp >= 0xD800 && cp <= 0xDFFF);
        // Only this one byte is escaped and the scan resumes at the next, so a broken sequence
        // cannot swallow readable text after it.
        if (!whole) {
            out += "\\x";
            hex(b, 2);
            ++i;
            continue;
        }
        bool control = (cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) ||
                       (cp >= 0x2066 && cp <= 0x2069) || cp == 0x200E || cp == 0x200F || cp == 0xFEFF;
        if (control) {
            out += "\\u";
            hex(cp, 4);
        } else {
            out.append(text.substr(i, len));
        }
        i += len;
    }
    return out;
}

void SetQuiet(bool quiet) { State().console->set_level(quiet ? spdlog::level::warn : spdlog::level::info); }

// The text is passed as a plain message, not as a format string, so braces in it are printed as
// they are.
void DebugLine(const std::string& line) { Get().debug(Escape(line)); }
void InfoLine(const std::string& line) { Get().info(Escape(line)); }
void WarnLine(const std::string& line) { Get().warn(Escape(line)); }
void ErrorLine(const std::string& line) { Get().error(Escape(line)); }

Capture::Capture() : impl_(std::make_shared<Impl>()) { State().capture->captures.push_back(impl_); }
Capture::~Capture() {
    auto& list = State().capture->captures;
    // impl_ is still alive here, so this capture's own entry has not expired and must be matched
    // by pointer.
    std::erase_if(list, [&](const std::weak_ptr<Impl>& w) { return w.expired() || w.lock() == impl_; });
}
const std::vector<std::string>& Capture::Lines() const { return impl_->lines; }
bool Capture::Contains(const std::string& exactLine) const { return Count(exactLine) > 0; }
size_t Capture::Count(const std::string& exactLine) const {
    return static_cast<size_t>(std::count(impl_->lines.begin(), impl_->lines.end(), exactLine));
}
bool Capture::ContainsSubstring(const std::string& part) const {
    for (auto& l : impl_->lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}
void Capture::Clear() { impl_->lines.clear(); }

}  // namespace gn::Log
