// Costs of the object core: ticking, cloning and routines.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchReport.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Registration.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"

namespace gn {

// Times 10,000 small components, or 10,000 waiting routines, through World::Frame, and sets them
// against plain loops of virtual calls; a further benchmark clones and destroys a prefab tree. The
// engine benchmarks each build a World of their own before creating objects in it, and do that
// setup outside the timed loop. The main function then looks the timings up by benchmark name, so
// a changed name, argument or iteration count must be changed there too.
class Ticker : public Behaviour {
    GN_COMPONENT(Ticker, Behaviour)
public:
    static void Fields(FieldList& f) { f.Add("step", &Ticker::step); }
    void Update() override { value += step; }
    int value = 0;
    int step = 1;
};
GN_REGISTER(Ticker)

class Part : public Behaviour {
    GN_COMPONENT(Part, Behaviour)
public:
    static void Fields(FieldList& f) {
        // The label member is registered under the key "name". Together the four fields give a
        // clone an int, a float, a string and an object reference to deal with.
        f.Add("hp", &Part::hp).Add("speed", &Part::speed).Add("name", &Part::label).Add("buddy", &Part::buddy);
    }
    int hp = 10;
    float speed = 1.0f;
    std::string label = "part";
    Ref<GameObject> buddy;
};
GN_REGISTER(Part)

namespace {

// The baseline: a plain loop of virtual calls over heap objects.
struct PlainBase {
    // The objects are deleted through unique_ptr<PlainBase>, which needs a virtual destructor.
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainTicker final : PlainBase {
    void Update() override { value += step; }
    int value = 0;
    int step = 1;
};
// The same work on objects as large as the component, so the ratio shows the
// engine's overhead rather than the size of a component.
struct PaddedTicker final : PlainBase {
    void Update() override { value += step; }
    int value = 0;
    int step = 1;
    // Tops the vtable pointer and the two ints up to the size of Ticker. If Ticker were 96 bytes,
    // this would be 96 - 8 - 8 = 80. Ticker must stay larger than those members, or the array has
    // no valid size.
    char padding[sizeof(Ticker) - sizeof(void*) - 2 * sizeof(int)];
};

constexpr int kCount = 10000;

template <class T>
void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < kCount; ++i) objects.push_back(std::make_unique<T>());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        // Makes the compiler treat the written values as observed, so it can't fold the increments
        // of several passes into one.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop<PlainTicker>)->Name("BM_PlainVirtualLoop");
BENCHMARK(BM_PlainVirtualLoop<PaddedTicker>)->Name("BM_PlainVirtualLoopSameSize");

// Pushes everything out of the caches, as a busy machine does between two frames: the
// cold benchmarks below run each frame after this, untimed.
void EmptyTheCaches() {
    // Static, so the buffer is allocated and filled once, not on each call.
    static std::vector<long> sweep(48 * 1024 * 1024 / sizeof(long), 1);
    long sum = 0;
    // With 8-byte longs, a stride of 8 touches each 64-byte cache line once; the increment writes
    // to the line as well as reading it.
    for (size_t i = 0; i < sweep.size(); i += 8) sum += ++sweep[i];
    benchmark::DoNotOptimize(sum);
}

// arg 1: the caches are emptied before each frame.
void BM_FrameUpdate10k(benchmark::State& state) {
    World world;
    for (int i = 0; i < kCount; ++i) GameObject::Create("T")->AddComponent<Ticker>();
    world.Frame(1.0f / 60.0f);  // Start everything
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        if (cold) {
            // The sweep takes far longer than a frame, so the clock must be stopped around it.
            state.PauseTiming();
            EmptyTheCaches();
            state.ResumeTiming();
        }
        world.Frame(0.001f);  // below the fixed step: Update phase only
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameUpdate10k)->Arg(0);
BENCHMARK(BM_FrameUpdate10k)->Arg(1)->Iterations(300);  // each emptying is a 48 MB sweep

// Builds 20 template objects as a tree with up to three children per node: objects 1 to 3 hang
// under 0, 4 to 6 under 1, and 19 under 6. Parts are added in a second pass because each buddy is
// the next object, which must already exist; the last one wraps round to the root.
GameObject* MakePrefab() {
    GameObject* root = GameObject::Create("Prefab", World::Current()->TemplateScene());
    std::vector<GameObject*> all{root};
    for (int i = 1; i < 20; ++i) {
        GameObject* g = GameObject::Create("Part" + std::to_string(i), World::Current()->TemplateScene());
        g->GetTransform()->SetParent(all[static_cast<size_t>(i - 1) / 3]->GetTransform(), false);
        all.push_back(g);
    }
    for (size_t i = 0; i < all.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            auto* p = all[i]->AddComponent<Part>();
            p->buddy = Ref<GameObject>(all[(i + 1) % all.size()]);
        }
    }
    return root;
}

void BM_InstantiateDestroyPrefab(benchmark::State& state) {
    World world;
    GameObject* prefab = MakePrefab();
    for (auto _ : state) {
        GameObject* copy = Instantiate(prefab, Vector3(1, 0, 1), Quat::identity);
        Destroy(copy);
        // Flushing inside the timed loop charges each iteration for its own destruction and keeps
        // copies from piling up.
        world.FlushDestroys();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateDestroyPrefab);

// Holds the counter by reference across suspensions, so the caller's int must outlive any further
// resume.
Routine FrameWaiter(int& counter) {
    for (;;) {
        ++counter;
        co_await WaitFrame{};
    }
}

void BM_Resume10kRoutines(benchmark::State& state) {
    World world;
    int counter = 0;
    for (int i = 0; i < 100; ++i) {
        auto* t = GameObject::Create("R")->AddComponent<Ticker>();
        // 100 objects with 100 routines each make the 10,000.
        for (int r = 0; r < kCount / 100; ++r) t->StartRoutine(FrameWaiter(counter));
    }
    world.Frame(1.0f / 60.0f);
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            EmptyTheCaches();
            state.ResumeTiming();
        }
        world.Frame(0.001f);
        benchmark::ClobberMemory();
    }
    // The 100 tickers' own updates are a hundredth of the work; left in.
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Resume10kRoutines)->Arg(0);
BENCHMARK(BM_Resume10kRoutines)->Arg(1)->Iterations(300);

}  // namespace
}  // namespace gn

