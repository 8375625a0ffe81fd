// The ads reporter: it listens from the moment the facade has started, turns each unit's request, load, close
// and failures into ad_ events named after the unit, reports a reward button without a video, and builds the
// paid-ad callback from the unit's last response, refusing what cannot be reported faithfully. The hub makes the
// nine reporters once, in their order.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "AdsRig.h"
#include "GameHarness.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "monetization/ads/TorvaneAds.h"
#include "monetization/ads/UIRewardButton.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "reporting/analytics/ABTestsAnalitics.h"
#include "reporting/analytics/AdsAnalitics.h"
#include "reporting/analytics/CIGAnalytics.h"
#include "reporting/analytics/ControlGroupAnalytics.h"
#include "reporting/analytics/MSBundleAnalytics.h"
#include "reporting/analytics/MultiplayerAnalytics.h"
#include "reporting/analytics/StoreAnalytics.h"
#include "reporting/analytics/UIBehaviourAnalytics.h"
#include "reporting/analytics/VirtualCurrencyAnalitics.h"

namespace {
using Refactor::TorvaneAds;
using AdKind = AdOrchestrator::AdType;
using AdsEvent = ManagerAnalytics::EventType;

// Members are built top to bottom and destroyed in reverse: the network uses the harness, the host
// holds a raw pointer to the network, and the reporter goes first at the end. Moving a member up
// would let it use something not yet built.
struct AdsReporter : ::testing::Test {
    GameHarness harness;
    // A show lasts one second on the harness's engine clock, so a test closes an ad by running
    // simulated time instead of waiting. The lambda captures the fixture, which therefore must
    // stay in place while the network lives.
    std::unique_ptr<LocalAdsNetwork> network = MakeLocalAdsNetwork(
        harness->mainThread(), harness->log(),
        {.showSeconds = 1.0, .realSeconds = [this] { return harness->time().realtimeSinceStartup(); }});
    GameHostScope host{GameHostParts{.engine = &harness.engine(), .ads = network.get()}};
    AdsAnalitics reporter;

    // The reporter is left out of this on purpose: one test initialises it before this call and
    // the others after it or not at all, so both orders of start-up are covered.
    TorvaneAds& Start()
    {
        TorvaneAds& ads = AdsRig::Start(harness);
        harness.frames(1);
        return ads;
    }
    // The events of one kind queued so far, in order.
    std::vector<ManagerAnalytics::EventParameters> Fired(AdsEvent type) const
    {
        // This reads the queue without draining it, so results add up over a test. A test that
        // wants only new events has to clear the queue itself, or look at the last entry.
        std::vector<ManagerAnalytics::EventParameters> found;
        for (const ManagerAnalytics::QueuedEvent& event : ManagerAnalytics::queuedEvents)
            if (event.type == type) found.push_back(event.parameters);
        return found;
    }
    // The mappings are chosen to clash with values the reporter fills in itself. "adType" appears
    // only in the adapter's mapping, the group name appears in both mappings with different texts,
    // "tier" is a key the reporter has no field for, and the A/B test has a name but no variant.
    static AdResponseInfo Response()
    {
        AdAdapterResponseInfo adapter{"src", "inst", "instName", "srcName", "SomeAdapter", 120,
                                      {{"adType", "mapped"}, {"mediationGroupName", "mapped group"}, {"tier", "2"}}};
        return AdResponseInfo{"resp-1", adapter, {{"mediation_group_name", "group A"}, {"mediation_ab_test_name", "test"}}};
    }
};
}  // namespace

