/*
 * Finds the game's data, config and asset directories and does its file work: bounded reads,
 * atomic replacement, copies set aside and clean-up of leftovers. The three directories are
 * computed on first use and stay until a setter replaces them. Writes build a temporary beside the
 * target and rename it into place; RemoveStaleTemporaries recognises those temporaries by the same
 * name pattern. Most failures come back as a false or empty result, with the reason in an optional
 * error string.
 */
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <new>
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
// An empty variable counts as unset. With HOME=/home/u and no XDG_DATA_HOME, the data path becomes
// /home/u/.local/share/gravenight; without HOME it starts at /tmp.
std::string HomeBased(const char* xdgVar, const char* fallback) {
    const char* xdg = std::getenv(xdgVar);
    if (xdg && *xdg) return std::string(xdg) + "/gravenight";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/" + fallback + "/gravenight";
}
// Returns a reference to the function's static so that the setter can assign through it. The
// environment is read once, on the first call, even if that call is the setter's.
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
        // The environment variable wins without a check that the directory exists.
        const char* env = std::getenv("GRAVENIGHT_ASSETS");
        if (env && *env) return std::string(env);
        // An installed game (PREFIX/bin/gravenight) has its assets in PREFIX/share/gravenight;
        // a game run from its build tree reads the checkout's.
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            // Two parents up from /usr/bin/gravenight is /usr, which gives
            // /usr/share/gravenight/assets.
            fs::path installed = exe.parent_path().parent_path() / "share" / "gravenight" / "assets";
            if (fs::is_directory(installed, ec)) return installed.string();
        }
        return std::string(GN_ASSETS_DIR);
    }();
    return path;
}
void SetError(std::string* error, const std::string& what) {
    if (error) *error = what;
}
// Reads errno, so call it right after the failing call, before anything else can overwrite it.
std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}
// Temporaries are ".<file name>.tmp-<pid>" beside the file.
constexpr const char* TempMark = ".tmp-";

// Reads a regular file into a string or byte vector, refusing more than maxBytes both by the size
// fstat reports and by the bytes that actually arrive.
template <class Buffer>
std::optional<Buffer> ReadBounded(const std::string& path, size_t maxBytes, std::string* error) {
    // Non-blocking, so a FIFO cannot hold the game; fstat then tells what was opened.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot open", path));
        return std::nullopt;
    }
    // Closes the descriptor on each way out, including when an allocation throws.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        SetError(error, ErrnoText("cannot read", path));
        return std::nullopt;
    }
    // For directories, pipes and devices st_size does not tell how much there is to read.
    if (!S_ISREG(st.st_mode)) {
        SetError(error, path + " is not a regular file");
        return std::nullopt;
    }
    auto tooLarge = [&] { SetError(error, path + " is larger than " + std::to_string(maxBytes) + " bytes"); };
    // Refuses a large file before any memory is reserved for it.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        tooLarge();
        return std::nullopt;
    }
    try {
        Buffer out;
        out.resize(static_cast<size_t>(st.st_size));
        size_t used = 0;
        // The file may grow while it is read: read one byte past the limit at most. Once
        // all that fstat promised is in, a small read on the stack tells the end of the
        // file from a file that grew, so a whole file is not read into a buffer twice its
        // size (cleared first) only to find that nothing follows.
        for (;;) {
            char probe[4096];
            // True at once for a file reported as 0 bytes long, so its content, if any, arrives
            // through the probe.
            const bool full = used == out.size();
            ssize_t n = full ? ::read(fd, probe, sizeof probe) : ::read(fd, out.data() + used, out.size() - used);
            if (n < 0) {
                if (errno == EINTR) continue;
                SetError(error, ErrnoText("cannot read", path));
                return std::nullopt;
            }
            if (n == 0) break;
            if (full) {
                // The probe's bytes are not stored here; the count is merely pushed past the limit
                // so that the check after the loop reports it.
                if (used + static_cast<size_t>(n) > maxBytes) {
                    used = maxBytes + 1;
                    break;
                }
                // Grows to at least double, at least 4096. A 1000-byte buffer that gains 10 bytes
                // gets max(2000, 1010, 4096) = 4096. The cap of maxBytes + 1 cannot cut off the
                // probe's bytes, since their total was just found to be within maxBytes.
                out.resize(std::min(maxBytes + 1, std::max({out.size() * 2, used + static_cast<size_t>(n), size_t{4096}})));
                std::memcpy(out.data() + used, probe, static_cast<size_t>(n));
            }
            used += static_cast<size_t>(n);
        }
        if (used > maxBytes) {
            tooLarge();
            return std::nullopt;
        }
        // Drops the unused tail left by growth, or by a file that shrank after fstat.
        out.resize(used);
        return out;
    } catch (const std::bad_alloc&) {
        SetError(error, "not enough memory to read " + path);
    } catch (const std::length_error&) {
        SetError(error, "not enough memory to read " + path);
    }
    return std::nullopt;
}
}  // namespace

