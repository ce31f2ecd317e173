// Feeds arbitrary bytes to the settings reader as the settings file (players may edit
// it by hand). Reading must never crash, and an unreadable file must be kept aside.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Files.h"
#include <spdlog/spdlog.h>

#include "platform/Log.h"
#include "platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        // Every rejected input logs a warning; keep the run readable.
        gn::Log::Get().set_level(spdlog::level::err);
        std::string d = std::string("/tmp/gravenight-fuzz-settings-") + std::to_string(::getpid());
        std::filesystem::create_directories(d);
        gn::Files::SetConfigPath(d);
        return d;
    }();
    std::string file = gn::Settings::FilePath();
    std::filesystem::remove(file + ".corrupt");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    gn::Settings::Reload();
    (void)gn::Settings::GetInt("CameraFov", 40);
    (void)gn::Settings::GetFloat("GlobalVolume", 1.0f);
    (void)gn::Settings::GetString("Language", "English");
    // Either the file was read, or it was moved aside and defaults are in use.
    if (gn::Files::FileExists(file) == gn::Files::FileExists(file + ".corrupt")) std::abort();
    return 0;
}
