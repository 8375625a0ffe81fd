// The local ads network answers between frames, never inside the call, and fills only what a setting or a
// test loads; the ads facade takes its not-loaded road at once without an ad or where the rules refuse, shows a
// loaded one and hands its events to the listeners of its type and of its unit only; the rules space
// interstitials by their countdowns, count the pause and garage requests and serve Common by First at first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsRig.h"
#include "GameHarness.h"
#include "monetization/ads/AdContinuation.h"
#include "monetization/ads/TorvaneAds.h"
#include "frame/ManagerScenes.h"
#include "frame/RemoteConfig.h"
#include "platform/ads.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "platform/main_thread.h"
#include "platform/rendering.h"
#include "platform/screen.h"

using Refactor::TorvaneAds;
using Unit = InterstitialController::InterstitialAdUnit;

TEST(LocalAdsNetwork, AnswersOnTheNextDrainFillsNothingByDefaultAndUsesAShownAdUp)
{
    // The engine only supplies the log here. The queue is drained by hand, so the test decides
    // when the network's answers may arrive.
    EngineHarness engine;
    MainThreadQueue queue;
    // The network reads its clock through a lambda that holds this variable by reference, so
    // assigning to it moves the show time forward without waiting. It is declared before the
    // network so that it outlives it.
    double now = 0.0;
    const auto network = MakeLocalAdsNetwork(queue, engine->log(), {.showSeconds = 2.0, .realSeconds = [&now] { return now; }});
    std::vector<std::string> journal;
    // One callback serves both outcomes of a load: a null error pointer means the ad was filled,
    // anything else that it was not.
    network->Load(AdFormat::Interstitial, "Common", {}, [&journal](const AdError* error) {
        journal.push_back(error ? "no fill" : "filled");
    });
    EXPECT_TRUE(journal.empty()) << "never inside the call";
    queue.Drain();
    EXPECT_EQ(journal, std::vector<std::string>{"no fill"});
    EXPECT_FALSE(network->IsLoaded(AdFormat::Interstitial, "Common"));

    // Preload puts an ad in place without a load request, which gives the show below something to
    // use although a load fills nothing here.
    network->Preload(AdFormat::Rewarded, "Common");
    AdShowCallbacks callbacks;
    callbacks.opened = [&journal] { journal.push_back("opened"); };
    callbacks.rewarded = [&journal](const AdReward&) { journal.push_back("reward"); };
    callbacks.closed = [&journal] { journal.push_back("closed"); };
    network->Show(AdFormat::Rewarded, "Common", callbacks);
    // Checked before the drain: the ad counts as used from the call to Show, not from its opening
    // or closing.
    EXPECT_FALSE(network->IsLoaded(AdFormat::Rewarded, "Common"));
    queue.Drain();
    // The show began at 0 and lasts 2.0 s, so at 1.9 the drain may deliver nothing beyond the
    // opening; at 2.0 it delivers the reward and then the close, in that order.
    now = 1.9;
    queue.Drain();
    EXPECT_EQ(journal, (std::vector<std::string>{"no fill", "opened"})) << "open for its show time";
    now = 2.0;
    queue.Drain();
    EXPECT_EQ(journal, (std::vector<std::string>{"no fill", "opened", "reward", "closed"}));

    // The same callbacks are used again with a failure handler added. With no ad left, Show
    // answers through that handler on the next drain, and neither opens nor rewards.
    callbacks.failedToShow = [&journal](const AdError&) { journal.push_back("failed"); };
    network->Show(AdFormat::Rewarded, "Common", callbacks);
    queue.Drain();
    EXPECT_EQ(journal.back(), "failed") << "the ad was used up";
}

