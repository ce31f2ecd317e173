// The base furniture's costs, measured in the same run: rebuilding a base of 300 placed
// pieces when the adventure is loaded (the crafting controller's rebuild next to copying
// the same templates straight, the plain baseline), the one re-bake that carves those
// pieces into the map's walkable mesh, and the windowed frame of the map with that base
// next to the same map with an empty base (1280 x 720 under Xvfb; each frame figure is a
// long run minus a short one, so the load cancels out).
// GN_BENCH_ASSETS may name another assets folder (one with furniture records of its own).
// Needs a display for the frame figures: without DISPLAY it runs itself again under xvfb-run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "app/App.h"
#include "game/crafting/CraftedItemController.h"
#include "game/crafting/CraftingController.h"
#include "game/frame/CraftableItem.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/RPGPlayerData.h"
#include "game/frame/RPGPlayerDataSerializer.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/core/DataAssets.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationSystem.h"

namespace {

namespace fs = std::filesystem;
using namespace gn;
using namespace gn::game;

constexpr int kPieces = 300;

fs::path Scratch(const std::string& what) {
    fs::path dir = fs::temp_directory_path() / ("gravenight-bench-crafting-" + what + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// 300 pieces in rows on the yard in front of the player's start, cycling through the
// catalogue, each turned its own way.
SavedList<CraftedPlacedItem> Layout(const std::vector<const CraftableItem*>& catalogue) {
    SavedList<CraftedPlacedItem> out;
    for (int i = 0; i < kPieces && !catalogue.empty(); ++i) {
        CraftedPlacedItem e;
        e.SetItemType(catalogue[static_cast<size_t>(i) % catalogue.size()]->ItemType());
        e.SetPlacedPosition(SavedList<float>(std::vector<float>{-58.0f + (i % 25) * 1.7f, 0.0f, 156.5f + (i / 25) * 1.5f}));
        e.SetPlacedRotation(SavedList<float>(std::vector<float>{0.0f, static_cast<float>((i * 37) % 360), 0.0f}));
        out.Add(e);
    }
    return out;
}

struct Map {
    fs::path dir = Scratch("rebuild");
    World world;
    Map() {
        Files::SetPersistentDataPath(dir.string());
        GlobalVariables::GameMode = GameMode::Adventure;
        SceneManager::LoadSceneNow("SA_Demo");
        world.Frame(1.0f / 60.0f);
        world.Frame(1.0f / 60.0f);
    }
    ~Map() {
        GlobalVariables::GameMode = GameMode::Arena;
        fs::remove_all(dir);
    }
    void Clear() {
        for (CraftedItemController* p : FindObjectsOfType<CraftedItemController>(true)) Destroy(p->GetGameObject());
        world.FlushDestroys();
    }
};

void BM_RebuildBase(benchmark::State& state) {
    Map map;
    CraftingController* crafting = CraftingController::Instance();
    if (!crafting || crafting->AllCraftableItems().empty() || !RPGPlayerData::Instance()) {
        state.SkipWithError("the map has no furniture catalogue");
        return;
    }
    RPGPlayerData::Instance()->ItemsInBase() = Layout(crafting->AllCraftableItems());
    for (auto _ : state) {
        crafting->LoadItemsFromSave();
        state.PauseTiming();
        map.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RebuildBase)->Iterations(10)->Unit(benchmark::kMillisecond);

// The plain baseline: the same templates copied at the same poses, nothing else.
void BM_CopyTemplates(benchmark::State& state) {
    Map map;
    CraftingController* crafting = CraftingController::Instance();
    if (!crafting || crafting->AllCraftableItems().empty()) {
        state.SkipWithError("the map has no furniture catalogue");
        return;
    }
    SavedList<CraftedPlacedItem> layout = Layout(crafting->AllCraftableItems());
    std::vector<GameObject*> templates;
    for (const CraftedPlacedItem& e : layout) templates.push_back(crafting->FindRecord(e.ItemType())->ItemTemplate());
    for (auto _ : state) {
        for (int32_t i = 0; i < layout.Count(); ++i) {
            const auto& p = layout[i].PlacedPosition();
            const auto& r = layout[i].PlacedRotation();
            Instantiate(templates[static_cast<size_t>(i)], Vector3(p[0], p[1], p[2]), Quat::Euler(r[0], r[1], r[2]));
        }
        state.PauseTiming();
        map.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyTemplates)->Iterations(10)->Unit(benchmark::kMillisecond);

// The one bake that cuts a freshly rebuilt base out of the walkable mesh (no cache).
void BM_CarveBase(benchmark::State& state) {
    Map map;
    CraftingController* crafting = CraftingController::Instance();
    if (!crafting || crafting->AllCraftableItems().empty()) {
        state.SkipWithError("the map has no furniture catalogue");
        return;
    }
    NavigationSystem::carveInBackground = false;
    RPGPlayerData::Instance()->ItemsInBase() = Layout(crafting->AllCraftableItems());
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(map.dir / "navcache");
        crafting->LoadItemsFromSave();
        state.ResumeTiming();
        map.world.Frame(1.0f / 60.0f);
        state.PauseTiming();
        map.Clear();
        map.world.Frame(1.0f / 60.0f);
        state.ResumeTiming();
    }
    NavigationSystem::carveInBackground = true;
}
BENCHMARK(BM_CarveBase)->Iterations(2)->Unit(benchmark::kMillisecond);

// Wall seconds of one windowed run of the map for `frames` frames.
double RunMap(int frames, const fs::path& dir) {
    app::Options o;
    o.scene = "SA_Demo";
    o.frames = frames;
    o.fixedDt = true;
    o.quiet = true;
    o.seed = 1;
    o.seedGiven = true;
    o.dataDir = o.configDir = dir.string();
    if (const char* assets = std::getenv("GN_BENCH_ASSETS")) o.assetsDir = assets;
    auto start = std::chrono::steady_clock::now();
    int rc = app::Run(o);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return rc == 0 ? s : -1.0;
}

// An adventure save holding the base (empty or furnished), as a continued game finds it.
bool PrepareSave(const fs::path& dir, bool furnished) {
    app::Options o;
    o.headless = true;
    o.scene = "SA_Demo";
    o.frames = 3;
    o.quiet = true;
    o.dataDir = o.configDir = dir.string();
    if (const char* assets = std::getenv("GN_BENCH_ASSETS")) o.assetsDir = assets;
    if (app::Run(o) != 0) return false;
    if (!furnished) return true;
    Files::SetPersistentDataPath(dir.string());
    if (!RPGPlayerDataSerializer::LoadFromFile()) return false;
    std::vector<const CraftableItem*> catalogue;
    for (const auto& [name, kind] : EnumTraits<CraftableItems>::Values())
        if (DataAssets::Exists("craftables/" + name)) catalogue.push_back(DataAssets::Get<CraftableItem>("craftables/" + name));
    if (catalogue.empty()) return false;
    RPGPlayerData::Instance()->ItemsInBase() = Layout(catalogue);
    return RPGPlayerDataSerializer::SaveToFile();
}

constexpr int kShort = 20, kLong = 320;

void WindowedFrame(benchmark::State& state, bool furnished) {
    fs::path dir = Scratch(furnished ? "furnished" : "empty");
    if (!PrepareSave(dir, furnished)) {
        state.SkipWithError("no furnished save could be written (no furniture records?)");
        return;
    }
    // Warms the navigation cache (the carved mesh too) and the system's caches.
    RunMap(kLong, dir);
    for (auto _ : state) {
        double shortRun = RunMap(kShort, dir);
        double longRun = RunMap(kLong, dir);
        if (shortRun < 0 || longRun < 0) {
            state.SkipWithError("the game did not end cleanly");
            break;
        }
        state.SetIterationTime((longRun - shortRun) / (kLong - kShort));
    }
    fs::remove_all(dir);
}
void BM_WindowedFrameEmptyBase(benchmark::State& state) { WindowedFrame(state, false); }
void BM_WindowedFrameFurnishedBase(benchmark::State& state) { WindowedFrame(state, true); }
BENCHMARK(BM_WindowedFrameEmptyBase)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowedFrameFurnishedBase)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (const char* assets = std::getenv("GN_BENCH_ASSETS")) Files::SetAssetsPath(assets);
    Log::SetQuiet(true);
    if (!gn::bench::RunUnderXvfbWithoutDisplay(argc, argv))
        std::printf("bench_crafting: no DISPLAY and no xvfb-run; only the headless figures follow\n");
    return gn::bench::RunWithRatios(argc, argv, [](gn::bench::RatioReporter& r) {
        double rebuild = r.Nanos("BM_RebuildBase/iterations:10") / 1e6;
        std::printf("FIGURE rebuilding a base of %d pieces at load: %.2f ms (target <= 50 ms headless)\n", kPieces, rebuild);
        r.PrintRatio("rebuilding the base / copying the same templates", "BM_RebuildBase/iterations:10",
                     "BM_CopyTemplates/iterations:10", "close to 1");
        std::printf("FIGURE carving those pieces into the map's mesh (one bake, no cache): %.0f ms\n",
                    r.Nanos("BM_CarveBase/iterations:2") / 1e6);
        r.PrintRatio("windowed frame with a furnished base / with an empty base",
                     "BM_WindowedFrameFurnishedBase/iterations:2/manual_time",
                     "BM_WindowedFrameEmptyBase/iterations:2/manual_time", "close to 1");
    });
}
