// Console reporter that also keeps each benchmark's time per iteration, so a program can
// print ratios of runs measured in the same process (the machines are shared and noisy).
#pragma once
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace gn::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            // With --benchmark_repetitions the fastest run counts: on a shared machine the
            // slower ones measure the neighbours' load, not the code.
            const double nanos = r.GetAdjustedRealTime() * NanosPer(r.time_unit);
            auto [it, fresh] = nanosPerIteration.emplace(r.benchmark_name(), nanos);
            if (!fresh && nanos < it->second) it->second = nanos;
        }
    }
    double Nanos(const std::string& name) const {
        auto it = nanosPerIteration.find(name);
        return it == nanosPerIteration.end() ? 0.0 : it->second;
    }
    // Prints "label: a / b = ratio (target ...)" and returns the ratio.
    double PrintRatio(const std::string& label, const std::string& a, const std::string& b, const char* target) {
        double na = Nanos(a), nb = Nanos(b);
        double ratio = nb > 0 ? na / nb : 0.0;
        std::printf("RATIO %s: %.3f (target %s)\n", label.c_str(), ratio, target);
        return ratio;
    }
    std::map<std::string, double> nanosPerIteration;

private:
    static double NanosPer(benchmark::TimeUnit u) {
        switch (u) {
            case benchmark::kNanosecond: return 1.0;
            case benchmark::kMicrosecond: return 1e3;
            case benchmark::kMillisecond: return 1e6;
            default: return 1e9;
        }
    }
};

// Runs the registered benchmarks with a RatioReporter; then `report` prints the ratios.
template <class F>
int RunWithRatios(int argc, char** argv, F report) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    report(reporter);
    benchmark::Shutdown();
    return 0;
}

// Windowed benchmarks run themselves again under a virtual display when none is open.
// Returns true when the caller may go on as it is (a display is open, or this already is
// the re-run); false when a re-run was needed and xvfb-run could not be started.
inline bool RunUnderXvfbWithoutDisplay(int argc, char** argv) {
    if (std::getenv("DISPLAY") || std::getenv("GN_BENCH_UNDER_XVFB")) return true;
    setenv("GN_BENCH_UNDER_XVFB", "1", 1);
    std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                            const_cast<char*>("-screen 0 1280x720x24")};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
    return false;
}

}  // namespace gn::bench