const std::string& PersistentDataPath() { return DataPath(); }
void SetPersistentDataPath(std::string path) { DataPath() = std::move(path); }
const std::string& ConfigPath() { return ConfPath(); }
void SetConfigPath(std::string path) { ConfPath() = std::move(path); }
const std::string& AssetsPath() { return AssetPath(); }
void SetAssetsPath(std::string path) { AssetPath() = std::move(path); }

// An empty first part adds no slash, so a relative name stays relative instead of starting at the
// root.
std::string Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

// A dot is not among the accepted characters, so names come without an extension: "voices/Runner"
// passes, "voices/Runner.json" does not. Inner slashes are allowed, leading and trailing ones are
// not.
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

// A directory that already exists is a success; missing parents are created too.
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

// A file that is already missing counts as deleted. A link is removed itself, not what it points
// at.
bool DeleteFile(const std::string& path, std::string* error) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        SetError(error, ErrnoText("cannot delete", path));
        return false;
    }
    return true;
}

// An existing file at the new name is replaced. Both names must lie on the same file system.
bool Rename(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        SetError(error, ErrnoText("cannot rename", from));
        return false;
    }
    return true;
}

// Reads without a size limit, unlike ReadUserFile.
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

std::optional<std::vector<uint8_t>> ReadUserFile(const std::string& path, size_t maxBytes, std::string* error) {
    return ReadBounded<std::vector<uint8_t>>(path, maxBytes, error);
}

std::optional<std::string> ReadUserText(const std::string& path, size_t maxBytes, std::string* error) {
    return ReadBounded<std::string>(path, maxBytes, error);
}

// Looks at the entry itself, so a link whose target is missing still counts as taken.
bool EntryExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Follows links in the last path component only. A missing target ends the walk and is returned,
// so a dangling link leads to the file to be created. After 40 hops the result may still be a
// link.
std::string ResolveLinks(const std::string& path) {
    fs::path p(path);
    // The kernel's own limit on a chain of links.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        std::error_code ec;
        fs::path next = fs::read_symlink(p, ec);
        if (ec) break;
        // A relative target is resolved from the link's own directory: /a/conf pointing to
        // ../b/conf becomes /a/../b/conf.
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return p.string();
}

