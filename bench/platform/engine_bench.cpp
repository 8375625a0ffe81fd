// Engine core costs. Targets on one core: a frame with 10,000 per-frame hooks under 0.2 ms; resuming 10,000
// waiting routines under 1 ms; raising an event with 1,000 keyed subscribers under 20 µs; instantiating and
// destroying a 50-object template under 50 µs; the headless game's first frame under 200 ms.
#include <benchmark/benchmark.h>

#include "EngineHarness.h"
#include "content/Content.h"

namespace {
class Ticker : public Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

class Host : public Component {};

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

static void BM_HeadlessGameFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        EngineHarness engine;
        RegisterContent(engine.engine());
        engine->scenes().LoadScene(FirstSceneName());
        engine.frames(1);
    }
}
BENCHMARK(BM_HeadlessGameFirstFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
