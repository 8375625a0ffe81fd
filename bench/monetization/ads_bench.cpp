// Ads machinery costs, one core. Targets: a frame of the idle machinery (the facade's rules, the three
// controllers' ticks and the load queue, nothing to load or show) under 1 us and allocation-free (reported as
// allocs_per_frame, and an error when it is not 0); a close dispatched to 50 listeners of one unit under 20 us.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AdsRig.h"
#include "AllocationCounter.h"
#include "GameHarness.h"
#include "frame/GameHost.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/ads.h"

namespace {
// A started facade whose units hold their ads, so an idle frame has nothing to load.
struct AdsScene {
    AdsScene()
    {
        network = MakeLocalAdsNetwork(harness->mainThread(), harness->log());
        GameHostParts parts = GameHost::parts();
        parts.ads = network.get();
        host = std::make_unique<GameHostScope>(parts);
        ads = &AdsRig::Start(harness);
        AdsRig::Fill(harness, *network, *ads, AdOrchestrator::AdType::interstitial, 1);
        AdsRig::Fill(harness, *network, *ads, AdOrchestrator::AdType::rewarded, 0);
        harness.seconds(5.0);
    }

    GameHarness harness;
    std::unique_ptr<LocalAdsNetwork> network;
    std::unique_ptr<GameHostScope> host;
    Refactor::TorvaneAds* ads = nullptr;
};

// A listener of the unit's close.
struct AdsBenchListener {
    int closes = 0;
    void OnClosed() { ++closes; }
};
}  // namespace

static void BM_IdleAdsFrame(benchmark::State& state)
{
    AdsScene scene;
    ManagerAds& owner = scene.ads->Manager();
    Refactor::AdRules& rules = *scene.ads->Rules();
    constexpr float kFrame = 1.0f / 60.0f;
    owner.Update(kFrame, kFrame);
    rules.Update(kFrame);
    AllocationCounter::allocations = 0;
    AllocationCounter::counting = true;
    long frames = 0;
    for (auto _ : state) {
        owner.Update(kFrame, kFrame);
        rules.Update(kFrame);
        ++frames;
    }
    AllocationCounter::counting = false;
    const double perFrame = static_cast<double>(AllocationCounter::allocations.load()) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = perFrame;
    if (perFrame > 0.0) state.SkipWithError("an idle ads frame allocates");
}
BENCHMARK(BM_IdleAdsFrame);

static void BM_CloseToFiftyListeners(benchmark::State& state)
{
    AdsScene scene;
    std::vector<AdsBenchListener> listeners(50);
    const auto unit = InterstitialController::InterstitialAdUnit::Common;
    for (AdsBenchListener& listener : listeners) {
        scene.ads->SetSpecificListener_OnAdClosed(AdOrchestrator::AdType::interstitial, unit, &listener,
                                                  &AdsBenchListener::OnClosed, true);
    }
    AdControllerEvents& events = scene.ads->Manager().Interstitials().Specific(static_cast<int>(unit));
    for (auto _ : state) events.closed.Raise();
    state.counters["listeners"] = static_cast<double>(listeners.size());
    state.counters["closes_heard"] = static_cast<double>(listeners.front().closes);
}
BENCHMARK(BM_CloseToFiftyListeners);
BENCHMARK_MAIN();
