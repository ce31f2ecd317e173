#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gn::Files {
namespace fs = std::filesystem;

namespace {
std::string HomeBased(const char* xdgVar, const char* fallback) {
    const char* xdg = std::getenv(xdgVar);
    if (xdg && *xdg) return std::string(xdg) + "/gravenight";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/" + fallback + "/gravenight";
}
std::string& DataPath() {
    static std::string path = HomeBased("XDG_DATA_HOME", ".local/share");
    return path;
}
std::string& ConfPath() {
    static std::string path = HomeBased("XDG_CONFIG_HOME", ".config");
    return path;
}
std::string& AssetPath() {
    static std::string path = [] {
        const char* env = std::getenv("GRAVENIGHT_ASSETS");
        return std::string(env && *env ? env : GN_ASSETS_DIR);
    }();
    return path;
}
void SetError(std::string* error, const std::string& what) {
    if (error) *error = what;
}
std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}
}  // namespace

const std::string& PersistentDataPath() { return DataPath(); }
void SetPersistentDataPath(std::string path) { DataPath() = std::move(path); }
const std::string& ConfigPath() { return ConfPath(); }
void SetConfigPath(std::string path) { ConfPath() = std::move(path); }
const std::string& AssetsPath() { return AssetPath(); }
void SetAssetsPath(std::string path) { AssetPath() = std::move(path); }

std::string Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

bool IsSafeAssetName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.find("..") != std::string::npos) return false;
    if (name.front() == '/' || name.back() == '/') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == ' '))
            return false;
    return true;
}

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool CreateDirectory(const std::string& path, std::string* error) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    fs::create_directories(path, ec);
    if (ec) {
        SetError(error, "cannot create directory " + path + ": " + ec.message());
        return false;
    }
    return true;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool DeleteFile(const std::string& path, std::string* error) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        SetError(error, ErrnoText("cannot delete", path));
        return false;
    }
    return true;
}

bool Rename(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        SetError(error, ErrnoText("cannot rename", from));
        return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, ErrnoText("cannot open", path));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        SetError(error, ErrnoText("cannot read", path));
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> ReadAllText(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, ErrnoText("cannot open", path));
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool WriteAtomic(const std::string& path, const void* data, size_t size, std::string* error) {
    fs::path target(path);
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    // Built piecewise: GCC 12 misreads "literal" + string&& as an oversized copy.
    std::string name = ".";
    name += target.filename().string();
    name += ".tmp-";
    name += std::to_string(::getpid());
    std::string tmp = (dir / name).string();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot create", tmp));
        return false;
    }
    const auto* p = static_cast<const uint8_t*>(data);
    size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, ErrnoText("cannot write", tmp));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        SetError(error, ErrnoText("cannot flush", tmp));
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        SetError(error, ErrnoText("cannot close", tmp));
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        SetError(error, ErrnoText("cannot replace", path));
        ::unlink(tmp.c_str());
        return false;
    }
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool WriteAtomic(const std::string& path, const std::string& text, std::string* error) {
    return WriteAtomic(path, text.data(), text.size(), error);
}

std::string KeepAside(const std::string& path, bool withTimestamp) {
    std::string base = path + ".corrupt";
    if (withTimestamp) {
        std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
        base = path + ".corrupt-" + stamp;
    }
    std::string candidate = base;
    for (int i = 1; FileExists(candidate) && i < 10000; ++i) candidate = base + "." + std::to_string(i);
    if (FileExists(candidate)) return {};
    return Rename(path, candidate) ? candidate : std::string();
}

}  // namespace gn::Files
