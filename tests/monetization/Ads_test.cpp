// The local ads network answers between frames, never inside the call, and fills only what a setting or a
// test loads; the ads facade takes its not-loaded road at once without an ad, shows a loaded one and hands its
// events to the listeners of its type and of its unit only; the ad countdowns last at least what they are given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "monetization/ads/AdContinuation.h"
#include "monetization/ads/TorvaneAds.h"
#include "frame/RemoteConfig.h"
#include "platform/ads.h"
#include "platform/main_thread.h"

using Refactor::TorvaneAds;
using Unit = InterstitialController::InterstitialAdUnit;

TEST(LocalAdsNetwork, AnswersOnTheNextDrainFillsNothingByDefaultAndUsesAShownAdUp)
{
    EngineHarness engine;
    MainThreadQueue queue;
    double now = 0.0;
    const auto network = MakeLocalAdsNetwork(queue, engine->log(), {.showSeconds = 2.0, .realSeconds = [&now] { return now; }});
    std::vector<std::string> journal;
    network->Load(AdFormat::Interstitial, "Common", {}, [&journal](const AdError* error) {
        journal.push_back(error ? "no fill" : "filled");
    });
    EXPECT_TRUE(journal.empty()) << "never inside the call";
    queue.Drain();
    EXPECT_EQ(journal, std::vector<std::string>{"no fill"});
    EXPECT_FALSE(network->IsLoaded(AdFormat::Interstitial, "Common"));

    network->Preload(AdFormat::Rewarded, "Common");
    AdShowCallbacks callbacks;
    callbacks.opened = [&journal] { journal.push_back("opened"); };
    callbacks.rewarded = [&journal](const AdReward&) { journal.push_back("reward"); };
    callbacks.closed = [&journal] { journal.push_back("closed"); };
    network->Show(AdFormat::Rewarded, "Common", callbacks);
    EXPECT_FALSE(network->IsLoaded(AdFormat::Rewarded, "Common"));
    queue.Drain();
    now = 1.9;
    queue.Drain();
    EXPECT_EQ(journal, (std::vector<std::string>{"no fill", "opened"})) << "open for its show time";
    now = 2.0;
    queue.Drain();
    EXPECT_EQ(journal, (std::vector<std::string>{"no fill", "opened", "reward", "closed"}));

    callbacks.failedToShow = [&journal](const AdError&) { journal.push_back("failed"); };
    network->Show(AdFormat::Rewarded, "Common", callbacks);
    queue.Drain();
    EXPECT_EQ(journal.back(), "failed") << "the ad was used up";
}

namespace {
struct Listener : Component {
    std::vector<std::string> heard;
    void Opened() { heard.push_back("opened"); }
    void ClosedCommon() { heard.push_back("closed Common"); }
    void ClosedCountdown() { heard.push_back("closed Countdown"); }
    void Failed(const AdError&) { heard.push_back("failed"); }
};

struct Facade : ::testing::Test {
    GameHarness harness;
    std::unique_ptr<LocalAdsNetwork> network = MakeLocalAdsNetwork(harness->mainThread(), harness->log());
    GameHostScope host{GameHostParts{.engine = &harness.engine(), .ads = network.get()}};
    TorvaneAds& ads = harness.Spawn<TorvaneAds>();
    Listener& listener = harness.Spawn<Listener>();

    void SetUp() override
    {
        harness.frames(1);
        using Type = AdOrchestrator::AdType;
        ads.SetListener_OnAdOpened(Type::interstitial, &listener, &Listener::Opened);
        ads.SetSpecificListener_OnAdClosed(Type::interstitial, Unit::Common, &listener, &Listener::ClosedCommon, false);
        ads.SetSpecificListener_OnAdClosed(Type::interstitial, Unit::Countdown, &listener, &Listener::ClosedCountdown, false);
        ads.SetSpecificListener_OnAdFailedToShow(Type::interstitial, Unit::Common, &listener, &Listener::Failed, false);
    }
    int notLoaded = 0;
    void Ask(Unit unit) { ads.ShowInterstitial(unit, Network_Analytic_Placement::i_challenge_start, [this] { ++notLoaded; }); }
};
}  // namespace

