#include "platform/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

#include "platform/Files.h"

namespace gn::Log {

struct Capture::Impl {
    std::vector<std::string> lines;
};

namespace {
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

struct LogState {
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
    std::shared_ptr<CaptureSink> capture;
    std::shared_ptr<spdlog::logger> logger;
    bool fileOpen = false;
    LogState() {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        capture = std::make_shared<CaptureSink>();
        logger = std::make_shared<spdlog::logger>("gravenight", spdlog::sinks_init_list{console, capture});
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::warn);
    }
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

spdlog::logger& Get() { return *State().logger; }

void OpenFile(const std::string& directory) {
    auto& s = State();
    if (s.fileOpen) return;
    if (!Files::CreateDirectory(directory)) return;
    try {
        auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(Files::Join(directory, "gravenight.log"), true);
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        s.logger->sinks().push_back(file);
        s.fileOpen = true;
    } catch (const spdlog::spdlog_ex& e) {
        s.logger->warn("cannot open the log file in {}: {}", directory, e.what());
    }
}

void SetQuiet(bool quiet) { State().console->set_level(quiet ? spdlog::level::warn : spdlog::level::trace); }

void InfoLine(const std::string& line) { Get().info(line); }
void WarnLine(const std::string& line) { Get().warn(line); }
void ErrorLine(const std::string& line) { Get().error(line); }

Capture::Capture() : impl_(std::make_shared<Impl>()) { State().capture->captures.push_back(impl_); }
Capture::~Capture() {
    auto& list = State().capture->captures;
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
