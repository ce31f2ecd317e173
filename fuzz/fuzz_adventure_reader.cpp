// Feeds arbitrary bytes to the adventure save reader, as bytes and as the adventure file.
// Besides not crashing, whatever decodes must survive its own save (written, read and
// equal), a failed read must say why, and the file reader agrees with the byte reader up
// to its size limit.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "game/frame/RPGPlayerDataSerializer.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <spdlog/spdlog.h>

using namespace gn::game;

namespace {
void CheckFileReader(std::span<const uint8_t> bytes, bool decoded) {
    static const std::string file = [] {
        gn::Log::Get().set_level(spdlog::level::err);
        std::string dir = std::string("/tmp/gravenight-fuzz-adventure-") + std::to_string(::getpid());
        gn::Files::SetPersistentDataPath(dir);
        std::filesystem::create_directories(RPGPlayerDataSerializer::SaveFilePath());
        return RPGPlayerDataSerializer::SaveFile();
    }();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string error;
    bool loaded = RPGPlayerDataSerializer::LoadFromFile(&error);
    bool expected = decoded && bytes.size() <= gn::Files::MaxUserFileBytes;
    if (loaded != expected || (!loaded && error.empty())) {
        std::fprintf(stderr, "the file reader disagrees (%zu bytes): %s\n", bytes.size(), error.c_str());
        std::abort();
    }
}
}  // namespace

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
    // Going through a file costs far more than decoding, so only inputs near the size limit
    // and a fixed share of the others take that path; the choice depends on the bytes alone.
    const std::string_view view(reinterpret_cast<const char*>(data), size);
    if (size + 64 >= gn::Files::MaxUserFileBytes || std::hash<std::string_view>{}(view) % 16 == 0)
        CheckFileReader(bytes, record.has_value());
    return 0;
}
