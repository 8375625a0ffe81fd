// Building each challenge scene headless, with physics, as entering a challenge loads it additively over the
// drive (no loading overlay): the manager, the travelling timeline and the course. Target: under 50 ms each.
#include <benchmark/benchmark.h>

#include "EngineHarness.h"
#include "content/challenges/ChallengeScenes.h"
#include "content/props/PropLibrary.h"
#include "frame/Scenes.h"
#include "platform/physics.h"

namespace {
void BM_BuildChallengeScene(benchmark::State& state)
{
    const auto scene = static_cast<Scenes>(state.range(0));
    EngineHarness engine;
    AddPhysics(engine.engine());
    PropLibrary::RegisterTemplates(engine.engine());
    engine->scenes().RegisterScene("Empty", 0, [](Engine&) {});
    RegisterChallengeScenes(engine.engine());
    state.SetLabel(SceneName(scene));
    for (auto _ : state) {
        state.PauseTiming();
        engine->scenes().LoadScene("Empty");
        state.ResumeTiming();
        engine->scenes().LoadScene(SceneName(scene), LoadSceneMode::Additive);
    }
}
BENCHMARK(BM_BuildChallengeScene)
    ->DenseRange(static_cast<int>(Scenes::LA_05_Challenge_TRIAL_01), static_cast<int>(Scenes::LA_05_Challenge_RADAR_04))
    ->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