namespace {
// Writes down each event under its own name in order of arrival, so one comparison of the list
// checks order, number and unit. An event sent to the wrong unit shows up as a different string.
struct Listener : Component {
    std::vector<std::string> heard;
    void Opened() { heard.push_back("opened"); }
    void ClosedFirst() { heard.push_back("closed First"); }
    void ClosedCommon() { heard.push_back("closed Common"); }
    void ClosedCountdown() { heard.push_back("closed Countdown"); }
    void Failed(const AdError&) { heard.push_back("failed"); }
};

using Type = AdOrchestrator::AdType;
using Id = AdRules::CountdownId;
using P = Network_Analytic_Placement;

// Member order matters: the network uses the harness's main thread and log, and the host parts
// hold a plain pointer to the network. Destruction runs in reverse, so the host scope goes before
// the network and the network before the harness.
struct Facade : ::testing::Test {
    GameHarness harness;
    std::unique_ptr<LocalAdsNetwork> network = MakeLocalAdsNetwork(
        harness->mainThread(), harness->log(),
        {.showSeconds = 1.0, .realSeconds = [this] { return harness->time().realtimeSinceStartup(); }});
    // The network is handed to the host here, before any test calls Start, so the facade finds it
    // when it starts.
    GameHostScope host{GameHostParts{.engine = &harness.engine(), .ads = network.get()}};
    Listener& listener = harness.Spawn<Listener>();
    // Null until Start has run; Fill and Ask dereference it, so Start must be the first call in a
    // test.
    TorvaneAds* facade = nullptr;

    // Starts the facade, runs one frame and only then registers the listeners. The opened listener
    // is for the whole interstitial type and hears every unit, while closings are registered per
    // unit and failures for Common alone. That is why tests expect a plain "opened" followed by a
    // closing that names its unit.
    TorvaneAds& Start(AdsRigOptions options = AdsRigOptions())
    {
        facade = &AdsRig::Start(harness, options);
        harness.frames(1);
        facade->SetListener_OnAdOpened(Type::interstitial, &listener, &Listener::Opened);
        facade->SetSpecificListener_OnAdClosed(Type::interstitial, Unit::First, &listener, &Listener::ClosedFirst, true);
        facade->SetSpecificListener_OnAdClosed(Type::interstitial, Unit::Common, &listener, &Listener::ClosedCommon, true);
        facade->SetSpecificListener_OnAdClosed(Type::interstitial, Unit::Countdown, &listener, &Listener::ClosedCountdown, true);
        facade->SetSpecificListener_OnAdFailedToShow(Type::interstitial, Unit::Common, &listener, &Listener::Failed, true);
        return *facade;
    }
    void Fill(Unit unit) { AdsRig::Fill(harness, *network, *facade, Type::interstitial, static_cast<int>(unit)); }
    // A running total over the whole test, never reset, so expectations after several requests
    // compare with the sum so far.
    int notLoaded = 0;
    // Sends a request and counts how often its not-loaded callback runs, which is also how a
    // refusal by the rules becomes visible.
    void Ask(Unit unit, P placement = P::i_challenge_start)
    {
        facade->ShowInterstitial(unit, placement, [this] { ++notLoaded; });
    }
    // Shows a loaded Common at a placement the rules allow and lets it close.
    void ShowAndClose()
    {
        Fill(Unit::Common);
        Ask(Unit::Common, P::i_garage);
        // Longer than the 1.0 s show time of the fixture's network, so the close has arrived when
        // this returns.
        harness.seconds(1.5);
    }
};
}  // namespace

TEST_F(Facade, WithoutALoadedAdOrWithAdsRemovedTheNotLoadedRoadRunsAtOnce)
{
    TorvaneAds& ads = Start();
    int notLoadedEvents = 0;
    // The event is static and its handler captures a local by reference, so it has to be cleared
    // before the test returns. The counter's address serves as the handler's key.
    TorvaneAds::onInterstitialShow_NotLoaded.Add(EventKey::Explicit(&notLoadedEvents),
                                                 [&notLoadedEvents](P) { ++notLoadedEvents; });
    Ask(Unit::Common);
    EXPECT_EQ(notLoaded, 1);
    EXPECT_EQ(notLoadedEvents, 1) << "an allowed request without an ad raises the not-loaded event";
    EXPECT_EQ(ads.lastPlacement(), P::i_challenge_start);
    Fill(Unit::Common);
    ads.DisableAds();
    EXPECT_FALSE(ads.IsLoaded(Unit::Common)) << "loaded interstitials are dropped";
    // The caller's callback still runs once ads are removed, so whoever asked can go on; only the
    // shared event stays silent.
    Ask(Unit::Common);
    EXPECT_EQ(notLoaded, 2);
    EXPECT_EQ(notLoadedEvents, 1) << "ads removed: no not-loaded event";
    AdsRig::Fill(harness, *network, ads, Type::rewarded, 0);
    EXPECT_TRUE(ads.IsLoaded(VRController::RewardedAdUnit::Common)) << "rewarded videos still load";
    // Answers arrive between frames, so an ad shown by mistake needs these frames to be heard
    // before the list is checked.
    harness.frames(2);
    EXPECT_TRUE(listener.heard.empty());
    TorvaneAds::onInterstitialShow_NotLoaded.Clear();
}

