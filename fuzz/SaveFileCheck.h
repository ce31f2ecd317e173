// The file half of the save readers' fuzzers: an input written as the save file must load
// exactly when its bytes decode and fit the size limit, and a refused load must say why.
// Going through a file costs far more than decoding, so only inputs near the size limit
// and a fixed share of the others take that path; the choice depends on the bytes alone.
#pragma once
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

#include "platform/Files.h"
#include "platform/Log.h"

#include <spdlog/spdlog.h>

namespace gn::fuzz {

template <class Serializer>
void CheckSaveFileReader(std::span<const uint8_t> bytes, bool decoded, const char* what) {
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (bytes.size() + 64 < Files::MaxUserFileBytes && std::hash<std::string_view>{}(view) % 16 != 0) return;
    static const std::string file = [what] {
        Log::Get().set_level(spdlog::level::err);
        std::string dir = std::string("/tmp/gravenight-fuzz-") + what + "-" + std::to_string(::getpid());
        Files::SetPersistentDataPath(dir);
        std::filesystem::create_directories(Serializer::SaveFilePath());
        return Serializer::SaveFile();
    }();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(view.data(), static_cast<std::streamsize>(view.size()));
    }
    std::string error;
    bool loaded = Serializer::LoadFromFile(&error);
    bool expected = decoded && bytes.size() <= Files::MaxUserFileBytes;
    if (loaded != expected || (!loaded && error.empty())) {
        std::fprintf(stderr, "the %s file reader disagrees (%zu bytes): %s\n", what, bytes.size(), error.c_str());
        std::abort();
    }
}

}  // namespace gn::fuzz
