// The adventure file "RPGsave.rsf" in "Save/" under the persistent data directory: a
// save stream whose root is the wrapper class RPGPlayerDataSerializer with one member,
// rpgPlayerData. Writes are atomic; a failed read or write changes nothing in memory.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/frame/RPGPlayerData.h"

namespace gn::game {

class RPGPlayerDataSerializer {
public:
    static constexpr const char* saveFileName = "RPGsave.rsf";
    // The persistent data directory followed by "/Save/".
    static std::string SaveFilePath();
    static std::string SaveFile() { return SaveFilePath() + saveFileName; }

    // A wrapper takes the current record when it is made.
    RPGPlayerDataSerializer() : rpgPlayerData(RPGPlayerData::Instance()) {}
    const RPGPlayerData* RpgPlayerData() const { return rpgPlayerData; }

    // Writes the current record. False (and logged, error says why) when there is none
    // or the write fails; the old file is then left as it was. A file last read with
    // members this version does not know or values it put right is first copied aside
    // ("RPGsave.rsf.as-read-<time>"), once.
    static bool SaveToFile(std::string* error = nullptr);
    // Reads the file and makes what it read the current record. On failure the current
    // record is untouched, false is returned and error says why. Files larger than
    // Files::MaxUserFileBytes, or not regular files, fail to read.
    static bool LoadFromFile(std::string* error = nullptr);
    // Whether anything sits at the adventure file's path (also something unreadable).
    static bool SaveExists();
    // Deletes the file if there is one; true when none is left.
    static bool TryDeletingSaveFile();

    // What a successful read put right, one phrase each (values out of range dropped,
    // absent lists made empty).
    struct DecodeNotes {
        std::vector<std::string> repairs;
        // Members this version does not know, as "Class.member" (escaped).
        std::vector<std::string> unknownMembers;
    };

    static std::vector<uint8_t> Encode(const RPGPlayerData& record);
    // Fails on anything but a whole, well-formed adventure. Every list but the three
    // that old files lack (itemsInBase, craftingResources, unlockedCraftableItems) and
    // ownedResourceKinds comes back present; entries out of range are dropped;
    // weaponsLevels has at least one entry per weapon.
    static std::optional<RPGPlayerData> Decode(std::span<const uint8_t> bytes, std::string& error,
                                               DecodeNotes* notes = nullptr);

    // The level of each weapon in a new adventure, by Weapons value.
    static SavedList<int32_t> DefaultWeaponsLevels();

private:
    const RPGPlayerData* rpgPlayerData;
};

}  // namespace gn::game