TEST_F(Facade, ALoadedAdShowsAndItsEventsReachTheListenersOfItsTypeAndUnitOnly)
{
    TorvaneAds& ads = Start();
    Fill(Unit::Common);
    Ask(Unit::Common, P::i_garage);
    EXPECT_EQ(notLoaded, 0);
    harness.seconds(1.5);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"opened", "closed Common"}));
    EXPECT_EQ(ads.GetLastInterstitialShown(), Unit::Common);

    // Removal names the same type, unit, object, method and flag as the registration in Start.
    ads.RemoveSpecificListener_OnAdClosed(Type::interstitial, Unit::Common, &listener, &Listener::ClosedCommon, true);
    harness.seconds(1.5);
    Fill(Unit::Common);
    Ask(Unit::Common, P::i_garage);
    harness.seconds(1.5);
    // The type-wide opened listener is still registered, so the second show adds "opened". Had the
    // closing still been delivered, it would be the last entry instead.
    EXPECT_EQ(listener.heard.back(), "opened") << "a removed listener hears no more closings";
}

TEST_F(Facade, CountdownsLastAtLeastWhatTheyAreGivenFromNow)
{
    TorvaneAds& ads = Start();
    // No time has been given to the in-game countdown yet; these seconds let the check that ends a
    // zero-length countdown run.
    harness.seconds(1.5);
    EXPECT_TRUE(ads.IsCountdownOver(Id::ActionPhaseCountdown)) << "a zero length runs out at the first check";
    ads.AddSecondsToTimer(Id::ActionPhaseCountdown, 15.0f);
    EXPECT_FALSE(ads.IsCountdownOver(Id::ActionPhaseCountdown));
    harness.seconds(10.0);
    ads.AddSecondsToTimer(Id::ActionPhaseCountdown, 2.0f);   // shorter than what is left: unchanged
    // 15 s given, 10 s passed, 5 s left. The 2 s request is shorter than that and changes nothing.
    EXPECT_NEAR(ads.CountdownSecondsLeft(Id::ActionPhaseCountdown), 5.0f, 0.05f);
    ads.AddSecondsToTimer(Id::ActionPhaseCountdown, 8.0f);
    // The larger value wins and the two are not added up: 8 s given with 5 s left makes 8, not 13.
    EXPECT_NEAR(ads.CountdownSecondsLeft(Id::ActionPhaseCountdown), 8.0f, 0.05f);
    harness.seconds(9.5);
    EXPECT_TRUE(ads.IsCountdownOver(Id::ActionPhaseCountdown));
    ads.AddSecondsToTimer(Id::ActionPhaseCountdown, 5.0f);   // expired: starts again with the time given
    EXPECT_NEAR(ads.CountdownSecondsLeft(Id::ActionPhaseCountdown), 5.0f, 0.05f);
    EXPECT_TRUE(ads.IsCountdownOver(Id::Interstitials)) << "the other countdown is untouched";
}

// Before the first First-unit interstitial has closed, Common is served by First; after it, by itself.
TEST_F(Facade, BeforeTheFirstUnitHasClosedACommonRequestIsServedByFirst)
{
    // The fixture's default options leave this rule out, which is why the other tests see Common
    // served by Common; here it has to be kept on purpose.
    TorvaneAds& ads = Start({.keepFirstUnitRule = true});
    Fill(Unit::Common);
    Ask(Unit::Common, P::i_garage);
    // Common has an ad and is still not shown, so the change to First is made before anyone looks
    // at what is loaded, and there is no way back to Common if First is empty.
    EXPECT_EQ(notLoaded, 1) << "only Common is loaded: the request for First is not loaded";
    Fill(Unit::First);
    Ask(Unit::Common, P::i_garage);
    harness.seconds(1.5);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"opened", "closed First"}));
    EXPECT_FALSE(ads.IsLoaded(Unit::First)) << "First is not loaded again";
    harness.seconds(1.5);
    // No new fill is needed: the Common ad loaded at the start was never used, because the earlier
    // requests went to First.
    Ask(Unit::Common, P::i_garage);
    harness.seconds(1.5);
    EXPECT_EQ(listener.heard.back(), "closed Common");
}

