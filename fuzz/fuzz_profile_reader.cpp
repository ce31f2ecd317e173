// Feeds arbitrary bytes to the profile reader, as bytes and as the profile file. Besides
// not crashing, whatever reads as a stream must write back to bytes that read again and
// write the same, and the file reader agrees with the byte reader up to its size limit.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <functional>

#include "game/frame/BinaryReader.h"
#include "game/frame/BinaryWriter.h"
#include "game/frame/PlayerDataSerializer.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <spdlog/spdlog.h>

using namespace gn::game;

namespace {
void CheckFileReader(std::span<const uint8_t> bytes, bool decoded) {
    static const std::string file = [] {
        gn::Log::Get().set_level(spdlog::level::err);
        std::string dir = std::string("/tmp/gravenight-fuzz-profile-") + std::to_string(::getpid());
        gn::Files::SetPersistentDataPath(dir);
        std::filesystem::create_directories(PlayerDataSerializer::SaveFilePath());
        return PlayerDataSerializer::SaveFile();
    }();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string error;
    bool loaded = PlayerDataSerializer::LoadFromFile(&error);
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
    // Going through a file costs far more than decoding, so only inputs near the size limit
    // and a fixed share of the others take that path; the choice depends on the bytes alone.
    const std::string_view view(reinterpret_cast<const char*>(data), size);
    if (size + 64 >= gn::Files::MaxUserFileBytes || std::hash<std::string_view>{}(view) % 16 == 0) {
        CheckFileReader(bytes, profile.has_value());
    }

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