TEST_F(Facade, WithoutALoadedAdOrWithAdsRemovedTheNotLoadedRoadRunsAtOnce)
{
    Ask(Unit::Common);
    EXPECT_EQ(notLoaded, 1);
    EXPECT_EQ(ads.lastPlacement(), Network_Analytic_Placement::i_challenge_start);
    network->Preload(AdFormat::Interstitial, "Common");
    ads.SetAdsRemoved(true);
    Ask(Unit::Common);
    EXPECT_EQ(notLoaded, 2);
    harness.frames(2);
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(Facade, ALoadedAdShowsAndItsEventsReachTheListenersOfItsTypeAndUnitOnly)
{
    network->Preload(AdFormat::Interstitial, "Common");
    ASSERT_TRUE(ads.IsLoaded(Unit::Common));
    Ask(Unit::Common);
    EXPECT_EQ(notLoaded, 0);
    harness.frames(2);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"opened", "closed Common"}));

    ads.RemoveSpecificListener_OnAdClosed(AdOrchestrator::AdType::interstitial, Unit::Common, &listener,
                                          &Listener::ClosedCommon, false);
    network->Preload(AdFormat::Interstitial, "Common");
    Ask(Unit::Common);
    harness.frames(2);
    EXPECT_EQ(listener.heard.back(), "opened") << "a removed listener hears no more closings";
}

TEST_F(Facade, CountdownsLastAtLeastWhatTheyAreGivenFromNow)
{
    using Id = AdRules::CountdownId;
    EXPECT_TRUE(ads.IsCountdownOver(Id::ActionPhaseCountdown));
    ads.AddSecondsToTimer(Id::ActionPhaseCountdown, 15.0f);
    EXPECT_FALSE(ads.IsCountdownOver(Id::ActionPhaseCountdown));
    harness.seconds(10.0);
    ads.AddSecondsToTimer(Id::ActionPhaseCountdown, 2.0f);   // shorter than what is left: unchanged
    EXPECT_NEAR(ads.CountdownSecondsLeft(Id::ActionPhaseCountdown), 5.0f, 0.05f);
    ads.AddSecondsToTimer(Id::ActionPhaseCountdown, 8.0f);
    EXPECT_NEAR(ads.CountdownSecondsLeft(Id::ActionPhaseCountdown), 8.0f, 0.05f);
    harness.seconds(9.0);
    EXPECT_TRUE(ads.IsCountdownOver(Id::ActionPhaseCountdown));
    ads.AddSecondsToTimer(Id::ActionPhaseCountdown, 5.0f);   // expired: starts again with the time given
    EXPECT_NEAR(ads.CountdownSecondsLeft(Id::ActionPhaseCountdown), 5.0f, 0.05f);
    EXPECT_TRUE(ads.IsCountdownOver(Id::Interstitials)) << "the other countdown is untouched";
}

// A step that waits for an interstitial goes on once, whether the ad is not loaded or closes, and a later ad's
// close no longer reaches it.
TEST_F(Facade, AStepWaitingForAnInterstitialGoesOnOnceWhateverTheAdDoes)
{
    int continued = 0;
    AdContinuation step;
    step.Show(Network_Analytic_Placement::i_garage, [&continued] { ++continued; });
    EXPECT_EQ(continued, 1) << "no ad loaded: at once";

    network->Preload(AdFormat::Interstitial, "Common");
    step.Show(Network_Analytic_Placement::i_in_game_start, [&continued] { ++continued; });
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(step.waiting());
    harness.frames(2);
    EXPECT_EQ(continued, 2) << "after the ad closed";

    network->Preload(AdFormat::Interstitial, "Common");
    Ask(Unit::Common);
    harness.frames(2);
    EXPECT_EQ(continued, 2) << "the step stopped listening when it went on";
}

