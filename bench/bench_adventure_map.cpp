// The adventure map's costs next to the arena's, measured in the same run: the windowed
// frame at 1280 x 720 under Xvfb (the player standing at the night's start, as a person
// sees it first), the headless load with a warm navigation cache and with a cold one
// (the bake itself), and the peak memory. Each frame figure is the time of a long run
// minus a short one of the same scene, so the load cancels out.
// Needs a display for the frame figures: without DISPLAY it runs itself again under xvfb-run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "app/App.h"
#include "platform/navigation/NavigationSystem.h"

namespace {

namespace fs = std::filesystem;

fs::path Scratch(const std::string& what) {
    fs::path dir = fs::temp_directory_path() / ("gravenight-bench-map-" + what + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Wall seconds of one run of the game in `scene` for `frames` frames.
double RunScene(const std::string& scene, int frames, bool headless, const fs::path& dir) {
    gn::app::Options o;
    o.headless = headless;
    o.scene = scene;
    o.frames = frames;
    o.fixedDt = true;
    o.quiet = true;
    o.seed = 1;
    o.seedGiven = true;
    o.dataDir = o.configDir = dir.string();
    auto start = std::chrono::steady_clock::now();
    int rc = gn::app::Run(o);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return rc == 0 ? s : -1.0;
}

constexpr int kShort = 20, kLong = 320;

void WindowedFrame(benchmark::State& state, const char* scene) {
    fs::path dir = Scratch(scene);
    RunScene(scene, kShort, false, dir);  // warms the navigation cache and the caches of the system
    for (auto _ : state) {
        double shortRun = RunScene(scene, kShort, false, dir);
        double longRun = RunScene(scene, kLong, false, dir);
        if (shortRun < 0 || longRun < 0) {
            state.SkipWithError("the game did not end cleanly");
            break;
        }
        state.SetIterationTime((longRun - shortRun) / (kLong - kShort));
    }
    fs::remove_all(dir);
}
void BM_WindowedFrameArena(benchmark::State& state) { WindowedFrame(state, "Main"); }
void BM_WindowedFrameAdventure(benchmark::State& state) { WindowedFrame(state, "SA_Demo"); }
BENCHMARK(BM_WindowedFrameArena)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowedFrameAdventure)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

void HeadlessLoad(benchmark::State& state, const char* scene, bool warm) {
    fs::path dir = Scratch(std::string(scene) + (warm ? "-warm" : "-cold"));
    bool shipped = gn::NavigationSystem::useShippedMeshes;
    // Cold: no shipped mesh and an empty cache, so the load bakes.
    gn::NavigationSystem::useShippedMeshes = warm;
    if (warm) RunScene(scene, 1, true, dir);
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            fs::remove_all(dir);
            fs::create_directories(dir);
            state.ResumeTiming();
        }
        if (RunScene(scene, 1, true, dir) < 0) state.SkipWithError("the game did not end cleanly");
    }
    gn::NavigationSystem::useShippedMeshes = shipped;
    fs::remove_all(dir);
}
void BM_HeadlessLoadArenaWarm(benchmark::State& state) { HeadlessLoad(state, "Main", true); }
void BM_HeadlessLoadAdventureWarm(benchmark::State& state) { HeadlessLoad(state, "SA_Demo", true); }
void BM_HeadlessLoadAdventureCold(benchmark::State& state) { HeadlessLoad(state, "SA_Demo", false); }
BENCHMARK(BM_HeadlessLoadArenaWarm)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessLoadAdventureWarm)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessLoadAdventureCold)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!gn::bench::RunUnderXvfbWithoutDisplay(argc, argv))
        std::printf("bench_adventure_map: no DISPLAY and no xvfb-run; only the headless figures follow\n");
    int rc = gn::bench::RunWithRatios(argc, argv, [](gn::bench::RatioReporter& r) {
        r.PrintRatio("adventure windowed frame / arena windowed frame", "BM_WindowedFrameAdventure/iterations:2/manual_time",
                     "BM_WindowedFrameArena/iterations:2/manual_time", "close to 1");
        double warm = r.Nanos("BM_HeadlessLoadAdventureWarm/iterations:3") / 1e9;
        double cold = r.Nanos("BM_HeadlessLoadAdventureCold/iterations:2") / 1e9;
        std::printf("FIGURE adventure headless load, warm navigation cache: %.2f s (target <= 2 s)\n", warm);
        std::printf("FIGURE adventure headless load, cold (bakes the mesh): %.2f s, the bake about %.2f s\n", cold, cold - warm);
        r.PrintRatio("adventure warm load / arena warm load", "BM_HeadlessLoadAdventureWarm/iterations:3",
                     "BM_HeadlessLoadArenaWarm/iterations:3", "informative");
    });
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Every run above shares this process, so this is an upper bound for one game.
    std::printf("FIGURE peak resident memory of all the runs above in one process: %.0f MB (target < 300 MB for one game)\n",
                usage.ru_maxrss / 1024.0);
    return rc;
}
