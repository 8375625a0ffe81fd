// The graphics-profile work of one frame. Target on one core: the sampler's frame (both rings, the history, an
// open query) with the profile manager's check of the sample, during a measurement and afterwards, under 30 us,
// and allocation-free: the "allocations" counter must read 0.
#include <benchmark/benchmark.h>

#include <atomic>

#include "GameHarness.h"
#include "content/setup/PerformanceProfiles.h"
#include "world/quality/FPSMeasurement.h"
#include "world/quality/PerformanceManager.h"
#include "AllocationCounter.h"

namespace {
using AllocationCounter::counting;
using AllocationCounter::allocations;

// The sampler's frame hooks, called directly so that only its own work is timed.
class TimedSampler : public FPSMeasurement {
public:
    void Frame()
    {
        Update();
        LateUpdate();
    }
};
}  // namespace

static void BM_SamplerAndProfileChecks(benchmark::State& state)
{
    const bool measuring = state.range(0) != 0;
    GameHarness harness;
    auto& sampler = harness.engine().CreateGameObject("FPSMeasurement").AddComponent<TimedSampler>();
    auto& manager = harness.engine().CreateGameObject("PerformanceManager").AddComponent<PerformanceManager>();
    manager.performanceTable = MakePerformanceTable();
    manager.ResetProfiles();
    if (measuring) manager.StartMeasurement();
    sampler.StartSampling("bench");
    // 40 fps: neither low nor high, so the profile stays and the checks take their common road.
    harness.frames(120, 1.0f / 40.0f);
    allocations = 0;
    counting = true;
    for (auto _ : state) {
        sampler.Frame();
        benchmark::DoNotOptimize(manager.last_average);
    }
    counting = false;
    state.counters["allocations"] = static_cast<double>(allocations.load());
    PerformanceManager::OnPerformanceProfileChanged.Clear();
}
BENCHMARK(BM_SamplerAndProfileChecks)->Arg(1)->Arg(0)->ArgName("measuring");

BENCHMARK_MAIN();