TEST_F(AdsReporter, ListensOnlyOnceTheFacadeHasStartedAndNamesEveryEventAfterItsUnit)
{
    reporter.Initialize();   // before the facade: the listeners come with its start-up event
    TorvaneAds& ads = Start();
    AdsRig::Fill(harness, *network, ads, AdKind::interstitial, 1);
    // A request has no "state" key, and no adapter has answered yet, so its ad source is the
    // placeholder "ZAVRENTI_NONE".
    const ManagerAnalytics::EventParameters request = {{kAppAnalyticsParameterAdFormat, "interstitial"},
                                                       {"ad_unit_id", "Common"},
                                                       {"adUnitName", "Common"},
                                                       {kAppAnalyticsParameterAdSource, "ZAVRENTI_NONE"}};
    // Comparing with a vector of one element checks the count as well as the content: a listener
    // attached twice would give two equal events and fail here.
    ASSERT_EQ(Fired(AdsEvent::ad_request), std::vector{request});
    // The load differs from the request in two ways: the adapter that filled it is now known and
    // becomes the ad source, and the state "Loaded" is added.
    const ManagerAnalytics::EventParameters loaded = {{kAppAnalyticsParameterAdFormat, "interstitial"},
                                                      {"ad_unit_id", "Common"},
                                                      {"adUnitName", "Common"},
                                                      {kAppAnalyticsParameterAdSource, "LocalAdsNetworkAdapter"},
                                                      {"state", "Loaded"}};
    EXPECT_EQ(Fired(AdsEvent::ad_update), std::vector{loaded});

    // The close is raised by hand on a unit that has loaded nothing, while the interstitial has.
    // This shows that the ad source is looked up for the unit that fired, not taken from the
    // latest load.
    ads.Manager().Rewarded().Specific(VRController::RewardedAdUnit::Common).closed.Raise();
    ASSERT_EQ(Fired(AdsEvent::ad_closed).size(), 1u);
    EXPECT_EQ(Fired(AdsEvent::ad_closed)[0].at(kAppAnalyticsParameterAdSource), AnalyticsValue("ZAVRENTI_NONE"))
        << "no rewarded ad loaded yet: the interstitial's adapter is not the rewarded unit's";
    ads.ShowInterstitial(InterstitialController::InterstitialAdUnit::Common, Network_Analytic_Placement::i_garage, {});
    // 1.5 simulated seconds outlast the one-second show, so the network closes the ad by itself
    // and the second close comes through the real path.
    harness.seconds(1.5);
    // The rewarded close from above is still queued at index 0, so the interstitial's own close is
    // the second one.
    ASSERT_EQ(Fired(AdsEvent::ad_closed).size(), 2u);
    EXPECT_EQ(Fired(AdsEvent::ad_closed)[1].at(kAppAnalyticsParameterAdSource), AnalyticsValue("LocalAdsNetworkAdapter"));
}

// The facade is already running when the reporter is initialised here, so its start-up event has
// passed and the listeners must be attached straight away.
TEST_F(AdsReporter, FailuresAndShowsWithoutAnAdReportTheirStateWithoutAnAdSource)
{
    TorvaneAds& ads = Start();
    reporter.Initialize();
    // Whatever start-up queued is dropped, so the updates found below come from the events raised
    // by hand.
    ManagerAnalytics::queuedEvents.clear();
    // "raise" names the event to fire as text, because the three events take different arguments
    // and can't share one pointer. "state" is the text the reporter must give for it.
    struct Case {
        AdKind type;
        int unit;
        const char* raise;
        const char* state;
    };
    const Case cases[] = {{AdKind::banner, 0, "loadFailed", "FailedToLoad"},
                          {AdKind::rewarded, 0, "fullScreenFailed", "FailedToShow"},
                          {AdKind::interstitial, 2, "tryToShowButNotLoaded", "TryAndNotLoaded"}};
    for (const Case& c : cases) {
        // Units are reached here by kind and index instead of by their enums. Index 0 must be
        // reported as "Common" for the banner and the rewarded ad, and index 2 of the
        // interstitials as "Countdown".
        AdControllerEvents& events = *ads.Manager().Specific(c.type, c.unit);
        const std::string raise = c.raise;
        if (raise == "loadFailed") events.loadFailed.Raise(AdError{3, "No fill.", "test"});
        if (raise == "fullScreenFailed") events.fullScreenFailed.Raise(AdError{4, "failed", "test"});
        if (raise == "tryToShowButNotLoaded") events.tryToShowButNotLoaded.Raise();
        // The queue isn't cleared between cases, so the list grows and the last entry belongs to
        // the current case. The emptiness check must come first, because back() on an empty vector
        // is undefined.
        const std::vector<ManagerAnalytics::EventParameters> updates = Fired(AdsEvent::ad_update);
        ASSERT_FALSE(updates.empty()) << c.state;
        EXPECT_EQ(updates.back().at(kAppAnalyticsParameterAdSource), AnalyticsValue("ZAVRENTI_NONE")) << c.state;
        EXPECT_EQ(updates.back().at("state"), AnalyticsValue(c.state));
        EXPECT_EQ(updates.back().at("adUnitName"), AnalyticsValue(c.type == AdKind::interstitial ? "Countdown" : "Common"));
    }

    // These two events belong to no unit: one comes from the reward button and one from the
    // facade. Both must end up as ad_notyet_loaded, in the order raised.
    UIRewardButton::RewardedNotReady.Raise(UIRewardButton::CurrencyRewardPlacement::workshop);
    TorvaneAds::onInterstitialShow_NotLoaded.Raise(Network_Analytic_Placement::i_pause);
    // The button's placement gains the prefix "r_", so workshop becomes "r_workshop", while the
    // interstitial's i_pause already has its prefix and is passed on unchanged. Full equality also
    // shows that the event has no unit name.
    const ManagerAnalytics::EventParameters notReady = {
        {kAppAnalyticsParameterAdFormat, AnalyticsValue::EnumMember("rewarded")},
        {"adplacement", AnalyticsValue::EnumMember("r_workshop")},
        {"code", "not_loaded"}};
    const std::vector<ManagerAnalytics::EventParameters> notLoaded = Fired(AdsEvent::ad_notyet_loaded);
    ASSERT_EQ(notLoaded.size(), 2u);
    EXPECT_EQ(notLoaded[0], notReady);
    EXPECT_EQ(notLoaded[1].at("adplacement"), AnalyticsValue::EnumMember("i_pause"));
}

