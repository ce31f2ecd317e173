// Drawing the adventure's open map next to the arena, in the same run:
// - the windowed frame at 1280 x 720 under Xvfb, each scene as the game runs it (player at
//   the night's start), timed frame to frame inside the game once it has settled, with
//   the CPU split into traversal (culling, queues) and GL submission, and the draw calls
//   and instances of a frame (repeated props drawn as one instanced call each);
// - the traversal of the map from its own camera, with the shadow pass: the cell grid
//   over settled renderers against the flat loop that tests every renderer's box, both
//   over the same renderers in the same process, and a check that they keep the same ones.
// Needs a display for the frame figures: without DISPLAY it runs itself again under xvfb-run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/System.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/RendererGrid.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path Scratch(const std::string& what) {
    fs::path dir = fs::temp_directory_path() / ("gravenight-bench-rmap-" + what + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// What a probe saw over the counted frames of one run.
struct Seen {
    double frameSeconds = 0.0, traversalMs = 0.0, submissionMs = 0.0;
    int frames = 0, drawCalls = 0, instances = 0, shadowInstances = 0, visible = 0;
    // Traversal comparison (headless runs).
    double flatNs = 0.0, gridNs = 0.0;
    size_t flatKept = 0, gridKept = 0, renderers = 0, filed = 0, mismatches = 0;
};

constexpr int kSettle = 60, kCounted = 200, kTraversalRepeats = 400;

// Runs last in the Render phase: times frame to frame and reads the render system's figures.
class FrameProbe : public gn::System {
public:
    static inline Seen* target = nullptr;
    static inline bool compareTraversal = false;
    void Render() override {
        ++frame_;
        auto now = Clock::now();
        if (frame_ > kSettle && frame_ <= kSettle + kCounted) {
            target->frameSeconds += std::chrono::duration<double>(now - last_).count();
            ++target->frames;
            if (auto* rs = gn::World::Current()->FindSystem<gn::RenderSystem>()) {
                target->traversalMs += rs->LastFrame().traversal;
                target->submissionMs += rs->LastFrame().submission;
                target->visible = rs->LastFrame().visibleRenderers;
            }
            if (gn::RenderDevice* d = gn::RenderDevice::Current()) {
                target->drawCalls = d->stats.drawCalls;
                target->instances = d->stats.meshInstances;
                target->shadowInstances = d->stats.shadowInstances;
            }
        }
        if (compareTraversal && frame_ == kSettle) CompareTraversal();
        last_ = now;
    }
    int Order() const override { return 1000; }

private:
    // The flat loop the grid replaces, and the grid, over the same camera and shadow volume.
    static void CompareTraversal() {
        gn::Camera* camera = gn::Camera::Main();
        if (!camera) return;
        gn::RendererGrid& grid = gn::RendererGrid::Get();
        for (int i = 0; i <= gn::RendererGrid::kFramesStill; ++i) grid.Refresh();  // headless: nothing refreshed it
        gn::Frustum view = camera->GetFrustum();
        gn::Matrix4x4 lightVp(1.0f);
        if (gn::Light* sun = gn::Light::Sun())
            lightVp = gn::RenderSystem::FitShadowMatrix(*camera, sun->GetTransform()->Forward(),
                                                        gn::RenderSettings::shadowDistance, 2048);
        gn::Frustum light = gn::Frustum::FromMatrix(lightVp);
        const gn::ScreenSizeRule rule = gn::ScreenSizeRule::For(*camera);
        const int mask = camera->cullingMask.value;
        std::vector<gn::Renderer*> flat, fromGrid;
        std::vector<gn::Bounds> boxes;
        auto flatPass = [&] {
            flat.clear();
            const auto& all = gn::Renderer::All();
            boxes.resize(all.size());
            for (size_t i = 0; i < all.size(); ++i) boxes[i] = all[i]->WorldBounds();
            for (size_t i = 0; i < all.size(); ++i) {
                gn::Renderer* r = all[i];
                if (((mask >> r->GetGameObject()->Layer()) & 1) && view.Intersects(boxes[i]) && !rule.TooSmall(boxes[i]))
                    flat.push_back(r);
            }
            for (size_t i = 0; i < all.size(); ++i) {
                gn::Renderer* r = all[i];
                if (r->castShadows && ((mask >> r->GetGameObject()->Layer()) & 1) && light.Intersects(boxes[i]) &&
                    !rule.TooSmall(boxes[i]))
                    flat.push_back(r);
            }
        };
        auto gridPass = [&] {
            fromGrid.clear();
            grid.Refresh();
            grid.ForEachCandidate(view, rule, [&](gn::Renderer* r, const gn::Bounds& b) {
                if (((mask >> r->GetGameObject()->Layer()) & 1) && view.Intersects(b) && !rule.TooSmall(b)) fromGrid.push_back(r);
            });
            grid.ForEachCandidate(light, rule, [&](gn::Renderer* r, const gn::Bounds& b) {
                if (r->castShadows && ((mask >> r->GetGameObject()->Layer()) & 1) && light.Intersects(b) && !rule.TooSmall(b))
                    fromGrid.push_back(r);
            });
        };
        // Alternating, so both see the same state of the machine.
        double flatNs = 0, gridNs = 0;
        for (int i = 0; i < kTraversalRepeats; ++i) {
            auto a = Clock::now();
            flatPass();
            auto b = Clock::now();
            gridPass();
            auto c = Clock::now();
            flatNs += std::chrono::duration<double, std::nano>(b - a).count();
            gridNs += std::chrono::duration<double, std::nano>(c - b).count();
        }
        target->flatNs = flatNs / kTraversalRepeats;
        target->gridNs = gridNs / kTraversalRepeats;
        target->flatKept = flat.size();
        target->gridKept = fromGrid.size();
        target->renderers = gn::Renderer::All().size();
        target->filed = grid.FiledCount();
        std::sort(flat.begin(), flat.end());
        std::sort(fromGrid.begin(), fromGrid.end());
        target->mismatches = flat == fromGrid ? 0 : 1;
    }
    int frame_ = 0;
    Clock::time_point last_ = Clock::now();
};

Seen RunScene(const std::string& scene, bool headless, const fs::path& dir) {
    Seen seen;
    FrameProbe::target = &seen;
    FrameProbe::compareTraversal = headless;
    gn::app::Hooks::onStart.push_back([](const gn::app::Options&) { gn::World::Current()->GetSystem<FrameProbe>(); });
    gn::app::Options o;
    o.headless = headless;
    o.scene = scene;
    o.frames = kSettle + kCounted + 1;
    o.fixedDt = true;
    o.quiet = true;
    o.seed = 1;
    o.seedGiven = true;
    o.dataDir = o.configDir = dir.string();
    int rc = gn::app::Run(o);
    gn::app::Hooks::onStart.pop_back();
    FrameProbe::target = nullptr;
    if (rc != 0) seen.frames = -1;
    return seen;
}

void WindowedFrame(benchmark::State& state, const char* scene) {
    fs::path dir = Scratch(scene);
    Seen total;
    for (auto _ : state) {
        Seen s = RunScene(scene, false, dir);
        if (s.frames <= 0) {
            state.SkipWithError("the game did not end cleanly");
            break;
        }
        state.SetIterationTime(s.frameSeconds / s.frames);
        total = s;
    }
    if (total.frames > 0) {
        state.counters["traversal_ms"] = total.traversalMs / total.frames;
        state.counters["submission_ms"] = total.submissionMs / total.frames;
        state.counters["visible"] = total.visible;
        state.counters["draw_calls"] = total.drawCalls;
        state.counters["instances"] = total.instances;
        state.counters["shadow_instances"] = total.shadowInstances;
    }
    fs::remove_all(dir);
}
void BM_MapWindowedFrameArena(benchmark::State& state) { WindowedFrame(state, "Main"); }
void BM_MapWindowedFrameAdventure(benchmark::State& state) { WindowedFrame(state, "SA_Demo"); }
BENCHMARK(BM_MapWindowedFrameArena)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapWindowedFrameAdventure)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

