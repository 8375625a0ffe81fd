// Engine core costs. Targets on one core: a frame with 10,000 per-frame hooks under 0.2 ms; resuming 10,000
// waiting routines under 1 ms; raising an event with 1,000 keyed subscribers under 20 µs; instantiating and
// destroying a 50-object template under 50 µs; the headless game's first frame under 200 ms. Scene and
// template builds are linear: the time per object at 20,000 objects is at most 1.5 times that at 1,000.
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "EngineHarness.h"
#include "GameHarness.h"
#include "content/Content.h"

namespace {
class Ticker : public Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

class Host : public Component {};

// A component with the hooks a built object usually has, so activation does its whole work.
class Built : public Component {
public:
    int awakes = 0;

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override {}
    void Update() override {}
};

// `count` objects under `root` (or as scene roots when it is null): chains of five, fanned out, one Built each.
void BuildObjects(Engine& engine, Transform* root, int count)
{
    Transform* parent = root;
    for (int i = 0; i < count; ++i) {
        GameObject& object = parent ? engine.CreateGameObject("Part", *parent) : engine.CreateGameObject("Part");
        object.AddComponent<Built>();
        parent = i % 5 == 4 ? root : &object.transform();
    }
}

constexpr int kTemplateObjects = 10;

// The allocator merges the small blocks an unload freed at its next large request: that work belongs to the
// untimed unload, not to the build that happens to ask next, so one large request is made here.
void SettleAllocator()
{
    void* large = std::malloc(std::size_t{1} << 16);
    benchmark::DoNotOptimize(large);
    std::free(large);
}

Routine Loop(int& counter)
{
    for (;;) {
        ++counter;
        co_await NextFrame{};
    }
}

struct Subscriber {
    int calls = 0;
    void OnRaised(int value) { calls += value; }
};
}  // namespace

static void BM_FrameWithUpdateHooks(benchmark::State& state)
{
    EngineHarness engine;
    for (int i = 0; i < state.range(0); ++i) engine.Spawn<Ticker>();
    engine.frames(2);
    for (auto _ : state) engine->Frame(EngineHarness::kFrameSeconds);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdateHooks)->Arg(10000)->Unit(benchmark::kMicrosecond);

static void BM_ResumeWaitingRoutines(benchmark::State& state)
{
    EngineHarness engine;
    Host& host = engine.Spawn<Host>();
    int counter = 0;
    for (int i = 0; i < state.range(0); ++i) host.StartRoutine(Loop(counter));
    engine.frames(1);
    for (auto _ : state) engine->Frame(EngineHarness::kFrameSeconds);   // one resume of each per frame
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

static void BM_RaiseKeyedEvent(benchmark::State& state)
{
    Event<int> event;
    std::vector<Subscriber> subscribers(static_cast<std::size_t>(state.range(0)));
    for (Subscriber& s : subscribers) event.Add(&s, &Subscriber::OnRaised);
    for (auto _ : state) event.Raise(1);
    benchmark::DoNotOptimize(subscribers.front().calls);
}
BENCHMARK(BM_RaiseKeyedEvent)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_InstantiateAndDestroyTemplate(benchmark::State& state)
{
    EngineHarness engine;
    const int objects = static_cast<int>(state.range(0));
    engine->RegisterTemplate("Bench", [objects](GameObject& root) {
        Transform* parent = &root.transform();
        for (int i = 1; i < objects; ++i) {
            GameObject& child = root.engine().CreateGameObject("Part", *parent);
            child.AddComponent<Host>();
            if (i % 5 == 0) parent = &child.transform();
        }
    });
    for (auto _ : state) {
        GameObject* copy = engine->Instantiate("Bench");
        engine->DestroyImmediate(*copy);
    }
}
BENCHMARK(BM_InstantiateAndDestroyTemplate)->Arg(50)->Unit(benchmark::kMicrosecond);

// Times loading "Built" over "Empty", the unload of the previous copy untimed.
static void TimeBuiltSceneLoads(benchmark::State& state, EngineHarness& engine)
{
    for (auto _ : state) {
        state.PauseTiming();
        engine->scenes().LoadScene("Empty");
        SettleAllocator();
        state.ResumeTiming();
        engine->scenes().LoadScene("Built");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Loading a scene built by hand, the previous copy unloaded untimed.
static void BM_BuildScene(benchmark::State& state)
{
    EngineHarness engine;
    const int objects = static_cast<int>(state.range(0));
    engine->scenes().RegisterScene("Empty", 0, [](Engine&) {});
    engine->scenes().RegisterScene("Built", 1, [objects](Engine& e) { BuildObjects(e, nullptr, objects); });
    TimeBuiltSceneLoads(state, engine);
}
BENCHMARK(BM_BuildScene)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Unloading that scene (loading an empty one in its place), the build untimed.
static void BM_UnloadScene(benchmark::State& state)
{
    EngineHarness engine;
    const int objects = static_cast<int>(state.range(0));
    engine->scenes().RegisterScene("Empty", 0, [](Engine&) {});
    engine->scenes().RegisterScene("Built", 1, [objects](Engine& e) { BuildObjects(e, nullptr, objects); });
    for (auto _ : state) {
        state.PauseTiming();
        engine->scenes().LoadScene("Built");
        state.ResumeTiming();
        engine->scenes().LoadScene("Empty");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Loading a scene whose builder instantiates templates of ten objects each, as a city or traffic scene does.
static void BM_BuildSceneOfTemplates(benchmark::State& state)
{
    EngineHarness engine;
    const int objects = static_cast<int>(state.range(0));
    engine->RegisterTemplate("Piece", [](GameObject& root) {
        root.AddComponent<Built>();
        BuildObjects(root.engine(), &root.transform(), kTemplateObjects - 1);
    });
    engine->scenes().RegisterScene("Empty", 0, [](Engine&) {});
    engine->scenes().RegisterScene("Built", 1, [objects](Engine& e) {
        for (int i = 0; i < objects / kTemplateObjects; ++i) e.Instantiate("Piece");
    });
    TimeBuiltSceneLoads(state, engine);
}
BENCHMARK(BM_BuildSceneOfTemplates)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Instantiating one template of that many objects, the copy destroyed untimed.
static void BM_InstantiateLargeTemplate(benchmark::State& state)
{
    EngineHarness engine;
    const int objects = static_cast<int>(state.range(0));
    engine->RegisterTemplate("Large", [objects](GameObject& root) {
        root.AddComponent<Built>();
        BuildObjects(root.engine(), &root.transform(), objects - 1);
    });
    for (auto _ : state) {
        GameObject* copy = engine->Instantiate("Large");
        state.PauseTiming();
        engine->DestroyImmediate(*copy);
        SettleAllocator();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InstantiateLargeTemplate)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The game's static managers reach the engine through the game host, as in the app.
static void BM_HeadlessGameFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        GameHarness engine;
        RegisterContent(engine.engine());
        engine->scenes().LoadScene(FirstSceneName());
        engine.frames(1);
    }
}
BENCHMARK(BM_HeadlessGameFirstFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
