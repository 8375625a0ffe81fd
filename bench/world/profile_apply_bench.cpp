// Applying a graphics profile's modules to the engine (screen, anti-aliasing, textures, shadows, geometry, fog,
// shaders, post-processing) as a profile change does. Target on one core: under 100 us per profile.
#include <benchmark/benchmark.h>

#include "GameHarness.h"
#include "content/setup/PerformanceProfiles.h"
#include "platform/rendering.h"
#include "world/quality/PerformanceTable.h"
#include "world/quality/Profile.h"

static void BM_ApplyProfileModules(benchmark::State& state)
{
    ResetRunWideState();
    GameHarness harness;
    RenderWorld::Install(harness.engine(), MakeNullRenderBackend());
    const auto table = MakePerformanceTable();
    const auto profile = table->profiles.at(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        table->ApplyProfile(profile.get());
        benchmark::ClobberMemory();
    }
    ResetRunWideState();
}
BENCHMARK(BM_ApplyProfileModules)->DenseRange(0, 3)->ArgName("profile")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
