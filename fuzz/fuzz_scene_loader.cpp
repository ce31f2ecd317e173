// Feeds arbitrary bytes to the scene reader as a scene file. It must either build the
// scene or throw AssetError, never crash or hang, and leave nothing behind on failure.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/Files.h"
#include <spdlog/spdlog.h>

#include "platform/Log.h"
#include "platform/core/AssetError.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        // Every rejected input logs a warning; keep the run readable.
        gn::Log::Get().set_level(spdlog::level::err);
        return std::string("/tmp/gravenight-fuzz-scene-") + std::to_string(::getpid()) + ".json";
    }();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    gn::World world;
    size_t before = world.Objects().size();
    try {
        gn::Scene* scene = gn::SceneLoader::LoadFile(path, "Fuzzed");
        world.DiscardPendingScene(scene);
    } catch (const gn::AssetError& e) {
        if (std::string(e.what()).empty()) std::abort();
        if (world.Objects().size() != before) {
            std::fprintf(stderr, "a failed load left %zu objects behind\n", world.Objects().size() - before);
            std::abort();
        }
    }
    return 0;
}
