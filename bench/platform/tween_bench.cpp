// Tween engine costs. Targets on one core: a frame stepping 10,000 playing float tweens under 1 ms; making,
// playing and killing 1,000 tweens (recycled records) under 0.5 ms; a frame stepping 1,000 sequences of three
// tweens under 0.5 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "EngineHarness.h"
#include "platform/tween.h"

// The tweens are made once, before the timed loop, and loop without end, so no timed frame finds
// fewer of them playing than the one before. One iteration is one engine frame, and the item count
// turns that into tweens stepped per second.
static void BM_StepFloatTweens(benchmark::State& state)
{
    EngineHarness engine;
    TweenEngine& tweens = AddTweenEngine(engine.engine());
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    // Both lambdas hold a reference to the vector's own element, so the vector gets its full size
    // first and must not grow while the tweens live: a reallocation would leave them reading and
    // writing freed memory.
    for (float& value : values) {
        tweens.To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 2.0f)
            .SetLoops(-1, LoopType::Yoyo)
            .Play();
    }
    // Two untimed frames go first, so work done only on a tween's first steps stays out of the
    // figures.
    engine.frames(2);
    for (auto _ : state) engine->Frame(EngineHarness::kFrameSeconds);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepFloatTweens)->Arg(10000);

// One iteration is a whole round: make and play the tweens, kill them all, then run a frame. The
// kill comes before any frame has run, so this measures turnover rather than stepping, and the
// closing frame counts towards the time.
static void BM_MakeAndKillTweens(benchmark::State& state)
{
    EngineHarness engine;
    TweenEngine& tweens = AddTweenEngine(engine.engine());
    float value = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            tweens.To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f).Play();
        }
        tweens.KillAll();
        engine->Frame(EngineHarness::kFrameSeconds);   // frees the slots for the next round
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MakeAndKillTweens)->Arg(1000);

static void BM_StepSequences(benchmark::State& state)
{
    EngineHarness engine;
    TweenEngine& tweens = AddTweenEngine(engine.engine());
    std::vector<Vector3> values(static_cast<std::size_t>(state.range(0)));
    for (Vector3& value : values) {
        auto getter = [&value] { return value; };
        auto setter = [&value](Vector3 v) { value = v; };
        Sequence sequence = tweens.CreateSequence();
        // The joined tween starts together with the first, and the last is appended behind them: 0
        // to 0.5 s, 0 to 0.25 s, then 0.5 to 1.0 s. One loop therefore lasts 1 s and ends back at
        // zero, where the values began.
        sequence.Append(tweens.To(getter, setter, Vector3(1.0f, 0.0f, 0.0f), 0.5f))
            .Join(tweens.To(getter, setter, Vector3(0.0f, 1.0f, 0.0f), 0.25f))
            .Append(tweens.To(getter, setter, Vector3::zero(), 0.5f))
            .SetLoops(-1)
            .Play();
    }
    engine.frames(2);
    for (auto _ : state) engine->Frame(EngineHarness::kFrameSeconds);
    benchmark::DoNotOptimize(values.data());
    // An item is a sequence, not a tween: 1,000 items per frame stand for 3,000 tweens.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepSequences)->Arg(1000);

BENCHMARK_MAIN();
