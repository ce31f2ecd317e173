// The diagnostic log (spdlog): stderr and a file in the data directory. The game's fixed
// lines go to it verbatim; tests read them through LogCapture.
#pragma once
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace spdlog {
class logger;
}

namespace gn::Log {

spdlog::logger& Get();
// Adds a log file in the given directory (once the data directory is known).
void OpenFile(const std::string& directory);
void SetQuiet(bool quiet);  // stderr only shows warnings and errors

void InfoLine(const std::string& line);
void WarnLine(const std::string& line);
void ErrorLine(const std::string& line);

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
