// The graphics-profile work of one frame. Target on one core: the sampler's frame (both rings, the history, an
// open query) with the profile manager's check of the sample, during a measurement and afterwards, under 30 us,
// and allocation-free: the "allocations" counter must read 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "GameHarness.h"
#include "content/PerformanceProfiles.h"
#include "world/quality/FPSMeasurement.h"
#include "world/quality/PerformanceManager.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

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

// The replacements pair malloc with free themselves; GCC cannot see that and warns at every inlined pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    if (counting) ++allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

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
