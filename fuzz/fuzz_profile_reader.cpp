// Feeds arbitrary bytes to the profile reader, as bytes and as the profile file. Besides
// not crashing, whatever reads as a stream must write back to bytes that read again and
// write the same, and the file reader agrees with the byte reader up to its size limit.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "game/frame/BinaryReader.h"
#include "game/frame/BinaryWriter.h"
#include "game/frame/PlayerDataSerializer.h"
#include "SaveFileCheck.h"

using namespace gn::game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    std::string error;
    auto profile = PlayerDataSerializer::Decode(bytes, error);
    if (profile) {
        // A decoded profile must survive its own save.
        auto again = PlayerDataSerializer::Decode(PlayerDataSerializer::Encode(*profile), error);
        if (!again || !(*again == *profile)) {
            std::fprintf(stderr, "profile does not survive a save: %s\n", error.c_str());
            std::abort();
        }
    } else if (error.empty()) {
        std::fprintf(stderr, "a failed read gave no message\n");
        std::abort();
    }
    gn::fuzz::CheckSaveFileReader<PlayerDataSerializer>(bytes, profile.has_value(), "profile");

    auto graph = BinaryReader::Read(bytes, error);
    if (!graph) return 0;
    auto written = BinaryWriter().Write(*graph);
    auto reread = BinaryReader::Read(written, error);
    if (!reread) {
        std::fprintf(stderr, "a written graph does not read back: %s\n", error.c_str());
        std::abort();
    }
    if (BinaryWriter().Write(*reread) != written) {
        std::fprintf(stderr, "a graph read back writes other bytes\n");
        std::abort();
    }
    return 0;
}