// With 60 s between interstitials a close at t refuses until the first check after t + 60 s; a reward earned
// at t + 50 s moves that to t + 110 s. The first interstitial of a run is allowed at once.
TEST_F(Facade, TheBetweenInterstitialsCountdownSpacesRequestsAndARewardRestartsIt)
{
    TorvaneAds& ads = Start({.secondsBetweenInterstitials = 60});
    // The close inside this call starts the 60 s countdown.
    ShowAndClose();
    ASSERT_EQ(listener.heard, (std::vector<std::string>{"opened", "closed Common"})) << "allowed at once";
    Fill(Unit::Common);
    // The ad is filled before the wait, so a not-loaded answer afterwards can only come from the
    // rules and not from a missing ad.
    harness.seconds(50.0);
    Ask(Unit::Common, P::i_garage);
    EXPECT_EQ(notLoaded, 1) << "refused 50 s after the close";
    AdsRig::Fill(harness, *network, ads, Type::rewarded, 0);
    ads.ShowVideoReward(VRController::RewardedAdUnit::Common, {}, P::r_generic, {});
    harness.seconds(1.5);
    // By now about 63 s have passed since the interstitial closed, more than the 60 s needed. The
    // next request is refused only because the reward, earned about 11.5 s earlier, started the
    // countdown anew.
    harness.seconds(11.0);
    Ask(Unit::Common, P::i_garage);
    EXPECT_EQ(notLoaded, 2) << "the reward restarted the countdown";
    // Brings the time since the reward to about 61.5 s, just past the 60 s.
    harness.seconds(50.0);
    Ask(Unit::Common, P::i_garage);
    EXPECT_EQ(notLoaded, 2) << "allowed 60 s after the reward";
    harness.seconds(1.5);
    // Two openings and two closings. The rewarded video adds nothing, as the listener is
    // registered for interstitials only.
    EXPECT_EQ(listener.heard.size(), 4u) << "the second interstitial showed and closed";
}

// i_v2_pause allows every N-th request while the countdown is over: 0 never, −1 every request.
TEST(AdRulesPause, ThePauseRuleAllowsEveryNthRequest)
{
    struct Case {
        int pauseTimes;
        std::vector<bool> allowed;
    };
    // With 3, requests three and six pass, so the count goes on after an allowed request instead
    // of staying open.
    const Case cases[] = {{3, {false, false, true, false, false, true}}, {0, {false, false, false}}, {-1, {true, true, true}}};
    for (const Case& c : cases) {
        // A new harness and facade for each case, so requests counted in one case cannot shift the
        // next.
        GameHarness harness;
        const auto network = MakeLocalAdsNetwork(harness->mainThread(), harness->log());
        GameHostScope host{GameHostParts{.engine = &harness.engine(), .ads = network.get()}};
        TorvaneAds& ads = AdsRig::Start(harness, {.pauseTimes = c.pauseTimes});
        std::vector<bool> seen;
        // CanShowInterstitial is not a pure query: each call counts as a request, so asking the
        // same question again moves the sequence on. Code that asks only to look would use up a
        // turn.
        for (std::size_t i = 0; i < c.allowed.size(); ++i) seen.push_back(ads.Rules()->CanShowInterstitial(P::i_v2_pause));
        EXPECT_EQ(seen, c.allowed) << "i_pause_times " << c.pauseTimes;
    }
}

// i_in_game_start: the first request after each garage load only; a refused countdown also uses up the visit.
TEST_F(Facade, TheGameStartRuleAllowsTheFirstRequestAfterEachGarageLoad)
{
    TorvaneAds& ads = Start();
    EXPECT_TRUE(ads.Rules()->CanShowInterstitial(P::i_in_game_start));
    // Asking is enough to use up the visit; no ad has to be shown for the second request to be
    // refused.
    EXPECT_FALSE(ads.Rules()->CanShowInterstitial(P::i_in_game_start));
    // Loading the game scene must not give the request back; only the garage scene below does.
    ManagerScenes::MainSceneLoaded.Raise(Scenes::LV_02Game);
    EXPECT_FALSE(ads.Rules()->CanShowInterstitial(P::i_in_game_start));
    ManagerScenes::MainSceneLoaded.Raise(Scenes::LA_01_GarageMenu_01);
    EXPECT_TRUE(ads.Rules()->CanShowInterstitial(P::i_in_game_start));
}

