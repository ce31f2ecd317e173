// Hand-laid save streams for the tests: each record spelled out field by field.
#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace gn::game::fixture {

struct StreamBytes {
    std::vector<uint8_t> bytes;

    StreamBytes& U8(std::initializer_list<uint8_t> values) {
        bytes.insert(bytes.end(), values);
        return *this;
    }
    StreamBytes& I32(int32_t v) {
        auto u = static_cast<uint32_t>(v);
        return U8({uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)});
    }
    // Names here are all shorter than 128 bytes: one length byte.
    StreamBytes& Str(std::string_view s) {
        bytes.push_back(static_cast<uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
};

inline const char* const Library = "Gravenight, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline const char* const CharacterList =
    "System.Collections.Generic.List`1[[PlayableCharacters, Gravenight, Version=0.0.0.0, Culture=neutral, "
    "PublicKeyToken=null]]";

// A new profile: zero counters and keys, unlocked [LauraCraft], LauraCraft selected.
inline std::vector<uint8_t> NewProfileBytes() {
    StreamBytes s;
    // SerializedStreamHeader: root 1, header -1, version 1.0
    s.U8({0x00}).I32(1).I32(-1).I32(1).I32(0);
    // BinaryLibrary 2
    s.U8({0x0C}).I32(2).Str(Library);
    // ClassWithMembersAndTypes 1: PlayerDataSerializer { playerData: Class PlayerData @2 } @2
    s.U8({0x05}).I32(1).Str("PlayerDataSerializer").I32(1).Str("playerData");
    s.U8({0x04}).Str("PlayerData").I32(2).I32(2);
    s.U8({0x09}).I32(3);  // playerData -> 3
    // ClassWithMembersAndTypes 3: PlayerData, seven members
    s.U8({0x05}).I32(3).Str("PlayerData").I32(7);
    s.Str("keys").Str("arenaGamesPlayed").Str("arenaWavesCleared").Str("arenaHighscore").Str("arenaZombiesKilled");
    s.Str("unlockedCharacters").Str("selectedCharacter");
    s.U8({0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x04});  // five Primitive, SystemClass, Class
    s.U8({0x08, 0x08, 0x08, 0x08, 0x08});              // Int32 x5
    s.Str(CharacterList);
    s.Str("PlayableCharacters").I32(2);
    s.I32(2);  // library
    s.I32(0).I32(0).I32(0).I32(0).I32(0);
    s.U8({0x09}).I32(4);  // unlockedCharacters -> 4
    // nested ClassWithMembersAndTypes -5: PlayableCharacters { value__: Int32 } @2, value 0
    s.U8({0x05}).I32(-5).Str("PlayableCharacters").I32(1).Str("value__").U8({0x00, 0x08}).I32(2).I32(0);
    // SystemClassWithMembersAndTypes 4: the list
    s.U8({0x04}).I32(4).Str(CharacterList).I32(3).Str("_items").Str("_size").Str("_version");
    s.U8({0x04, 0x00, 0x00}).Str("PlayableCharacters[]").I32(2).U8({0x08, 0x08});
    s.U8({0x09}).I32(6).I32(1).I32(1);  // _items -> 6, _size 1, _version 1
    // BinaryArray 6: Single, rank 1, length 4, Class PlayableCharacters @2
    s.U8({0x07}).I32(6).U8({0x00}).I32(1).I32(4).U8({0x04}).Str("PlayableCharacters").I32(2);
    for (int32_t id : {-7, -8, -9, -10}) s.U8({0x01}).I32(id).I32(-5).I32(0);
    // MessageEnd
    s.U8({0x0B});
    return s.bytes;
}

// Position of a byte pattern that must occur exactly once.
inline size_t FindOnce(const std::vector<uint8_t>& haystack, const std::vector<uint8_t>& needle) {
    size_t found = std::string::npos;
    for (size_t i = 0; i + needle.size() <= haystack.size(); ++i) {
        if (std::equal(needle.begin(), needle.end(), haystack.begin() + static_cast<std::ptrdiff_t>(i))) {
            if (found != std::string::npos) return std::string::npos - 1;  // ambiguous
            found = i;
        }
    }
    return found;
}

inline std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

}  // namespace gn::game::fixture
