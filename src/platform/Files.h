// The persistent data directory and file helpers. Every file that holds progress is
// written with WriteAtomic, so a crash mid-write leaves the old file intact.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gn::Files {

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
// Temporary file in the same directory, write, flush, fsync, rename, fsync the directory.
bool WriteAtomic(const std::string& path, const void* data, size_t size, std::string* error = nullptr);
bool WriteAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
// Moves an unreadable file aside as "<path>.corrupt" (or with a timestamp when asked),
// never over an earlier one. Returns the new name, or empty on failure.
std::string KeepAside(const std::string& path, bool withTimestamp);

}  // namespace gn::Files
