/*
 * Turns the command line into Options and then plays the game from them until a quit, a closed
 * window, a frame limit or an error. ParseCommandLine comes first; a result of -1 means the filled
 * Options can go to Run. Run sets folders, log, random seed, settings and services in that order,
 * because later steps read what earlier ones set. It then loads a scene and steps the World once
 * per loop pass. Both report failure through the process exit code: 2 for bad arguments or assets,
 * 1 for a window or screenshot that fails.
 */
#include "app/App.h"
#include "app/Autoplayer.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "game/adventure/AdventureProgressionLinks.h"
#include "game/services/SurvivorLinks.h"
#include "game/frame/Enumerations.h"
#include "game/frame/GlobalVariables.h"
#include "game/player/CharacterInitiator.h"
#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/AssetError.h"
#include "platform/core/Random.h"
#include "platform/core/SceneDump.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/GameServices.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/StoredOptions.h"
#include "platform/window/Window.h"

namespace gn::app {

namespace {
// A scene named on the command line is read only when it is a regular file of at most the
// size of any file the game reads from the user's folders: never a FIFO or a device.
std::string SceneFileCheck(const std::string& path) {
    // stat follows symbolic links, so a link is judged by the file it points to.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "no such file: " + path;
    if (!S_ISREG(st.st_mode)) return path + " is not a regular file";
    if (static_cast<uint64_t>(st.st_size) > Files::MaxUserFileBytes)
        return path + " is larger than " + std::to_string(Files::MaxUserFileBytes) + " bytes";
    // CLI11 takes an empty string from a check as valid and any other text as the error message.
    return {};
}

// Whole decimal numbers of the generator's 64 bits only; no sign, no wrap.
std::string SeedCheck(const std::string& text) {
    // Twenty digits is the length of the largest 64-bit value, so longer text is refused before
    // conversion, even when it only has leading zeros.
    bool digits = !text.empty() && text.size() <= 20 &&
                  std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) {
        // strtoull sets errno on overflow but never clears it, so an old ERANGE would refuse a
        // good seed. For example 18446744073709551616 passes the digit test with its 20 digits and
        // is caught only here.
        errno = 0;
        (void)std::strtoull(text.c_str(), nullptr, 10);
        if (errno != ERANGE) return {};
    }
    return text + " is not a number from 0 to 18446744073709551615";
}
}  // namespace

// Options are bound by reference, so a switch that is not given leaves the default from App.h in
// place. After an error o may be partly filled.
int ParseCommandLine(int argc, char** argv, Options& o) {
    CLI::App cli{"Gravenight: a zombie-survival shooter"};
    cli.set_version_flag("--version", std::string("gravenight ") + GN_VERSION);
    cli.add_flag("--headless", o.headless, "Run without a window or sound");
    // The check covers typed values only, so the default of -1 (no limit) stays possible. With 0
    // the scene is loaded but no frame is run.
    cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", o.scene, "Scene to start in (default MainMenu)");
    cli.add_option("--scene-file", o.sceneFile, "Start in the scene of this file instead (samples in tests/scenes)")
        ->check(SceneFileCheck);
    cli.add_option("--data-dir", o.dataDir, "Directory for saves and the log");
    cli.add_option("--config-dir", o.configDir, "Directory for the settings file");
    cli.add_option("--assets-dir", o.assetsDir, "Directory of the game's assets");
    // The seed is taken as text so that SeedCheck sees the characters as typed; it becomes a
    // number only after parsing has succeeded.
    std::string seedText;
    auto* seed = cli.add_option("--seed", seedText, "Seed of the random generator (0 to 18446744073709551615)")
                     ->check(SeedCheck);
    cli.add_flag("--autoplay", o.autoplay, "Let the built-in bot play");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of a frame and exit");
    cli.add_option("--screenshot-frame", o.screenshotFrame, "Frame to capture (default 30)")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--fixed-dt", o.fixedDt, "Advance exactly 1/60 s per frame");
    cli.add_flag("--quiet", o.quiet, "Only warnings and errors on stderr");
    cli.add_option("--character", o.character, "Play this run as the character NAME (not saved), e.g. Gerald");
    cli.add_flag("--dump-scene", o.dumpScene, "Print the started scene with every field as JSON after the first frame");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Prints the help text and returns 0. Help and version are kinds of ParseError in CLI11,
        // so they must be caught before it or they would end as errors with code 2.
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // The message can quote what the user typed, hence the escaping before it reaches the
        // terminal.
        std::fprintf(stderr, "gravenight: %s (see --help)\n", Log::Escape(e.what()).c_str());
        return 2;
    }
    if (!o.character.empty()) {
        game::PlayableCharacters id;
        // Only tests that the name exists, so a typo ends here with the list of valid names; id is
        // dropped and Run looks the name up again.
        if (!EnumFromName(o.character, id)) {
            std::string names;
            for (const auto& [name, value] : EnumTraits<game::PlayableCharacters>::Values())
                names += (names.empty() ? "" : ", ") + name;
            std::fprintf(stderr, "gravenight: --character: unknown character \"%s\"; one of %s\n",
                         Log::Escape(o.character).c_str(), names.c_str());
            return 2;
        }
    }
    // Keeps an explicit seed of 0 apart from no seed at all, since both leave o.seed at 0.
    o.seedGiven = seed->count() > 0;
    if (o.seedGiven) o.seed = std::strtoull(seedText.c_str(), nullptr, 10);
    return -1;
}


