// The program: command line, start-up, and the headless or windowed frame loop.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace gn::app {

struct Options {
    bool headless = false;
    int frames = -1;  // -1: until quit
    std::string scene = "MainMenu";
    std::string sceneFile;  // a scene file anywhere, e.g. a sample in tests/scenes
    std::string dataDir;
    std::string configDir;
    std::string assetsDir;
    uint64_t seed = 0;
    bool seedGiven = false;
    bool autoplay = false;
    std::string screenshot;
    int screenshotFrame = 30;
    bool fixedDt = false;
    bool quiet = false;
    bool dumpScene = false;
    // A PlayableCharacters name to play as in this run instead of the profile's choice;
    // empty for the profile's. Never saved.
    std::string character;
};

// Parses the command line. Returns -1 to go on, or the exit code (help, version, errors).
int ParseCommandLine(int argc, char** argv, Options& out);

// Start-up steps that tools and tests may add.
struct Hooks {
    // Called once the world exists and before the first scene loads.
    static inline std::vector<std::function<void(const Options&)>> onStart;
};

// Runs the game; returns the process exit code (2 for broken assets or arguments).
int Run(const Options& options);

}  // namespace gn::app
