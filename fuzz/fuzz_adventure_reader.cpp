// Feeds arbitrary bytes to the adventure save reader, as bytes and as the adventure file.
// Besides not crashing, whatever decodes must survive its own save (written, read and
// equal), a failed read must say why, and the file reader agrees with the byte reader up
// to its size limit.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "game/frame/RPGPlayerDataSerializer.h"
#include "SaveFileCheck.h"

using namespace gn::game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    std::string error;
    auto record = RPGPlayerDataSerializer::Decode(bytes, error);
    if (record) {
        // What was read (and put right) must come back unchanged from its own save.
        auto written = RPGPlayerDataSerializer::Encode(*record);
        RPGPlayerDataSerializer::DecodeNotes notes;
        auto again = RPGPlayerDataSerializer::Decode(written, error, &notes);
        if (!again || !(*again == *record)) {
            std::fprintf(stderr, "an adventure does not survive a save: %s\n", error.c_str());
            std::abort();
        }
        if (RPGPlayerDataSerializer::Encode(*again) != written) {
            std::fprintf(stderr, "an adventure read back writes other bytes\n");
            std::abort();
        }
    } else if (error.empty()) {
        std::fprintf(stderr, "a failed read gave no message\n");
        std::abort();
    }
    gn::fuzz::CheckSaveFileReader<RPGPlayerDataSerializer>(bytes, record.has_value(), "adventure");
    return 0;
}