TEST_F(AdsReporter, ThePaidCallbackCarriesTheResponseAndRefusesAmountsBeyondThirtyTwoBits)
{
    TorvaneAds& ads = Start();
    // The paid call has no placement argument. For an interstitial the reporter takes it from this
    // facade field, so it must be set before the call.
    ads.lastInterstitialPlacement = Network_Analytic_Placement::i_garage;
    const AdResponseInfo response = Response();
    const AdValue paid{1500, "EUR", static_cast<int>(AdValuePrecision::Precise)};
    reporter.FireHandleAdPaidEvent(AdKind::interstitial, &paid, "Common", response);
    // How the clashes are settled: "adType" is the adapter's "mapped", the group is the response's
    // "group A" and not the adapter's "mapped group", "tier" passes through untouched, and the
    // missing A/B variant is sent as null instead of being left out.
    const ManagerAnalytics::EventParameters expected = {{"adType", "mapped"},
                                                        {"adUnitName", "Common"},
                                                        {"adplacement", "i_garage"},
                                                        {"valueMicros", 1500},
                                                        {"currencyCode", "EUR"},
                                                        {"precision", AnalyticsValue::EnumMember("Precise")},
                                                        {"responseId", "resp-1"},
                                                        {"adSourceId", "src"},
                                                        {"adSourceInstanceId", "inst"},
                                                        {"adSourceInstanceName", "instName"},
                                                        {"adSourceName", "srcName"},
                                                        {"adapterClassName", "SomeAdapter"},
                                                        {"latencyMillis", 120},
                                                        {"mediationGroupName", "group A"},
                                                        {"tier", "2"},
                                                        {"mediationABTestName", "test"},
                                                        {"mediationABTestVariant", nullptr}};
    ASSERT_EQ(Fired(AdsEvent::admob_callback), std::vector{expected});

    ManagerAnalytics::queuedEvents.clear();
    // A missing value doesn't stop the report. It goes out with 0 micros, the currency "$" and the
    // precision "Unknown", and a banner has no placement key at all.
    reporter.FireHandleAdPaidEvent(AdKind::banner, nullptr, "Common", response);
    ASSERT_EQ(Fired(AdsEvent::admob_callback).size(), 1u);
    const ManagerAnalytics::EventParameters banner = Fired(AdsEvent::admob_callback)[0];
    EXPECT_EQ(banner.Find("adplacement"), nullptr);
    EXPECT_EQ(banner.at("valueMicros"), AnalyticsValue(0));
    EXPECT_EQ(banner.at("currencyCode"), AnalyticsValue("$"));
    EXPECT_EQ(banner.at("precision"), AnalyticsValue::EnumMember("Unknown"));

    AdResponseInfo slow = response;
    // 2^40 milliseconds don't fit in 32 bits. A latency that large is capped at 2147483646, one
    // below the largest int, and the event is still sent.
    slow.loadedAdapter->latencyMillis = std::int64_t{1} << 40;
    reporter.FireHandleAdPaidEvent(AdKind::rewarded, &paid, "Common", slow);
    EXPECT_EQ(Fired(AdsEvent::admob_callback).back().at("latencyMillis"), AnalyticsValue(2147483646));

    ManagerAnalytics::queuedEvents.clear();
    // 2147483648 is one more than an int holds. Unlike the latency, an amount isn't capped, since
    // that would report wrong revenue: the call logs an error and queues nothing.
    const AdValue huge{std::int64_t{std::numeric_limits<int>::max()} + 1, "USD", 0};
    reporter.FireHandleAdPaidEvent(AdKind::rewarded, &huge, "Common", response);
    EXPECT_TRUE(harness->log().Contains("FireHandleAdPaidEvent: Error HandleAdPaidEvent "));
    // Two ways of having no usable response follow: one without a loaded adapter, and none at all.
    // The final check covers both of them and the oversized amount, because the queue was last
    // cleared before all three calls.
    AdResponseInfo noAdapter = response;
    noAdapter.loadedAdapter.reset();
    reporter.FireHandleAdPaidEvent(AdKind::rewarded, &paid, "Common", noAdapter);
    reporter.FireHandleAdPaidEvent(AdKind::rewarded, &paid, "Common", std::nullopt);
    EXPECT_TRUE(harness->log().Contains("FireHandleAdPaidEvent: ResponseInfo Null"));
    EXPECT_TRUE(Fired(AdsEvent::admob_callback).empty());
}

