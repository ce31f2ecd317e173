// Animator update for 300 walking models of 15 parts each: microseconds per model per
// frame, next to writing the same part transforms directly (the floor any animator pays).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/Log.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace gn {

// Receives the walk clip's footstep events, as a game's walker would.
class FootstepCounter : public Behaviour {
    GN_COMPONENT(FootstepCounter, Behaviour)
public:
    int steps = 0;
    // Lists FootStep under a string name, so it can be called from data; no C++ here calls it.
    static void Fields(FieldList& f) { f.Method("FootStep", &FootstepCounter::FootStep); }
    void FootStep() { ++steps; }
};
GN_REGISTER(FootstepCounter)

namespace {

constexpr int kModels = 300;
// Each row is the parent's path below the root and the part's name. Parents must come before their
// children, because Crowd looks the path up among the parts already built. The literal 15 further
// down has to match the number of rows.
const char* const kParts[][2] = {
    {"", "Hips"},          {"Hips", "Spine"},        {"Hips/Spine", "Chest"},         {"Hips/Spine/Chest", "Neck"},
    {"Hips/Spine/Chest/Neck", "Head"}, {"Hips/Spine/Chest", "ShoulderL"}, {"Hips/Spine/Chest/ShoulderL", "ArmL"},
    {"Hips/Spine/Chest/ShoulderL/ArmL", "HandL"}, {"Hips/Spine/Chest", "ShoulderR"},
    {"Hips/Spine/Chest/ShoulderR", "ArmR"}, {"Hips/Spine/Chest/ShoulderR/ArmR", "HandR"}, {"Hips", "LegL"},
    {"Hips/LegL", "ShinL"}, {"Hips", "LegR"}, {"Hips/LegR", "ShinR"},
};

// Both benchmarks build this same crowd, so they write to equal hierarchies. world comes first
// because the constructor body creates objects in it; the two vectors only point at what was
// created.
struct Crowd {
    World world;
    std::vector<Animator*> animators;
    std::vector<Transform*> parts;  // for the direct-write baseline
    Crowd() {
        Log::SetQuiet(true);
        for (int m = 0; m < kModels; ++m) {
            GameObject* root = GameObject::Create("Walker");
            // A grid 20 wide and 15 deep: model 47 stands at x = 7, z = 2.
            root->GetTransform()->SetPosition({static_cast<float>(m % 20), 0, static_cast<float>(m / 20)});
            for (auto& p : kParts) {
                GameObject* part = GameObject::Create(p[1]);
                Transform* parent = *p[0] ? root->GetTransform()->Find(p[0]) : root->GetTransform();
                part->GetTransform()->SetParent(parent, false);
                parts.push_back(part->GetTransform());
            }
            root->AddComponent<FootstepCounter>();
            auto* a = root->AddComponent<Animator>();
            a->SetRuntimeAnimatorController(AnimatorController::Load("samples/Walker"));
            a->SetBool("Walking", true);
            // Seven different speeds, from 0.9 up to about 1.07 for m % 7 = 6.
            a->SetFloat("WalkSpeed", 0.9f + 0.2f * static_cast<float>(m % 7) / 7.0f);
            animators.push_back(a);
        }
        // Set by hand because no world frame runs here. The 30 updates below then cover half a
        // second.
        Time::deltaTime = 1.0f / 60.0f;
        // Past the Idle -> Walk blend.
        for (int i = 0; i < 30; ++i) world.GetSystem<AnimationSystem>().AfterUpdate();
    }
};

double g_animatorMicros = 0, g_directMicros = 0;

// The library may call this several times with growing iteration counts. Each call overwrites the
// global, so main prints the last one. The clock starts after Crowd is built, which keeps the
// setup out of the figure.
void BM_AnimatorUpdate(benchmark::State& state) {
    Crowd crowd;
    auto& system = crowd.world.GetSystem<AnimationSystem>();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) system.AfterUpdate();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Seconds to microseconds, shared over updates and models: 1000 updates in 0.6 s give 600000 /
    // (1000 * 300) = 2 us.
    g_animatorMicros = s * 1e6 / (static_cast<double>(state.iterations()) * kModels);
    state.counters["us_per_model"] = g_animatorMicros;
}
BENCHMARK(BM_AnimatorUpdate)->Unit(benchmark::kMicrosecond);

// The same poses written straight to the transforms (one position, 15 rotations).
void BM_DirectTransformWrites(benchmark::State& state) {
    Crowd crowd;
    float t = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        float swing = 30.0f * std::sin(t * 6.2831853f);
        for (size_t i = 0; i < crowd.parts.size(); ++i) {
            Transform* p = crowd.parts[i];
            // parts holds 15 entries per model in kParts order, so every fifteenth one is a Hips,
            // the only part that also moves. Its height swings between 1.0 and 1.05.
            if (i % 15 == 0) p->SetLocalPosition({0, 1.0f + 0.05f * std::fabs(swing) / 30.0f, 0});
            p->SetLocalRotation(Quat::Euler(swing, 0, 0));
        }
        benchmark::DoNotOptimize(crowd.parts.back()->LocalRotation());
    }
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_directMicros = s * 1e6 / (static_cast<double>(state.iterations()) * kModels);
    state.counters["us_per_model"] = g_directMicros;
}
BENCHMARK(BM_DirectTransformWrites)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gn

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark left out by a filter leaves its global at 0. Then nothing is printed, which also
    // avoids dividing by zero.
    if (gn::g_animatorMicros > 0 && gn::g_directMicros > 0)
        std::printf("Animator update, %d models x 15 parts: %.3f us per model per frame "
                    "(direct transform writes %.3f us, ratio %.2fx)\n",
                    gn::kModels, gn::g_animatorMicros, gn::g_directMicros, gn::g_animatorMicros / gn::g_directMicros);
    return 0;
}