int main(int argc, char** argv) {
    return gn::bench::RunWithRatios(argc, argv, [](gn::bench::RatioReporter& r) {
        r.PrintRatio("frame Update of 10k components / plain virtual loop over same-size objects",
                     "BM_FrameUpdate10k/0", "BM_PlainVirtualLoopSameSize", "<= 1.5");
        r.PrintRatio("frame Update of 10k components / plain virtual loop over 16-byte objects",
                     "BM_FrameUpdate10k/0", "BM_PlainVirtualLoop", "for reference");
        // Turns nanoseconds per iteration into a rate: 40,000 ns gives 25,000 per second. The
        // floor of 1 ns keeps the division defined when the time is 0.
        double perSecond = 1e9 / std::max(1.0, r.Nanos("BM_InstantiateDestroyPrefab"));
        std::printf("FIGURE Instantiate+Destroy of a 20-object, 60-component prefab: %.0f per second (target >= 20000)\n",
                    perSecond);
        r.PrintRatio("resume 10k waiting routines / Update of 10k components", "BM_Resume10kRoutines/0",
                     "BM_FrameUpdate10k/0", "<= 2.0");
        r.PrintRatio("resume 10k waiting routines / Update of 10k components, caches emptied before each frame",
                     "BM_Resume10kRoutines/1/iterations:300", "BM_FrameUpdate10k/1/iterations:300", "<= 2.0");
    });
}