// A unit whose shown ad fails reaches the failed-to-show listeners of its unit, never the closed ones, and is asked
// for its next ad.
TEST(FacadeOverSettings, AnAdThatFailsToShowReachesOnlyTheFailedListenersOfItsUnit)
{
    GameHarness harness;
    LocalAdsSettings settings;
    settings.units["Common"] = {.fillRate = 1.0, .loadLatencySeconds = 0.0, .showSeconds = 1.0, .failure = "show"};
    settings.realSeconds = [&harness] { return harness->time().realtimeSinceStartup(); };
    const auto network = MakeLocalAdsNetwork(harness->mainThread(), harness->log(), settings);
    GameHostScope host{GameHostParts{.engine = &harness.engine(), .ads = network.get()}};
    TorvaneAds& ads = harness.Spawn<TorvaneAds>();
    Listener& listener = harness.Spawn<Listener>();
    harness.frames(2);
    using Type = AdOrchestrator::AdType;
    ads.SetSpecificListener_OnAdClosed(Type::interstitial, Unit::Common, &listener, &Listener::ClosedCommon, false);
    ads.SetSpecificListener_OnAdFailedToShow(Type::interstitial, Unit::Common, &listener, &Listener::Failed, false);
    ASSERT_TRUE(ads.IsLoaded(Unit::Common));
    int notLoaded = 0;
    ads.ShowInterstitial(Unit::Common, Network_Analytic_Placement::i_garage, [&] { ++notLoaded; });
    harness.seconds(2.0);
    EXPECT_EQ(notLoaded, 0);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"failed"});
    EXPECT_EQ(ads.lastInterstitialPlacement, Network_Analytic_Placement::i_garage);
    EXPECT_TRUE(ads.IsLoaded(Unit::Common)) << "the failed unit was loaded again";
}

TEST_F(Facade, TheBannerShowsOnceLoadedHidesOnRequestAndStaysAwayWhileAdsAreRemoved)
{
    ads.LoadBanner(BannerController::BannerAdUnit::Common);
    ads.ShowCurrentBanner();
    EXPECT_FALSE(ads.isBannerShown()) << "nothing loaded yet";
    network->Preload(AdFormat::Banner, "Common");
    ads.ShowCurrentBanner();
    EXPECT_TRUE(ads.isBannerShown());
    ads.ToggleAdsActionPhase(false);
    EXPECT_FALSE(ads.isBannerShown());
    ads.ToggleAdsActionPhase(true);
    EXPECT_TRUE(ads.isBannerShown());
    ads.HideBanner();
    ads.SetAdsRemoved(true);
    ads.ShowCurrentBanner();
    EXPECT_FALSE(ads.isBannerShown());
}

TEST_F(Facade, TheInGameCountdownStandsStillWhileTheDrivingScenePausesIt)
{
    using Id = AdRules::CountdownId;
    ads.AddSecondsToTimer(Id::ActionPhaseCountdown, 10.0f);
    ads.AddSecondsToTimer(Id::Interstitials, 10.0f);
    harness.seconds(2.0);
    ads.ToggleAdsActionPhase(false);
    harness.seconds(5.0);
    EXPECT_NEAR(ads.CountdownSecondsLeft(Id::ActionPhaseCountdown), 8.0f, 0.05f);
    EXPECT_NEAR(ads.CountdownSecondsLeft(Id::Interstitials), 3.0f, 0.05f);
    ads.ToggleAdsActionPhase(true);
    harness.seconds(3.0);
    EXPECT_NEAR(ads.CountdownSecondsLeft(Id::ActionPhaseCountdown), 5.0f, 0.05f);
}

// A cinematic that ends after the in-game countdown ran out starts it again from its full length; one that
// began while the countdown ran resumes it with the time it had left.
TEST_F(Facade, ACinematicEndRestartsAnInGameCountdownThatHadRunOut)
{
    using Id = AdRules::CountdownId;
    RemoteConfig& config = harness.Spawn<RemoteConfig>();
    config.inGameData = std::make_shared<RemoteData>();
    config.inGameData->abtest_ads_control.ads_control.ad_frequency_control
        .i_minimum_elapsed_time_between_countdown_interstitials = 90;
    ads.AddSecondsToTimer(Id::ActionPhaseCountdown, 2.0f);
    harness.seconds(3.0);
    ASSERT_TRUE(ads.IsCountdownOver(Id::ActionPhaseCountdown));
    ads.ToggleAdsActionPhase(false);
    harness.seconds(10.0);
    ads.ToggleAdsActionPhase(true);
    EXPECT_FALSE(ads.IsCountdownOver(Id::ActionPhaseCountdown));
    EXPECT_NEAR(ads.CountdownSecondsLeft(Id::ActionPhaseCountdown), 90.0f, 0.05f);

    ads.ToggleAdsActionPhase(false);
    harness.seconds(30.0);
    ads.ToggleAdsActionPhase(true);
    EXPECT_NEAR(ads.CountdownSecondsLeft(Id::ActionPhaseCountdown), 90.0f, 0.05f) << "resumed, not restarted";
}
