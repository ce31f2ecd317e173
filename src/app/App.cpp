#include "app/App.h"
#include "app/Autoplayer.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <thread>

#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/core/Fields.h"
#include "platform/core/Random.h"
#include "platform/core/SceneDump.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/Window.h"

namespace gn::app {

int ParseCommandLine(int argc, char** argv, Options& o) {
    CLI::App cli{"Gravenight: a zombie-survival shooter"};
    cli.set_version_flag("--version", std::string("gravenight ") + GN_VERSION);
    cli.add_flag("--headless", o.headless, "Run without a window or sound");
    cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", o.scene, "Scene to start in (default MainMenu)");
    cli.add_option("--scene-file", o.sceneFile, "Start in the scene of this file instead (samples in tests/scenes)")
        ->check(CLI::ExistingFile);
    cli.add_option("--data-dir", o.dataDir, "Directory for saves and the log");
    cli.add_option("--config-dir", o.configDir, "Directory for the settings file");
    cli.add_option("--assets-dir", o.assetsDir, "Directory of the game's assets");
    auto* seed = cli.add_option("--seed", o.seed, "Seed of the random generator");
    cli.add_flag("--autoplay", o.autoplay, "Let the built-in bot play");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of a frame and exit");
    cli.add_option("--screenshot-frame", o.screenshotFrame, "Frame to capture (default 30)")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--fixed-dt", o.fixedDt, "Advance exactly 1/60 s per frame");
    cli.add_flag("--quiet", o.quiet, "Only warnings and errors on stderr");
    cli.add_flag("--dump-scene", o.dumpScene, "Print the started scene with every field as JSON after the first frame");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "gravenight: %s (see --help)\n", e.what());
        return 2;
    }
    o.seedGiven = seed->count() > 0;
    return -1;
}


int Run(const Options& o) {
    Log::SetQuiet(o.quiet);
    if (!o.dataDir.empty()) Files::SetPersistentDataPath(o.dataDir);
    if (!o.configDir.empty()) Files::SetConfigPath(o.configDir);
    if (!o.assetsDir.empty()) Files::SetAssetsPath(o.assetsDir);
    if (!Files::DirectoryExists(Files::AssetsPath())) {
        std::fprintf(stderr, "gravenight: assets folder %s not found\n", Files::AssetsPath().c_str());
        return 2;
    }
    std::string error;
    if (!Files::CreateDirectory(Files::PersistentDataPath(), &error)) Log::Warn("{}", error);
    Log::OpenFile(Files::PersistentDataPath());
    Random::InitState(o.seedGiven ? o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Application::isHeadless = o.headless;
    Settings::Reload();

    World world;
    Time::Reset();
    if (o.sceneFile.empty() && !SceneLoader::SceneExists(o.scene)) {
        std::fprintf(stderr, "gravenight: %s: unknown scene \"%s\"\n", SceneLoader::ScenePath(o.scene).c_str(),
                     o.scene.c_str());
        return 2;
    }

    bool windowed = !o.headless;
    if (windowed && !Window::Open()) return 1;

    int exitCode = 0;
    try {
        if (windowed) world.GetSystem<RenderSystem>();
        for (auto& f : Hooks::onStart) f(o);
        if (o.autoplay) StartAutoplayer(o);
        if (!o.sceneFile.empty()) {
            Scene* scene = SceneLoader::LoadFile(o.sceneFile, std::filesystem::path(o.sceneFile).stem().string());
            world.RunScene(scene);
        } else {
            SceneManager::LoadSceneNow(o.scene);
        }
        const float fixedStep = 1.0f / 60.0f;
        auto last = std::chrono::steady_clock::now();
        for (int frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
            float dt = fixedStep;
            auto now = std::chrono::steady_clock::now();
            if (!o.fixedDt && !o.headless) dt = std::chrono::duration<float>(now - last).count();
            last = now;
            world.Frame(dt);
            if (o.dumpScene && frame == 0) std::printf("%s\n", DumpScene(world.ActiveScene()).dump(2).c_str());
            if (Application::IsQuitting()) {
                exitCode = Application::ExitCode();
                break;
            }
            if (windowed) {
                Window::Present();
                if (!Window::PollEvents()) break;
                if (!o.screenshot.empty() && frame + 1 == o.screenshotFrame) {
                    if (!Window::SaveScreenshot(o.screenshot)) {
                        std::fprintf(stderr, "gravenight: cannot write screenshot %s\n", o.screenshot.c_str());
                        exitCode = 1;
                    }
                    break;
                }
            } else if (o.frames < 0 && o.screenshot.empty()) {
                // Headless without a frame limit still paces itself.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    } catch (const AssetError& e) {
        std::fprintf(stderr, "gravenight: %s\n", e.what());
        exitCode = 2;
    }
    if (windowed) Window::Close();
    return exitCode;
}

}  // namespace gn::app