Seen traversal;
void BM_MapTraversal(benchmark::State& state, bool grid) {
    if (traversal.renderers == 0) {
        fs::path dir = Scratch("traversal");
        traversal = RunScene("SA_Demo", true, dir);
        fs::remove_all(dir);
    }
    if (traversal.renderers == 0) {
        state.SkipWithError("no camera in the map");
        return;
    }
    for (auto _ : state) state.SetIterationTime((grid ? traversal.gridNs : traversal.flatNs) / 1e9);
    state.counters["renderers"] = static_cast<double>(traversal.renderers);
    state.counters["filed"] = static_cast<double>(traversal.filed);
    state.counters["kept"] = static_cast<double>(grid ? traversal.gridKept : traversal.flatKept);
    state.counters["mismatches"] = static_cast<double>(traversal.mismatches);
}
void BM_MapTraversalFlat(benchmark::State& state) { BM_MapTraversal(state, false); }
void BM_MapTraversalGrid(benchmark::State& state) { BM_MapTraversal(state, true); }
BENCHMARK(BM_MapTraversalFlat)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapTraversalGrid)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!gn::bench::RunUnderXvfbWithoutDisplay(argc, argv))
        std::printf("bench_render_map: no DISPLAY and no xvfb-run; only the headless figures follow\n");
    return gn::bench::RunWithRatios(argc, argv, [](gn::bench::RatioReporter& r) {
        r.PrintRatio("map windowed frame / arena windowed frame", "BM_MapWindowedFrameAdventure/iterations:2/manual_time",
                     "BM_MapWindowedFrameArena/iterations:2/manual_time", "<= 1.5");
        r.PrintRatio("map traversal, grid / flat loop", "BM_MapTraversalGrid/iterations:1/manual_time",
                     "BM_MapTraversalFlat/iterations:1/manual_time", "below 1");
        std::printf("FIGURE map renderers %zu, filed in cells %zu, kept by the flat loop %zu, by the grid %zu (%s)\n",
                    traversal.renderers, traversal.filed, traversal.flatKept, traversal.gridKept,
                    traversal.mismatches ? "DIFFERENT" : "the same renderers");
    });
}