TEST(AnalyticsRegistry, TheHubMakesTheNineReportersOnceInTheirOrder)
{
    GameHarness game;
    ManagerAnalytics& hub = game.Spawn<ManagerAnalytics>();
    const std::vector<std::unique_ptr<AnalyticsExtension>>& reporters = hub.analyticExtensions();
    // The count is asserted, not just expected, because the casts below index up to 8 and would
    // read past the end of a shorter list.
    ASSERT_EQ(reporters.size(), 9u);
    // The hub hands out base pointers, so the concrete type at each position is tested with
    // dynamic_cast. A swapped pair turns two entries false and the comparison with nine trues
    // fails.
    const std::vector<bool> kinds = {dynamic_cast<ABTestsAnalitics*>(reporters[0].get()) != nullptr,
                                     dynamic_cast<MultiplayerAnalytics*>(reporters[1].get()) != nullptr,
                                     dynamic_cast<AdsAnalitics*>(reporters[2].get()) != nullptr,
                                     dynamic_cast<CIGAnalytics*>(reporters[3].get()) != nullptr,
                                     dynamic_cast<VirtualCurrencyAnalitics*>(reporters[4].get()) != nullptr,
                                     dynamic_cast<ControlGroupAnalytics*>(reporters[5].get()) != nullptr,
                                     dynamic_cast<MSBundleAnalytics*>(reporters[6].get()) != nullptr,
                                     dynamic_cast<StoreAnalytics*>(reporters[7].get()) != nullptr,
                                     dynamic_cast<UIBehaviourAnalytics*>(reporters[8].get()) != nullptr};
    EXPECT_EQ(kinds, std::vector<bool>(9, true));
    // Only the address is kept, as the hub owns the reporters. It is compared and not
    // dereferenced, so the check would hold up even if the hub had replaced the object.
    const AnalyticsExtension* first = reporters[0].get();
    hub.gameObject().SetActive(false);
    hub.gameObject().SetActive(true);
    EXPECT_EQ(hub.analyticExtensions()[0].get(), first) << "switching the hub on again makes no new reporters";
}
