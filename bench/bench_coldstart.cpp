// Cold starts of the game as a player meets them: the whole program, from exec to exit,
// run headless for one frame of a scene from a fresh data folder (no saves, no navigation
// cache), for the arena ("Main") and the adventure's map ("SA_Demo"). Beside them, in the
// same run and taking turns with them, the plain costs of starting a program: an empty
// program and the game printing its version (every library loaded, no scene). The machine
// is shared, so every figure is the best and the median of many runs.
//
//   bench_coldstart [--runs N] [--game PATH] [--baseline PATH [--baseline-assets DIR]]
//
// With --baseline, a second build of the game (e.g. one made from an older checkout) takes
// turns with this one and the ratios of the two are printed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Sample {
    double wall = 0.0, cpu = 0.0;
};

// One run of `args`: wall time and the CPU time of all its threads; negative wall on failure.
Sample RunOnce(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Sample s;
    if (rc != 0) {
        s.wall = -1.0;
        return s;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    s.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    s.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) s.wall = -1.0;
    return s;
}

struct Case {
    std::string label;
    std::vector<std::string> args;  // "{data}" stands for a fresh data folder
    std::vector<Sample> samples;
    bool failed = false;
};

double Best(std::vector<double> v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}
std::vector<double> Walls(const Case& c) {
    std::vector<double> v;
    for (const Sample& s : c.samples) v.push_back(s.wall);
    return v;
}
std::vector<double> Cpus(const Case& c) {
    std::vector<double> v;
    for (const Sample& s : c.samples) v.push_back(s.cpu);
    return v;
}

std::string DefaultGame(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0);
    return (self.parent_path().parent_path() / "gravenight").string();
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 30;
    std::string game = DefaultGame(argv[0]), baseline, baselineAssets;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "bench_coldstart: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--runs") runs = std::max(1, std::atoi(value("--runs").c_str()));
        else if (a == "--game") game = value("--game");
        else if (a == "--baseline") baseline = value("--baseline");
        else if (a == "--baseline-assets") baselineAssets = value("--baseline-assets");
        else if (a.rfind("--benchmark", 0) == 0) continue;  // `make bench` passes its own switches
        else {
            std::fprintf(stderr, "usage: bench_coldstart [--runs N] [--game PATH] [--baseline PATH [--baseline-assets DIR]]\n");
            return 2;
        }
    }
    if (::access(game.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "bench_coldstart: no game program at %s (use --game)\n", game.c_str());
        return 2;
    }

    auto scene = [](const std::string& exe, const std::string& name, const std::string& assets) {
        std::vector<std::string> args{exe, "--headless", "--frames", "1", "--scene", name, "--quiet",
                                      "--data-dir", "{data}", "--config-dir", "{data}"};
        if (!assets.empty()) args.insert(args.end(), {"--assets-dir", assets});
        return args;
    };
    std::vector<Case> cases{
        {"empty program (/bin/true)", {"/bin/true"}, {}},
        {"game --version (libraries, no scene)", {game, "--version"}, {}},
        {"Main, first frame headless", scene(game, "Main", ""), {}},
        {"SA_Demo, first frame headless", scene(game, "SA_Demo", ""), {}},
    };
    if (!baseline.empty()) {
        cases.push_back({"baseline --version", {baseline, "--version"}, {}});
        cases.push_back({"baseline Main, first frame headless", scene(baseline, "Main", baselineAssets), {}});
        cases.push_back({"baseline SA_Demo, first frame headless", scene(baseline, "SA_Demo", baselineAssets), {}});
    }

    fs::path scratch = fs::temp_directory_path() / ("gravenight-bench-coldstart-" + std::to_string(::getpid()));
    // Taking turns, so a burst of load from the neighbours falls on every case alike.
    for (int r = 0; r < runs; ++r)
        for (Case& c : cases) {
            fs::remove_all(scratch);
            fs::create_directories(scratch);
            std::vector<std::string> args = c.args;
            for (std::string& a : args)
                if (a == "{data}") a = scratch.string();
            Sample s = RunOnce(args);
            if (s.wall < 0) c.failed = true;
            else c.samples.push_back(s);
        }
    fs::remove_all(scratch);

    std::printf("%-42s %10s %10s %10s %10s\n", "cold start (exec to exit)", "best ms", "median ms", "cpu best", "cpu med");
    for (const Case& c : cases) {
        if (c.failed) std::printf("%-42s FAILED (a run did not end cleanly)\n", c.label.c_str());
        std::printf("%-42s %10.1f %10.1f %10.1f %10.1f\n", c.label.c_str(), Best(Walls(c)) * 1e3, Median(Walls(c)) * 1e3,
                    Best(Cpus(c)) * 1e3, Median(Cpus(c)) * 1e3);
    }
    auto find = [&](const std::string& label) -> const Case* {
        for (const Case& c : cases)
            if (c.label == label) return &c;
        return nullptr;
    };
    for (const char* name : {"Main", "SA_Demo"}) {
        const Case* c = find(std::string(name) + ", first frame headless");
        std::printf("FIGURE cold start of %s headless, first frame from a fresh data folder: best %.3f s, median %.3f s "
                    "(target <= 0.1 s)\n",
                    name, Best(Walls(*c)), Median(Walls(*c)));
        const Case* version = find("game --version (libraries, no scene)");
        std::printf("RATIO %s cold start / game --version: %.2f (informative: the scene's share)\n", name,
                    Best(Walls(*c)) / std::max(1e-9, Best(Walls(*version))));
        if (const Case* b = find(std::string("baseline ") + name + ", first frame headless"))
            std::printf("RATIO %s cold start / baseline's: best %.3f, median %.3f (below 1: faster)\n", name,
                        Best(Walls(*c)) / std::max(1e-9, Best(Walls(*b))),
                        Median(Walls(*c)) / std::max(1e-9, Median(Walls(*b))));
    }
    bool failed = std::any_of(cases.begin(), cases.end(), [](const Case& c) { return c.failed; });
    return failed ? 1 : 0;
}