int Run(const Options& o) {
    // The loader's and the sound's worker threads share three heaps rather than taking one
    // each: the documents a worker parses are freed on the main thread, and a heap per
    // thread would keep every one of them for the rest of the game.
    mallopt(M_ARENA_MAX, 3);
    Log::SetQuiet(o.quiet);
    // Folder overrides must come before the first use of any path below: the assets check, the log
    // file and the settings.
    if (!o.dataDir.empty()) Files::SetPersistentDataPath(o.dataDir);
    if (!o.configDir.empty()) Files::SetConfigPath(o.configDir);
    if (!o.assetsDir.empty()) Files::SetAssetsPath(o.assetsDir);
    if (!Files::DirectoryExists(Files::AssetsPath())) {
        std::fprintf(stderr, "gravenight: assets folder %s not found\n", Files::AssetsPath().c_str());
        return 2;
    }
    std::string error;
    // A data folder that cannot be made is only a warning, and the run goes on. It is tried before
    // the log is opened because the log goes into that folder.
    if (!Files::CreateDirectory(Files::PersistentDataPath(), &error)) Log::Warn("{}", error);
    Log::OpenFile(Files::PersistentDataPath());
    // Temporaries of writes an earlier run could not finish.
    for (const std::string& dir : {Files::PersistentDataPath(), Files::Join(Files::PersistentDataPath(), "Save"),
                                   Files::ConfigPath()})
        if (int n = Files::RemoveStaleTemporaries(dir)) Log::Info("removed {} unfinished temporary file(s) in {}", n, dir);
    // Without a given seed the clock supplies one, so runs differ.
    Random::InitState(o.seedGiven ? o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Application::isHeadless = o.headless;
    UiSystem::drawWithoutDevice = !o.headless;
    AudioDevice::OpenInBackground();  // ready by the first sound, while the scene loads
    game::PlayableCharacters character;
    if (!o.character.empty() && EnumFromName(o.character, character))
        game::CharacterInitiator::SetCharacterForThisRun(character);
    else
        game::CharacterInitiator::SetCharacterForThisRun(std::nullopt);
    Settings::Reload();
    StoredOptions::Apply();
    GameServices::Install(GameServices::FromSettings());
    game::AdventureProgressionLinks::Install();
    game::SurvivorLinks::Install();

    World world;
    Time::Reset();
    // A scene file takes precedence over a scene name, which is then not checked. An unknown name
    // ends the run before a window opens.
    if (o.sceneFile.empty() && !SceneLoader::SceneExists(o.scene)) {
        std::fprintf(stderr, "gravenight: %s: unknown scene \"%s\"\n", Log::Escape(SceneLoader::ScenePath(o.scene)).c_str(),
                     Log::Escape(o.scene).c_str());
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
            // The scene is named after the file without folder or extension:
            // tests/scenes/yard.json becomes yard.
            Scene* scene = SceneLoader::LoadFile(o.sceneFile, std::filesystem::path(o.sceneFile).stem().string());
            world.RunScene(scene);
        } else {
            // Started straight in the adventure's map, the run plays it as an adventure.
            if (o.scene == game::GlobalVariables::SurvivalModeScene) game::GlobalVariables::GameMode = game::GameMode::Adventure;
            SceneManager::LoadSceneNow(o.scene);
        }
        const float fixedStep = 1.0f / 60.0f;
        // Taken after the scene has loaded, so loading time does not count towards the first
        // frame's step.
        auto last = std::chrono::steady_clock::now();
        for (int frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
            float dt = fixedStep;
            auto now = std::chrono::steady_clock::now();
            // Only a windowed run without the fixed step follows real time. Headless runs always
            // advance 1/60 s, so 600 frames are 10 s of game time however fast they run.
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
                // A false result ends the loop with the exit code still 0.
                if (!Window::PollEvents()) break;
                // Frames count from 0 here and from 1 on the command line: the default of 30 is
                // captured when frame is 29, after it has been presented.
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
        // Covers loading as well as every frame; the clean-up below still runs.
        std::fprintf(stderr, "gravenight: %s\n", Log::Escape(e.what()).c_str());
        exitCode = 2;
    }
    GameServices::Install(nullptr);  // an online provider's worker ends while the log is still open
    if (windowed) Window::Close();
    return exitCode;
}

}  // namespace gn::app