// Order matters: write the temporary, flush it, close it, then rename it over the target. A
// failure before the rename leaves the old file untouched.
bool WriteAtomic(const std::string& linkOrPath, const void* data, size_t size, std::string* error) {
    // Writing over a link would turn it into a file: replace what it points at instead.
    const std::string path = ResolveLinks(linkOrPath);
    {
        struct stat st {};
        // A path that does not exist yet fails the stat and goes on as a new file.
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            SetError(error, "cannot replace " + linkOrPath + ": " + path + " is not a regular file");
            return false;
        }
    }
    fs::path target(path);
    fs::path dir = target.parent_path();
    // A bare file name has no parent part, so the current directory stands in.
    if (dir.empty()) dir = ".";
    // Built piecewise: GCC 12 misreads "literal" + string&& as an oversized copy.
    std::string name = ".";
    name += target.filename().string();
    name += TempMark;
    name += std::to_string(::getpid());
    // Process 42 writing /a/save.json uses /a/.save.json.tmp-42. The same directory keeps the
    // rename within one file system.
    std::string tmp = (dir / name).string();
    // A replaced file keeps its permissions.
    mode_t mode = 0644;
    if (struct stat st {}; ::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
    // O_TRUNC reuses a leftover with the same name, while O_NOFOLLOW makes the open fail if that
    // name is a link.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot create", tmp));
        return false;
    }
    const auto* p = static_cast<const uint8_t*>(data);
    size_t left = size;
    // One write may take only part of the data, so the loop continues from where it stopped.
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
    // Flushed before the rename; otherwise a power loss could leave the new name on incomplete
    // content.
    if (::fsync(fd) != 0) {
        SetError(error, ErrnoText("cannot flush", tmp));
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    // Some file systems report a delayed write error only on close.
    if (::close(fd) != 0) {
        SetError(error, ErrnoText("cannot close", tmp));
        ::unlink(tmp.c_str());
        return false;
    }
    // Readers see either the whole old file or the whole new one.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        SetError(error, ErrnoText("cannot replace", path));
        ::unlink(tmp.c_str());
        return false;
    }
    // Flushing the directory helps the rename itself survive a power loss. Failure is ignored,
    // because the new file is already in place.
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

// Moves the file out of the way and returns its new path, or an empty string on failure. If
// save.corrupt is taken it tries save.corrupt.1, and so on up to .9999.
std::string KeepAside(const std::string& path, bool withTimestamp) {
    std::string base = path + ".corrupt";
    if (withTimestamp) {
        std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
        base = path + ".corrupt-" + stamp;
    }
    std::string candidate = base;
    for (int i = 1; EntryExists(candidate) && i < 10000; ++i) candidate = base + "." + std::to_string(i);
    if (EntryExists(candidate)) return {};
    return Rename(path, candidate) ? candidate : std::string();
}

// Leaves the original where it is, unlike KeepAside. An empty result means failure, which includes
// a file above MaxUserFileBytes.
std::string CopyAside(const std::string& path, const std::string& tag, std::string* error) {
    auto bytes = ReadUserFile(path, MaxUserFileBytes, error);
    if (!bytes) return {};
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string base = path + "." + tag + "-" + stamp;
    std::string candidate = base;
    for (int i = 1; EntryExists(candidate) && i < 10000; ++i) candidate = base + "." + std::to_string(i);
    if (EntryExists(candidate)) {
        SetError(error, "no free name for a copy of " + path);
        return {};
    }
    return WriteAtomic(candidate, bytes->data(), bytes->size(), error) ? candidate : std::string();
}

// Deletes temporaries whose writer has gone or that have not changed for over an hour, and returns
// how many went. A directory that cannot be opened yields 0.
int RemoveStaleTemporaries(const std::string& directory) {
    DIR* d = ::opendir(directory.c_str());
    if (!d) return 0;
    int removed = 0;
    const auto now = std::time(nullptr);
    while (dirent* e = ::readdir(d)) {
        std::string_view name = e->d_name;
        // Searches from the end, since the file name itself may contain the mark. In
        // ".save.json.tmp-42" the mark is at 10; below 2 there would be no file name after the
        // leading dot.
        size_t mark = name.rfind(TempMark);
        if (name.size() < 2 || name[0] != '.' || mark == std::string_view::npos || mark < 2) continue;
        std::string_view pidText = name.substr(mark + std::strlen(TempMark));
        // At most ten digits, which std::stoll can always convert.
        if (pidText.empty() || pidText.size() > 10 ||
            !std::all_of(pidText.begin(), pidText.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        std::string path = Join(directory, std::string(name));
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // Signal 0 sends nothing and only probes the process. ESRCH means it is gone; a permission
        // error means it exists, so its file is kept. Numbers outside the pid range count as gone.
        long long pid = std::stoll(std::string(pidText));
        // A writer that still runs may be about to rename its temporary into place.
        bool writerGone = pid <= 0 || pid > INT_MAX || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        // Age is a second test because a pid can be reused by an unrelated process, which would
        // otherwise keep the leftover forever.
        bool old = now - st.st_mtime > 3600;
        if ((writerGone || old) && ::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

}  // namespace gn::Files
