// The frame-time sampler's history and queries: what enters them, their statistics, and the pause while an ad
// is on screen.
#include <cmath>
#include <limits>

#include "AdsRig.h"
#include "QualityRig.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/ads.h"

// Feeds frames of known length to a sampler and checks the three places a frame time can go: the
// rings behind the OnFPSSample mean, the history read by GetLastSecondsFpsStats, and the named
// queries between StartSampling and StopSampling. A long hitch is kept out of the rings only,
// while an ad on screen is kept out of the history and the queries only. The later tests cover the
// statistics, the limit on the history's length and the ad facade that switches the pause.
TEST(FPSMeasurement, AHitchSkipsTheRingsButEntersTheHistoryAndTheQueries)
{
    QualityRig rig;
    auto& sampler = rig.game->Spawn<FPSMeasurement>();
    int samples = 0;
    FPSMeasurement::OnFPSSample.Add(EventKey::Explicit(&rig), [&samples](float) { ++samples; });
    sampler.StartSampling("drive");
    sampler.StartSampling("drive");   // the running query continues
    rig.game->frames(2, 0.05f);
    rig.game->frames(1, 0.25f);
    EXPECT_EQ(samples, 2);
    // The window is filled from the newest sample backwards until its time is covered. The 0.25 s
    // hitch covers 0.2 s alone, so the two 0.05 s frames before it stay out.
    const FPSMeasurement::FpsStats last = sampler.GetLastSecondsFpsStats(0.2f);
    EXPECT_EQ(last.sampleCount, 1u) << "the newest sample alone covers 0.2 s";
    EXPECT_FLOAT_EQ(last.max, 0.25f);
    FPSMeasurement::FpsStats stats;
    ASSERT_TRUE(sampler.StopSampling("drive", stats));
    EXPECT_EQ(stats.sampleCount, 3u);
    EXPECT_FLOAT_EQ(stats.sum, 0.35f);
    EXPECT_FLOAT_EQ(stats.max, 0.25f);
    // Stopping a query that is no longer running fails and also clears the caller's struct, so the
    // figures of the earlier stop do not linger in it.
    EXPECT_FALSE(sampler.StopSampling("drive", stats));
    EXPECT_EQ(stats.sampleCount, 0u);
    EXPECT_EQ(stats.sum, 0.0f);
    // The event is static and its handler holds a reference to a local, so it has to come off
    // before the test returns.
    FPSMeasurement::OnFPSSample.Remove(EventKey::Explicit(&rig));
}

// Over no sample the variance is 0 and over one it is not a number, from an explicit branch rather than a
// division by zero or a wrapped unsigned count.
TEST(FPSMeasurement, StatisticsOverNoneOneAndSeveralSamples)
{
    QualityRig rig;
    auto& sampler = rig.game->Spawn<FPSMeasurement>();
    const FPSMeasurement::FpsStats none = sampler.GetLastSecondsFpsStats(0.0f);
    EXPECT_EQ(none.sampleCount, 0u);
    EXPECT_EQ(none.mean, 0.0f);
    EXPECT_EQ(none.variance, 0.0f);
    // The maximum starts from the lowest float and keeps that value over no sample, so check
    // sampleCount before using max.
    EXPECT_EQ(none.max, std::numeric_limits<float>::lowest());
    EXPECT_EQ(sampler.GetLastSecondsFpsMean(0.0f), 0.0f);

    rig.game->frames(1, 0.01f);
    rig.game->frames(1, 0.03f);
    const FPSMeasurement::FpsStats one = sampler.GetLastSecondsFpsStats(0.02f);
    EXPECT_EQ(one.sampleCount, 1u);
    EXPECT_TRUE(std::isnan(one.variance));
    const FPSMeasurement::FpsStats two = sampler.GetLastSecondsFpsStats(1.0f);
    EXPECT_EQ(two.sampleCount, 2u);
    EXPECT_NEAR(two.mean, 0.02f, 1e-7f);
    // The divisor is the count minus one: deviations of 0.01 either side of the mean give squares
    // adding up to 0.0002, divided by 1. In the same way 0.5 over three samples gives 0.25 below.
    EXPECT_NEAR(two.variance, 0.0002f, 1e-8f);
    EXPECT_NEAR(two.stdDeviation, std::sqrt(0.0002f), 1e-6f);
    EXPECT_NEAR(sampler.GetLastSecondsFpsMean(1.0f), 0.02f, 1e-7f);

    EXPECT_EQ(FPSMeasurement::Variance(0.5f, 0), 0.0f);
    EXPECT_TRUE(std::isnan(FPSMeasurement::Variance(0.0f, 1)));
    EXPECT_FLOAT_EQ(FPSMeasurement::Variance(0.5f, 3), 0.25f);
}