TEST_F(Facade, APlacementTheConfigurationDoesNotDeliverIsRefusedWithoutANotLoadedEvent)
{
    TorvaneAds& ads = Start();
    // The list is emptied after the facade has started and still takes effect, so the rules
    // consult the live configuration when a request comes in.
    RemoteConfig::instance()->inGameData->abtest_ads_control.ads_control.ad_placement_delivered.clear();
    Fill(Unit::Common);
    int events = 0;
    TorvaneAds::onInterstitialShow_NotLoaded.Add(EventKey::Explicit(&events), [&events](P) { ++events; });
    Ask(Unit::Common, P::i_garage);
    // A refusal runs the caller's callback but raises no event, which keeps refused requests apart
    // from allowed ones that found no ad. The loaded ad is left in place for a later request.
    EXPECT_EQ(notLoaded, 1);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(ads.IsLoaded(Unit::Common));
    EXPECT_TRUE(ads.Rules()->CanShowInterstitial(P::i_v2_pause)) << "the pause rule overrides the switch";
    TorvaneAds::onInterstitialShow_NotLoaded.Clear();
}

// A step that waits for an interstitial goes on once, whether the ad is not loaded or closes, and a later ad's
// close no longer reaches it.
TEST_F(Facade, AStepWaitingForAnInterstitialGoesOnOnceWhateverTheAdDoes)
{
    Start();
    int continued = 0;
    // One step object is used for both roads, which also shows that it can be started again after
    // it has gone on.
    AdContinuation step;
    step.Show(P::i_garage, [&continued] { ++continued; });
    EXPECT_EQ(continued, 1) << "no ad loaded: at once";

    Fill(Unit::Common);
    step.Show(P::i_in_game_start, [&continued] { ++continued; });
    EXPECT_EQ(continued, 1);
    // Between the show and the close the step has not continued and says so; it goes back to
    // listening for nothing once the close arrives.
    EXPECT_TRUE(step.waiting());
    harness.seconds(1.5);
    EXPECT_EQ(continued, 2) << "after the ad closed";

    Fill(Unit::Common);
    // This request goes straight to the facade, not through the step, so its close would raise the
    // count to 3 if the step were still listening.
    Ask(Unit::Common, P::i_garage);
    harness.seconds(1.5);
    EXPECT_EQ(continued, 2) << "the step stopped listening when it went on";
}

// A unit whose shown ad fails reaches the failed-to-show listeners of its unit, never the closed ones, and keeps
// its ad.
TEST(FacadeOverSettings, AnAdThatFailsToShowReachesOnlyTheFailedListenersOfItsUnit)
{
    GameHarness harness;
    LocalAdsSettings settings;
    // Every load is filled without delay, but each show fails: the failure setting "show" leaves
    // loading untouched.
    settings.units["Common"] = {.fillRate = 1.0, .loadLatencySeconds = 0.0, .showSeconds = 1.0, .failure = "show"};
    // Ties the ad's show time to the harness clock, so advancing the harness also advances the ad.
    settings.realSeconds = [&harness] { return harness->time().realtimeSinceStartup(); };
    const auto network = MakeLocalAdsNetwork(harness->mainThread(), harness->log(), settings);
    GameHostScope host{GameHostParts{.engine = &harness.engine(), .ads = network.get()}};
    TorvaneAds& ads = AdsRig::Start(harness);
    Listener& listener = harness.Spawn<Listener>();
    ads.SetSpecificListener_OnAdClosed(Type::interstitial, Unit::Common, &listener, &Listener::ClosedCommon, false);
    ads.SetSpecificListener_OnAdFailedToShow(Type::interstitial, Unit::Common, &listener, &Listener::Failed, false);
    ads.LoadInterstitial(Unit::Common);
    // Even with no latency the answer comes between frames, so a few frames must run before the ad
    // counts as loaded.
    harness.frames(3);
    ASSERT_TRUE(ads.IsLoaded(Unit::Common));
    int notLoaded = 0;
    ads.ShowInterstitial(Unit::Common, P::i_garage, [&] { ++notLoaded; });
    // Well past the 1.0 s show time, so a closing sent by mistake would be in the list by now.
    harness.seconds(2.0);
    // An ad that was loaded but failed is not a not-loaded one: the caller's callback stays silent
    // and only the failed listener hears of it.
    EXPECT_EQ(notLoaded, 0);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"failed"});
    // The placement is recorded for the attempt, even though the ad never opened.
    EXPECT_EQ(ads.lastInterstitialPlacement, P::i_garage);
    EXPECT_TRUE(ads.IsLoaded(Unit::Common)) << "a failed show keeps the unit's ad";
}

