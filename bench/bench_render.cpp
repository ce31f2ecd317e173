// Frame cost of the render test scene grown to 300 figures (15 parts each) walking and
// running with the zombie animator, and
// 300 props, drawn at 1280 x 720 under Xvfb/llvmpipe: whole frame time, and the CPU time
// of each frame split into scene traversal (culling, queues) and GL submission. The
// baseline is an empty frame (sky, present) measured in the same run. Multisampling
// follows the window's default (none on a software rasteriser, as under Xvfb).
// Needs a display: without DISPLAY it runs itself again under xvfb-run.
// GN_BENCH_SCREENSHOT=file.png saves the last crowd frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "BenchReport.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Model.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace gn {
namespace {

struct Crowd {
    std::unique_ptr<World> world;
};

GameObject* MakeModel(const std::string& model, const std::string& name) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<Model>()->model = model;
    g->GetComponent<Model>()->BuildParts();
    return g;
}

std::unique_ptr<Crowd> BuildCrowd(int figures, int props) {
    auto crowd = std::make_unique<Crowd>();
    crowd->world = std::make_unique<World>();
    Time::Reset();
    std::string scene = std::string(GN_ASSETS_DIR) + "/../tests/scenes/RenderTest.json";
    crowd->world->RunScene(SceneLoader::LoadFile(scene, "RenderTest"));
    if (figures == 0 && props == 0) {
        // The baseline frame: no camera content beyond the sky.
        for (Renderer* r : std::vector<Renderer*>(Renderer::All())) r->SetEnabled(false);
        return crowd;
    }
    Camera* camera = Camera::main();
    camera->transform()->SetPosition({0, 16, -18});
    camera->transform()->SetEulerAngles({38, 0, 0});
    camera->fieldOfView = 60.0f;
    GameObject::Find("Ground")->transform()->SetLocalScale({10, 1, 10});

    // Figures walk and run with the zombie animator, as the game's crowds will.
    GameObject* walker = MakeModel("Figure", "Walker");
    walker->AddComponent<Animator>()->SetRuntimeAnimatorController(AnimatorController::Load("zombie/Zombie"));
    for (int i = 0; i < figures; ++i) {
        int col = i % 20, row = i / 20;
        Vector3 at(-15.0f + col * 1.6f + (row % 2) * 0.8f, 0.0f, -2.0f + row * 1.7f);
        GameObject* g = i == 0 ? walker : Instantiate(walker, at, Quat::Euler(0, 180.0f + (i * 37) % 60 - 30, 0));
        if (i == 0) g->transform()->SetPosition(at);
        auto* animator = g->GetComponent<Animator>();
        animator->SetBool("IsRunningFast", i % 3 == 0);
        animator->Play("Walk", -1, static_cast<float>(i % 17) / 17.0f);
    }
    const char* kinds[] = {"Crate", "Barrel", "Rock"};
    for (int i = 0; i < props; ++i) {
        GameObject* g = MakeModel(kinds[i % 3], "Prop");
        float a = i * 2.39996f, r = 20.0f + (i % 37) * 0.9f;
        g->transform()->SetPosition({std::cos(a) * r, 0.0f, 10.0f + std::sin(a) * r});
        g->transform()->SetEulerAngles({0, static_cast<float>(i * 53 % 360), 0});
    }
    return crowd;
}

void RunFrames(benchmark::State& state, int figures, int props, bool shadows = true) {
    auto crowd = BuildCrowd(figures, props);
    float shadowStrength = RenderSettings::shadowStrength;
    if (!shadows) RenderSettings::shadowStrength = 0.0f;
    World& world = *crowd->world;
    world.GetSystem<RenderSystem>();
    double traversal = 0.0, submission = 0.0;
    int visible = 0;
    RenderStats stats;
    for (int warm = 0; warm < 3; ++warm) {
        world.Frame(1.0f / 60.0f);
        Window::Present();
    }
    for (auto _ : state) {
        world.Frame(1.0f / 60.0f);
        Window::Present();
        Window::PollEvents();
        glFinish();
        const auto& f = world.GetSystem<RenderSystem>().lastFrame();
        traversal += f.traversal;
        submission += f.submission;
        visible = f.visibleRenderers;
        stats = RenderDevice::Current()->stats;
    }
    // GN_BENCH_SCREENSHOT=file.png keeps the last crowd frame for a look.
    if (const char* shot = std::getenv("GN_BENCH_SCREENSHOT"); shot && figures > 0 && shadows) Window::SaveScreenshot(shot);
    double n = static_cast<double>(state.iterations());
    state.counters["traversal_ms"] = traversal / n;
    state.counters["submission_ms"] = submission / n;
    state.counters["visible"] = visible;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.meshInstances;
    state.counters["shadow_instances"] = stats.shadowInstances;
    crowd.reset();
    RenderSettings::shadowStrength = shadowStrength;
}

void BM_EmptyFrame(benchmark::State& state) { RunFrames(state, 0, 0); }
void BM_Crowd300Figures300Props(benchmark::State& state) { RunFrames(state, 300, 300); }
void BM_Crowd300Figures300PropsNoShadows(benchmark::State& state) { RunFrames(state, 300, 300, false); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_Crowd300Figures300Props)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_Crowd300Figures300PropsNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace
}  // namespace gn

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        if (std::getenv("GN_BENCH_UNDER_XVFB")) {
            std::printf("bench_render: no display even under xvfb-run; skipped\n");
            return 0;
        }
        setenv("GN_BENCH_UNDER_XVFB", "1", 1);
        std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                const_cast<char*>("-s"), const_cast<char*>("-screen 0 1280x720x24")};
        for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("xvfb-run", args.data());
        std::printf("bench_render: no DISPLAY and no xvfb-run; skipped\n");
        return 0;
    }
    std::string dir = (std::filesystem::temp_directory_path() / ("gravenight-bench-" + std::to_string(getpid()))).string();
    gn::Files::SetPersistentDataPath(dir);
    gn::Files::SetConfigPath(dir);
    gn::Settings::Reload();
    gn::Settings::SetInt("VSync", 0);
    gn::Log::SetQuiet(true);
    gn::WindowOptions options;
    options.hidden = true;
    if (!gn::Window::Open(options)) {
        std::printf("bench_render: cannot open a window; skipped\n");
        return 0;
    }
    int rc = gn::bench::RunWithRatios(argc, argv, [](gn::bench::RatioReporter& r) {
        r.PrintRatio("crowd frame / empty frame", "BM_Crowd300Figures300Props/min_time:1.000/real_time",
                     "BM_EmptyFrame/min_time:0.500/real_time", "informative; absolute ms above");
    });
    gn::Window::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