TEST(FPSMeasurement, WhileAnAdShowsTheHistoryPausesAndTheRingsGoOn)
{
    QualityRig rig;
    auto& sampler = rig.game->Spawn<FPSMeasurement>();
    int samples = 0;
    FPSMeasurement::OnFPSSample.Add(EventKey::Explicit(&rig), [&samples](float) { ++samples; });
    rig.game->frames(2, 0.02f);
    sampler.StartSampling("ad");
    sampler.SetSkipAdFrames();
    rig.game->frames(5, 0.1f);
    sampler.UnsetSkipAdFrames();
    rig.game->frames(1, 0.02f);
    // All 2 + 5 + 1 frames raise the event. The history gets 2 + 1 = 3 of them, and the query,
    // started just before the pause, only the last one.
    EXPECT_EQ(samples, 8);
    EXPECT_EQ(sampler.GetLastSecondsFpsStats(10.0f).sampleCount, 3u);
    FPSMeasurement::FpsStats stats;
    ASSERT_TRUE(sampler.StopSampling("ad", stats));
    EXPECT_EQ(stats.sampleCount, 1u);
    FPSMeasurement::OnFPSSample.Remove(EventKey::Explicit(&rig));
}

TEST(FPSMeasurement, TheHistoryKeepsTheNewest3600FrameTimes)
{
    QualityRig rig;
    auto& sampler = rig.game->Spawn<FPSMeasurement>();
    rig.game->frames(10, 0.05f);
    rig.game->frames(FPSMeasurement::MAX_FPS_SAMPLE_COUNT, 0.01f);
    // The 3600 newest frames last 36 s together, so a window of 1000 s takes in the whole history,
    // and its count is the capacity.
    const FPSMeasurement::FpsStats all = sampler.GetLastSecondsFpsStats(1000.0f);
    EXPECT_EQ(all.sampleCount, static_cast<std::uint32_t>(FPSMeasurement::MAX_FPS_SAMPLE_COUNT));
    EXPECT_FLOAT_EQ(all.max, 0.01f) << "the oldest frames were overwritten";
}

// The history pauses from the moment an interstitial or rewarded ad opens until it closes.
TEST(FPSMeasurement, TheAdsFacadesFullScreenAdsPauseTheHistory)
{
    GameHarness harness;
    // The network reads its time from this variable, so an ad stays open until the test moves it
    // on. Adding 3 s passes the 2 s show time, and the frames after that let the closing arrive.
    double now = 0.0;
    const auto network = MakeLocalAdsNetwork(harness->mainThread(), harness->log(),
                                             {.showSeconds = 2.0, .realSeconds = [&now] { return now; }});
    GameHostScope host{GameHostParts{.engine = &harness.engine(), .ads = network.get()}};
    auto& sampler = harness.Spawn<FPSMeasurement>();
    harness.frames(2);
    auto& ads = AdsRig::Start(harness);
    harness.frames(2);
    for (const auto& [format, unitName] : {std::pair{AdFormat::Interstitial, "Countdown"}, {AdFormat::Rewarded, "Common"}}) {
        AdsRig::Fill(harness, *network, ads,
                     format == AdFormat::Interstitial ? AdOrchestrator::AdType::interstitial : AdOrchestrator::AdType::rewarded,
                     format == AdFormat::Interstitial ? 2 : 0);
        if (format == AdFormat::Interstitial) {
            ads.ShowInterstitial(InterstitialController::InterstitialAdUnit::Countdown,
                                 Network_Analytic_Placement::i_challenge_start, [] {});
        } else {
            ads.ShowRewarded(VRController::RewardedAdUnit::Common, Network_Analytic_Placement::i_challenge_start,
                             [](const AdReward&) {}, [] {});
        }
        harness.frames(2);
        EXPECT_TRUE(sampler.skipAdFrames) << unitName;
        now += 3.0;
        harness.frames(2);
        EXPECT_FALSE(sampler.skipAdFrames) << unitName;
    }
}