TEST_F(Facade, TheBannerShowsOnceLoadedHidesOnRequestAndStaysAwayWhileAdsAreRemoved)
{
    TorvaneAds& ads = Start();
    // Called before any banner exists; the facade remembers the request and shows the banner at
    // the fill below without a second call.
    ads.ShowCurrentBanner();
    EXPECT_FALSE(ads.isBannerShown()) << "nothing loaded yet";
    AdsRig::Fill(harness, *network, ads, Type::banner, 0);
    EXPECT_TRUE(ads.isBannerShown()) << "the wish to show it was kept";
    // Hiding for the action phase keeps the loaded banner, so switching back shows it at once with
    // no new fill.
    ads.ToggleAdsActionPhase(false);
    EXPECT_FALSE(ads.isBannerShown());
    ads.ToggleAdsActionPhase(true);
    EXPECT_TRUE(ads.isBannerShown());
    ads.DisableAds();
    EXPECT_FALSE(ads.isBannerShown());
    // With ads removed, an explicit request has no effect either.
    ads.ShowCurrentBanner();
    EXPECT_FALSE(ads.isBannerShown());
}

TEST_F(Facade, TheInGameCountdownStandsStillWhileTheDrivingScenePausesIt)
{
    TorvaneAds& ads = Start();
    ads.AddSecondsToTimer(Id::ActionPhaseCountdown, 10.0f);
    ads.AddSecondsToTimer(Id::Interstitials, 10.0f);
    harness.seconds(2.0);
    // From here the two countdowns part: both stand at 8 s, then 5 s pass, so the paused in-game
    // one still reads 8 while the interstitial one runs on to 3.
    ads.ToggleAdsActionPhase(false);
    harness.seconds(5.0);
    EXPECT_NEAR(ads.CountdownSecondsLeft(Id::ActionPhaseCountdown), 8.0f, 0.05f);
    EXPECT_NEAR(ads.CountdownSecondsLeft(Id::Interstitials), 3.0f, 0.05f);
    ads.ToggleAdsActionPhase(true);
    harness.seconds(3.0);
    // Running again, it takes up where it stopped: 8 s less the 3 s since the resume.
    EXPECT_NEAR(ads.CountdownSecondsLeft(Id::ActionPhaseCountdown), 5.0f, 0.05f);
}

// A cinematic that ends after the in-game countdown ran out starts it again from its full length; one that
// began while the countdown ran resumes it with the time it had left.
TEST_F(Facade, ACinematicEndRestartsAnInGameCountdownThatHadRunOut)
{
    TorvaneAds& ads = Start({.secondsBetweenCountdownInterstitials = 90});
    // No time is added by hand: the configured 90 s run from the start of the facade, and 92 s are
    // enough to use them up.
    harness.seconds(92.0);
    ASSERT_TRUE(ads.IsCountdownOver(Id::ActionPhaseCountdown));
    ads.ToggleAdsActionPhase(false);
    harness.seconds(10.0);
    ads.ToggleAdsActionPhase(true);
    EXPECT_FALSE(ads.IsCountdownOver(Id::ActionPhaseCountdown));
    // The full 90 s count from the end of the cinematic; the 10 s spent in it are not taken off.
    EXPECT_NEAR(ads.CountdownSecondsLeft(Id::ActionPhaseCountdown), 90.0f, 0.05f);

    ads.ToggleAdsActionPhase(false);
    harness.seconds(30.0);
    ads.ToggleAdsActionPhase(true);
    // The 30 s pause costs nothing; a countdown that kept running would read 60.
    EXPECT_NEAR(ads.CountdownSecondsLeft(Id::ActionPhaseCountdown), 90.0f, 0.05f) << "resumed, not restarted";
}

