// Costs of the profile save: encoding and decoding a new and a full profile, and a save
// next to a raw atomic write of the same bytes (target: at most 1.1 times the raw write).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "BenchReport.h"
#include "game/frame/PlayerDataSerializer.h"
#include "platform/Files.h"

namespace gn::game {
namespace {

// Builds two profiles, a nearly empty one and one with all characters, and times them through the
// serializer in memory and out to disk. The disk benchmarks share one temporary folder, which
// DataDir sets up on its first call and main removes at the end. A save goes through the profile
// instance set beforehand, while the raw write gets bytes encoded before timing, so the gap
// between them is what saving adds to the write. The last benchmark alternates the two and hands
// its sums to main for a second ratio.
PlayerData NewProfile() {
    PlayerData p;
    p.SetUnlockedCharacters(PlayerData::CharacterList());
    p.UnlockedCharacters()->Add(PlayableCharacters::LauraCraft);
    return p;
}

PlayerData AllUnlocked() {
    PlayerData p;
    p.SetKeys(3);
    p.SetArenaHighscore(123456);
    // An empty list is set first so that UnlockedCharacters() has a list to add to.
    p.SetUnlockedCharacters(PlayerData::CharacterList());
    // The cast relies on the enum's values running from 0 without gaps up to its count.
    for (int32_t i = 0; i < EnumCount<PlayableCharacters>(); ++i) p.UnlockedCharacters()->Add(static_cast<PlayableCharacters>(i));
    return p;
}

void EncodeDecode(benchmark::State& state, const PlayerData& profile) {
    std::string error;
    for (auto _ : state) {
        auto bytes = PlayerDataSerializer::Encode(profile);
        auto back = PlayerDataSerializer::Decode(bytes, error);
        benchmark::DoNotOptimize(back);
    }
    state.SetItemsProcessed(state.iterations());
    // Encoded once more after the loop, so reading the size costs the timed part nothing.
    state.counters["bytes"] = static_cast<double>(PlayerDataSerializer::Encode(profile).size());
}

void BM_EncodeDecodeNewProfile(benchmark::State& state) { EncodeDecode(state, NewProfile()); }
BENCHMARK(BM_EncodeDecodeNewProfile);

void BM_EncodeDecodeAllUnlocked(benchmark::State& state) { EncodeDecode(state, AllUnlocked()); }
BENCHMARK(BM_EncodeDecodeAllUnlocked);

// Both write into the same folder of the persistent data directory.
std::string DataDir() {
    // The static runs its initializer once, on the first call, and that also points Files at the
    // folder. Anything that asks for the save path must therefore call DataDir first. The process
    // id keeps two runs at the same time apart.
    static std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("gravenight-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        Files::SetPersistentDataPath(d.string());
        return d.string();
    }();
    return dir;
}

void BM_SaveToFile(benchmark::State& state) {
    DataDir();
    // SaveToFile takes no profile, so the one to save is installed as the current instance, which
    // takes ownership of it.
    PlayerData::SetInstance(std::make_unique<PlayerData>(AllUnlocked()));
    for (auto _ : state)
        if (!PlayerDataSerializer::SaveToFile()) state.SkipWithError("save failed");
    state.SetItemsProcessed(state.iterations());
}
// Real time is used because waiting for the disk hardly shows in CPU time.
BENCHMARK(BM_SaveToFile)->UseRealTime();

void BM_RawWriteAtomic(benchmark::State& state) {
    DataDir();
    // Encoded before the loop, so the timed part is the write alone.
    auto bytes = PlayerDataSerializer::Encode(AllUnlocked());
    std::string path = PlayerDataSerializer::SaveFile();
    // The folder is made here because this benchmark may run without any save before it.
    std::filesystem::create_directories(PlayerDataSerializer::SaveFilePath());
    for (auto _ : state)
        if (!Files::WriteAtomic(path, bytes.data(), bytes.size())) state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawWriteAtomic)->UseRealTime();

// The two writes taking turns in one loop, so a change in the machine's load hits both.
double interleavedSave = 0, interleavedRaw = 0;

void BM_SaveAndRawTakingTurns(benchmark::State& state) {
    DataDir();
    PlayerData::SetInstance(std::make_unique<PlayerData>(AllUnlocked()));
    auto bytes = PlayerDataSerializer::Encode(AllUnlocked());
    std::string path = PlayerDataSerializer::SaveFile();
    using Clock = std::chrono::steady_clock;
    double save = 0, raw = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        bool ok = Files::WriteAtomic(path, bytes.data(), bytes.size());
        auto t1 = Clock::now();
        // The save stands on the left of && so that it runs, and is timed, even when the raw write
        // has failed.
        ok = PlayerDataSerializer::SaveToFile() && ok;
        auto t2 = Clock::now();
        if (!ok) state.SkipWithError("write failed");
        raw += std::chrono::duration<double, std::micro>(t1 - t0).count();
        save += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    // The library divides the sum by the iterations: 5,000 us over 100 passes shows as 50.
    state.counters["raw_us"] = benchmark::Counter(raw, benchmark::Counter::kAvgIterations);
    state.counters["save_us"] = benchmark::Counter(save, benchmark::Counter::kAvgIterations);
    // Plain sums are enough for main, because both cover the same number of passes and the count
    // cancels in the ratio.
    interleavedSave = save;
    interleavedRaw = raw;
}
BENCHMARK(BM_SaveAndRawTakingTurns)->UseRealTime();

}  // namespace
}  // namespace gn::game

int main(int argc, char** argv) {
    int rc = gn::bench::RunWithRatios(argc, argv, [](gn::bench::RatioReporter& r) {
        // UseRealTime adds /real_time to the registered name, so the lookup has to include it.
        r.PrintRatio("SaveToFile / raw WriteAtomic", "BM_SaveToFile/real_time", "BM_RawWriteAtomic/real_time", "<= 1.1");
        using gn::game::interleavedRaw, gn::game::interleavedSave;
        std::printf("RATIO SaveToFile / raw WriteAtomic, taking turns: %.3f (target <= 1.1)\n",
                    interleavedRaw > 0 ? interleavedSave / interleavedRaw : 0.0);
    });
    std::error_code ec;
    // If no disk benchmark ran, DataDir creates the folder now and it is removed straight away.
    // The error code keeps a failed removal from throwing.
    std::filesystem::remove_all(gn::game::DataDir(), ec);
    return rc;
}
