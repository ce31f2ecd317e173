// The persistent data directory and file helpers. Every file that holds progress is
// written with WriteAtomic, so a crash mid-write leaves the old file intact.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gn::Files {

// The largest settings, save or scene file the game reads from the user's folders; a
// larger one is treated like a malformed one. Profiles and settings are a few hundred
// bytes and the largest authored scene a fifth of this.
inline constexpr size_t MaxUserFileBytes = size_t{1} << 20;
// The largest authored scene or prefab file read (a scene given on the command line is
// held to MaxUserFileBytes).
inline constexpr size_t MaxSceneFileBytes = size_t{4} << 20;

// $XDG_DATA_HOME/gravenight, ~/.local/share/gravenight, or --data-dir.
const std::string& PersistentDataPath();
void SetPersistentDataPath(std::string path);
// $XDG_CONFIG_HOME/gravenight, ~/.config/gravenight, or --config-dir.
const std::string& ConfigPath();
void SetConfigPath(std::string path);
// The authored assets folder (assets/), or --assets-dir.
const std::string& AssetsPath();
void SetAssetsPath(std::string path);

std::string Join(const std::string& a, const std::string& b);
// An asset name that stays inside its folder: letters, digits, '_', '-', ' ' and '/'
// between parts; no "..", no leading '/', at most 200 characters.
bool IsSafeAssetName(const std::string& name);
bool DirectoryExists(const std::string& path);
// Creates the directory and any missing parents.
bool CreateDirectory(const std::string& path, std::string* error = nullptr);
bool FileExists(const std::string& path);
bool DeleteFile(const std::string& path, std::string* error = nullptr);
bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr);
std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path, std::string* error = nullptr);
std::optional<std::string> ReadAllText(const std::string& path, std::string* error = nullptr);
// Reads a file from the user's folders: only a regular file (through links) of at most
// maxBytes, without blocking on FIFOs or devices and without throwing on allocation
// failure. On failure error says why, naming the path.
std::optional<std::vector<uint8_t>> ReadUserFile(const std::string& path, size_t maxBytes = MaxUserFileBytes,
                                                 std::string* error = nullptr);
std::optional<std::string> ReadUserText(const std::string& path, size_t maxBytes = MaxUserFileBytes,
                                        std::string* error = nullptr);
// Whether anything at all (a file, a link, a FIFO, a directory) sits at the path.
bool EntryExists(const std::string& path);
// The final target of a chain of links, or the path itself.
std::string ResolveLinks(const std::string& path);
// Temporary file in the same directory, write, flush, fsync, rename, fsync the directory.
// A link is followed and its final target replaced, so the link stays; a target that
// exists but is no regular file is refused.
bool WriteAtomic(const std::string& path, const void* data, size_t size, std::string* error = nullptr);
bool WriteAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
// Moves an unreadable file (or whatever sits there) aside as "<path>.corrupt" (or with a
// timestamp when asked), never over an earlier one. Returns the new name, or empty on
// failure.
std::string KeepAside(const std::string& path, bool withTimestamp);
// Copies a readable file aside as "<path>.<tag>-<timestamp>" before it is overwritten,
// never over an earlier copy. Returns the new name, or empty on failure (error says why).
std::string CopyAside(const std::string& path, const std::string& tag, std::string* error = nullptr);
// Removes temporaries that an interrupted WriteAtomic left in the directory (regular files
// named ".<name>.tmp-<pid>" whose writer no longer runs, or older than an hour); nothing
// else, and nothing in subfolders. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& directory);

}  // namespace gn::Files
