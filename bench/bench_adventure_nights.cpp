// Adventure nights played by the autoplayer in "SA_Demo", headless with a fixed 1/60 s
// step, on one core: how many seconds of the night pass per second of wall clock (target
// at least 50 times real time), next to a seeded arena game played the same way in the
// same run, and the peak memory of the process. The nights run from the scene's start
// through two summaries, so the end of a night (clearing the map, the save) is in it.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "BenchReport.h"
#include "app/App.h"
#include "platform/Application.h"
#include "platform/core/Time.h"

namespace {

struct Run {
    double simulated = 0, wall = 0;
};
Run g_arena, g_nights;

Run Play(const char* scene, int frames) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("gravenight-bench-nights-") + scene);
    std::filesystem::remove_all(dir);
    gn::app::Options o;
    o.headless = true;
    o.scene = scene;
    o.autoplay = true;
    o.seed = 1;
    o.seedGiven = true;
    o.fixedDt = true;
    o.frames = frames;
    o.quiet = true;
    o.dataDir = o.configDir = dir.string();
    // A game that ended by quitting (the arena's game over) must not end the next one.
    gn::Application::ResetForTests();
    auto start = std::chrono::steady_clock::now();
    int rc = gn::app::Run(o);
    Run r{gn::Time::time, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
    std::filesystem::remove_all(dir);
    if (rc != 0) r.wall = -1;
    return r;
}

void OneCore() {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    sched_setaffinity(0, sizeof one, &one);
}

// Per simulated second, so the two figures compare as costs.
void Report(benchmark::State& state, Run& into, const char* scene, int frames) {
    OneCore();
    for (auto _ : state) {
        into = Play(scene, frames);
        if (into.wall < 0 || into.simulated <= 0) {
            state.SkipWithError("the game did not end cleanly");
            break;
        }
        state.SetIterationTime(into.wall / into.simulated);
    }
    state.counters["simulated_s"] = into.simulated;
}

// Two nights of 300 s and the summaries between them.
constexpr int kTwoNights = 2 * 300 * 60 + 600;

void BM_AutoplayArenaGame(benchmark::State& state) { Report(state, g_arena, "Main", 36000); }
void BM_AutoplayAdventureNights(benchmark::State& state) { Report(state, g_nights, "SA_Demo", kTwoNights); }
BENCHMARK(BM_AutoplayArenaGame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoplayAdventureNights)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    int rc = gn::bench::RunWithRatios(argc, argv, [](gn::bench::RatioReporter& r) {
        r.PrintRatio("adventure night cost / arena game cost, per simulated second",
                     "BM_AutoplayAdventureNights/iterations:1/manual_time", "BM_AutoplayArenaGame/iterations:1/manual_time",
                     "informative");
    });
    if (g_nights.wall > 0)
        std::printf("FIGURE autoplayed adventure nights: %.1f night s in %.2f wall s = %.0fx real time on one core "
                    "(target >= 50x)\n",
                    g_nights.simulated, g_nights.wall, g_nights.simulated / g_nights.wall);
    if (g_arena.wall > 0)
        std::printf("FIGURE autoplayed arena game, same run: %.0fx real time\n", g_arena.simulated / g_arena.wall);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("FIGURE peak resident memory: %.0f MB (target < 300 MB)\n", usage.ru_maxrss / 1024.0);
    return rc;
}