// A screen of the next run may ask for loads before the facade has started: a saved remove-ads flag already
// keeps interstitials and banners from loading, rewarded videos load.
TEST_F(Facade, ASavedRemoveAdsKeepsLoadsAwayBeforeTheFacadeHasStarted)
{
    ManagerPlayerData& players = harness.Spawn<ManagerPlayerData>();
    PlayerInfo_DAO record;
    record.SetHasRemoveAds(true);
    players.profilePlayerInfo->playerPersistentData = &record;
    // The record is attached before the player data is marked as initialized, so the saved flag is
    // there as soon as the data can be read.
    players.SetInitialized(true);
    // Spawned directly and not through AdsRig::Start, with no frame run afterwards, so the loads
    // below meet a facade that has not started. Connection and unit names therefore have to be set
    // by hand.
    TorvaneAds& ads = harness.Spawn<TorvaneAds>();
    ads.Manager().GetAdOrchestrator().OnConnectionChange(true);
    AdsRig::Name(ads, Type::interstitial, 0, "First");
    AdsRig::Name(ads, Type::banner, 0, "Common");
    AdsRig::Name(ads, Type::rewarded, 0, "Common");
    ads.LoadInterstitial(Unit::First);
    ads.LoadBanner(BannerController::BannerAdUnit::Common);
    // The orchestrator's count shows whether a load was accepted: 0 after the two refused
    // requests, 1 with the rewarded video, 2 once the flag is off.
    EXPECT_EQ(ads.Manager().GetAdOrchestrator().Count(), 0u);
    ads.LoadVideoReward(VRController::RewardedAdUnit::Common);
    EXPECT_EQ(ads.Manager().GetAdOrchestrator().Count(), 1u);
    // Changing the record is enough, so the flag is read at each load request and not remembered
    // from the first.
    record.SetHasRemoveAds(false);
    ads.LoadInterstitial(Unit::First);
    EXPECT_EQ(ads.Manager().GetAdOrchestrator().Count(), 2u) << "without the flag the interstitial is queued";
    // The record is a local while the player data belongs to the harness, which is destroyed
    // later; the pointer must not outlast the record.
    players.profilePlayerInfo->playerPersistentData = nullptr;
}

// The banner's view is made as tall as the adaptive banner of the screen and both height readings give it once it
// has loaded (0 before); every fill's response reaches the facade and stays after its ad has been used.
TEST_F(Facade, ABannerIsAsTallAsTheScreensAdaptiveBannerAndEachFillTellsItsResponse)
{
    TorvaneAds& ads = Start();
    EXPECT_EQ(ads.GetBannerHeight(), 0.0f);
    EXPECT_EQ(ads.GetBannerHeight2(), 0.0f);
    EXPECT_FALSE(ads.GetResponseInfo(Type::banner, BannerController::BannerAdUnit::Common).has_value());
    AdsRig::Fill(harness, *network, ads, Type::banner, 0);
    // The harness may have no render world; the expected height is then worked out from a height
    // of 1080 and 160 dpi.
    const RenderWorld* world = RenderWorld::Of(harness.engine());
    const float expected = world ? AdaptiveBannerHeightPixels(static_cast<float>(world->screen().height()), world->screen().dpi())
                                 : AdaptiveBannerHeightPixels(1080.0f, 160.0f);
    EXPECT_GT(expected, 0.0f);
    EXPECT_EQ(ads.GetBannerHeight(), expected);
    EXPECT_EQ(ads.GetBannerHeight2(), expected);
    const auto banner = ads.GetResponseInfo(Type::banner, BannerController::BannerAdUnit::Common);
    // Must stop the test on failure, because the next line dereferences both the response and its
    // adapter.
    ASSERT_TRUE(banner && banner->loadedAdapter);
    EXPECT_EQ(banner->loadedAdapter->adUnitMapping.at("ad_unit"), "Common");

    AdsRig::Fill(harness, *network, ads, Type::rewarded, 0);
    const auto filled = ads.GetResponseInfo(Type::rewarded, VRController::RewardedAdUnit::Common);
    ASSERT_TRUE(filled);
    ads.ShowRewarded(VRController::RewardedAdUnit::Common, P::r_generic, [](const AdReward&) {}, {});
    harness.seconds(1.5);
    EXPECT_FALSE(ads.IsLoaded(VRController::RewardedAdUnit::Common));
    const auto kept = ads.GetResponseInfo(Type::rewarded, VRController::RewardedAdUnit::Common);
    ASSERT_TRUE(kept) << "it stays after the ad has been used";
    // Equal ids show that this is the response of the fill itself and not one made anew after the
    // show.
    EXPECT_EQ(kept->responseId, filled->responseId);
}
