// A seeded arena game played by the autoplayer, headless with a fixed 1/60 s step, on
// one core: how many simulated seconds pass per second of wall clock, and the peak
// memory of the process.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/App.h"
#include "platform/core/Time.h"

namespace {

double g_simulated = 0, g_wall = 0;

void BM_AutoplayArenaGame(benchmark::State& state) {
    // One core, as the figure is quoted.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    sched_setaffinity(0, sizeof one, &one);
    for (auto _ : state) {
        auto dir = std::filesystem::temp_directory_path() / "gravenight-bench-autoplay";
        std::filesystem::remove_all(dir);
        gn::app::Options o;
        o.headless = true;
        o.scene = "Main";
        o.autoplay = true;
        o.seed = 1;
        o.seedGiven = true;
        o.fixedDt = true;
        o.frames = 36000;
        o.quiet = true;
        o.dataDir = o.configDir = dir.string();
        auto start = std::chrono::steady_clock::now();
        int rc = gn::app::Run(o);
        g_wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        g_simulated = gn::Time::time;
        if (rc != 0) state.SkipWithError("the game did not end cleanly");
        std::filesystem::remove_all(dir);
    }
    state.counters["simulated_s"] = g_simulated;
}
BENCHMARK(BM_AutoplayArenaGame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    if (g_wall > 0) {
        std::printf("FIGURE autoplay arena game: %.1f simulated s in %.2f wall s = %.0fx real time on one core (target >= 50x)\n",
                    g_simulated, g_wall, g_simulated / g_wall);
    }
    std::printf("FIGURE peak resident memory: %.0f MB (target < 150 MB)\n", usage.ru_maxrss / 1024.0);
    benchmark::Shutdown();
    return 0;
}
