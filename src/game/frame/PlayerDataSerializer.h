// The profile file "save.rsf" in "Save/" under the persistent data directory: a save
// stream whose root is the wrapper class PlayerDataSerializer with one member,
// playerData. Writes are atomic; a failed read or write changes nothing in memory.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/frame/PlayerData.h"

namespace gn::game {

class PlayerDataSerializer {
public:
    static constexpr const char* saveFileName = "save.rsf";
    // The persistent data directory followed by "/Save/".
    static std::string SaveFilePath();
    static std::string SaveFile() { return SaveFilePath() + saveFileName; }

    // Writes the current profile. False (and logged) when there is none or the write
    // fails; the old file is then left as it was. A file that held members this version
    // does not know is first copied aside ("save.rsf.unknown-<time>"), once.
    static bool SaveToFile();
    // Reads the file and makes what it read the current profile. On failure the current
    // profile is untouched, false is returned and error says why.
    // Files larger than Files::MaxUserFileBytes, or not regular files, fail to read.
    static bool LoadFromFile(std::string* error = nullptr);
    // Whether anything sits at the profile's path (also something unreadable).
    static bool SaveExists();

    // What a successful read met besides the profile itself.
    struct DecodeNotes {
        // Members this version does not know, as "Class.member" (escaped).
        std::vector<std::string> unknownMembers;
        // What was put right, one phrase each.
        std::vector<std::string> repairs;
    };

    // The wrapper around a profile, as bytes and back.
    static std::vector<uint8_t> Encode(const PlayerData& profile);
    // Fails on anything but a whole, well-formed profile. A profile without unlocked
    // characters (no list, or an empty one) is given LauraCraft. Names from the file in
    // the error are escaped.
    static std::optional<PlayerData> Decode(std::span<const uint8_t> bytes, std::string& error,
                                            DecodeNotes* notes = nullptr);
};

}  // namespace gn::game
