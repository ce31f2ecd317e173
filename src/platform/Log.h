// The diagnostic log (spdlog): stderr and a file in the data directory. The game's fixed
// lines go to it verbatim; tests read them through LogCapture. Every line is escaped on
// the way in (Escape), so bytes from a file can neither forge lines nor drive a terminal.
// The file "gravenight.log" moves to "gravenight.log.1" (and so on, KeptGenerations back)
// at each start and whenever it reaches its size limit.
#pragma once
#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog {
class logger;
}

namespace gn::Log {

spdlog::logger& Get();
inline constexpr int KeptGenerations = 3;
inline constexpr size_t DefaultMaxFileBytes = size_t{4} << 20;
// Adds a log file in the given directory (once the data directory is known), keeping the
// previous runs' logs as generations.
void OpenFile(const std::string& directory, size_t maxBytes = DefaultMaxFileBytes);
// Stops writing the log file (tests).
void CloseFile();

// Control characters, DEL, invalid UTF-8 and the Unicode line and direction controls as
// \xNN or \uNNNN; printable text, UTF-8 included, as it is.
std::string Escape(std::string_view text);
// stderr shows info and above by default, only warnings and errors when quiet; debug
// lines (traces too many for a terminal) reach the log file and captures only.
void SetQuiet(bool quiet);

void DebugLine(const std::string& line);
void InfoLine(const std::string& line);
void WarnLine(const std::string& line);
void ErrorLine(const std::string& line);

template <class... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) {
    DebugLine(fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
    InfoLine(fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Warn(fmt::format_string<Args...> f, Args&&... args) {
    WarnLine(fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
    ErrorLine(fmt::format(f, std::forward<Args>(args)...));
}

// Records every line logged while it exists.
class Capture {
public:
    Capture();
    ~Capture();
    const std::vector<std::string>& Lines() const;
    bool Contains(const std::string& exactLine) const;
    size_t Count(const std::string& exactLine) const;
    bool ContainsSubstring(const std::string& part) const;
    void Clear();
    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace gn::Log
