// Analytics hub costs, one core. Targets: FireGenericEvent under 1 us; one drained event (the user-property
// refresh, both sends and both file lines) under 30 us, measured as the six frames of a drain pass minus six
// idle frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "EngineHarness.h"
#include "frame/GameHost.h"
#include "frame/RemoteConfig.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "platform/log.h"

namespace {
using Type = ManagerAnalytics::EventType;

void BM_FireGenericEvent(benchmark::State& state)
{
    // The event queue is static, so leftovers of an earlier run would otherwise be counted in the
    // size check below.
    ResetRunWideState();
    const ManagerAnalytics::EventParameters parameters{{"placement", "main_menu"}, {"value", 3}};
    for (auto _ : state) {
        ManagerAnalytics::FireGenericEvent(Type::garage_access, parameters);
        // No hub exists in this benchmark to drain the queue, so it is emptied at 100,000 events
        // to bound its memory. The clearing is kept out of the timing; the size check is not.
        if (ManagerAnalytics::queuedEvents.size() >= 100000) {
            state.PauseTiming();
            ManagerAnalytics::queuedEvents.clear();
            state.ResumeTiming();
        }
    }
    ManagerAnalytics::queuedEvents.clear();
}
BENCHMARK(BM_FireGenericEvent);

void BM_OneDrainedEvent(benchmark::State& state)
{
    EngineHarness harness;
    harness->log().SetHandler(nullptr);
    const LocalAnalyticsSettings settings{.dataDir = harness.dataDir(), .clock = {}, .keys = {}, .productSink = {},
                                          .appSink = {}};
    const auto product = MakeLocalProductAnalytics(settings, harness->log());
    const auto app = MakeLocalAppAnalytics(settings, harness->log());
    // The host receives plain pointers from app and product. Both are declared before it, so they
    // are destroyed after it.
    GameHostScope host(GameHostParts{.engine = &harness.engine(), .analytics = {.app = app.get(), .product = product.get()}});
    RemoteConfig& config = harness.Spawn<RemoteConfig>();
    // The configuration is filled from local defaults and marked as read before the hub is spawned
    // and initialised.
    config.inGameData = config.ReadLocalDefaults();
    config.inGameData->remoteParams.amplitude_countries = {"any_country"};
    config.isRemoteConfigReaded = true;
    ManagerAnalytics& hub = harness.Spawn<ManagerAnalytics>();
    hub.Initialize(nullptr);
    harness.frames(60);   // start_app and the hub's own first events are out
    const ManagerAnalytics::EventParameters parameters{{"placement", "main_menu"}, {"value", 3}};
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto idleStart = Clock::now();
        // The baseline: the same six frames with nothing queued. If they take 40 µs and the six
        // drain frames 65 µs, 25 µs is reported for the event.
        harness.frames(6);
        const auto idle = Clock::now() - idleStart;
        // Fired between the two measured spans, so the cost of queuing is in neither.
        ManagerAnalytics::FireGenericEvent(Type::start_game, parameters);
        const auto drainStart = Clock::now();
        harness.frames(6);
        const auto drain = Clock::now() - drainStart;
        // The time is passed in seconds and counts only because the benchmark is registered with
        // UseManualTime.
        state.SetIterationTime(std::chrono::duration<double>(drain - idle).count());
    }
    // An event still queued means six frames did not finish a drain, so the measured difference
    // would not cover the whole cost.
    if (!ManagerAnalytics::queuedEvents.empty()) state.SkipWithError("the drain fell behind");
}
BENCHMARK(BM_OneDrainedEvent)->UseManualTime()->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
