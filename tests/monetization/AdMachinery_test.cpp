// The load queue runs one load at a time with 1 s of game time between them, drops a request for a unit already
// queued, stands still offline and gives up a silent load after 60 s; the controllers retry failed loads after
// 15, 30, 60 and 120 s, reload automatic units after a close, attach the listeners as they stand at a show and
// never ask the network for a unit without an ad-unit id; the owner starts the network with the request extras
// and the consent the player's answer gives.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameHarness.h"
#include "frame/CoppaManager.h"
#include "frame/InternetTimeUtility.h"
#include "monetization/ads/AdmobPluginInitialization.h"
#include "monetization/ads/ManagerAds.h"
#include "platform/ads.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "playerdata/SaveCipherSettings.h"

namespace {

// Answers nothing by itself: the test fills or fails each pending load and ends each shown ad.
struct ScriptedAdsNetwork : AdsNetwork {
    // One load as the controllers asked for it, with the callback that the test must run to answer
    // it.
    struct PendingLoad {
        AdFormat format;
        std::string id;
        AdRequest request;
        std::function<void(const AdError*)> done;
        double startedAt;
    };
    // The test's clock in seconds; it moves only when the fixture's Run advances it, so waits can
    // be measured without real time passing.
    double now = 0.0;
    std::vector<PendingLoad> loads;   // every load asked, in order
    std::vector<AdShowCallbacks> shows;
    std::vector<std::string> hidden;
    std::vector<std::pair<std::string, bool>> consent;   // "partner call value", granted
    AdsRequestConfiguration requestConfiguration;
    std::optional<bool> eventsOnMainThread;   // the option as set before the start

    void SetRaiseAdEventsOnMainThread(bool onMainThread) override { eventsOnMainThread = onMainThread; }
    void Initialize(std::function<void(const AdsInitStatus&)> done) override
    {
        // Checked inside the start itself, because setting the option afterwards would leave the
        // same final state and go unnoticed.
        EXPECT_TRUE(eventsOnMainThread.value_or(false)) << "the option comes before the start";
        // Answers before Initialize returns, with one adapter ready and one not, so a test can
        // read both log lines straight after the owner's start.
        done(AdsInitStatus{{{"first", "Ready"}, {"second", "NotReady"}}});
    }
    void Load(AdFormat format, const std::string& id, const AdRequest& request,
              std::function<void(const AdError*)> done) override
    {
        // Entries are added and not removed, so a load's index stays the same through a test and
        // Fill and Fail can name it by number.
        loads.push_back({format, id, request, std::move(done), now});
    }
    void Fill(std::size_t index)
    {
        // The callback is moved out before it runs: if the answer leads to another Load, the
        // vector may grow and move its entries while the callback is still running. It also means
        // that each entry can be answered once; an index out of range throws from at().
        auto done = std::move(loads.at(index).done);
        done(nullptr);
    }
    void Fail(std::size_t index)
    {
        const AdError error{2, "Network error.", "test"};
        auto done = std::move(loads.at(index).done);
        done(&error);
    }
    // Always false, so an IsAvailable that holds in these tests comes from the controllers' own
    // record of the answers and not from asking the network.
    bool IsLoaded(AdFormat, const std::string&) const override { return false; }
    // Showing only stores the callbacks; the ad counts as on screen until the test calls closed or
    // failedToShow on the stored entry.
    void Show(AdFormat, const std::string&, AdShowCallbacks callbacks) override { shows.push_back(std::move(callbacks)); }
    void Hide(AdFormat, const std::string& id) override { hidden.push_back(id); }
    void Destroy(AdFormat, const std::string&) override {}
    void SetRequestConfiguration(const AdsRequestConfiguration& configuration) override
    {
        requestConfiguration = configuration;
    }
    void SetConsent(const std::string& partner, const std::string& call, const std::string& value, bool granted) override
    {
        // Joined into one string so that a single comparison covers partner, call and value, such
        // as "second set_user_has_consented true".
        consent.emplace_back(partner + " " + call + " " + value, granted);
    }
    void OpenAdInspector(std::function<void(const AdError*)> closed) override { closed(nullptr); }
};

using Interstitial = InterstitialController::InterstitialAdUnit;
using Rewarded = VRController::RewardedAdUnit;
using Banner = BannerController::BannerAdUnit;

// Drives a real ad owner against the scripted network. Member order matters: the harness holds the
// network's address, so the network is built first and destroyed last, and the owner goes before
// both.
struct AdMachinery : ::testing::Test {
    ScriptedAdsNetwork network;
    GameHarness harness{GameHostParts{.ads = &network}};
    ManagerAds owner{true};

    void SetUp() override
    {
        // Each entry is the unit's number, its ad-unit id and a flag. First is the one unit with
        // false, and the closing test expects it not to be loaded again while Common, with true,
        // is.
        owner.Interstitials().SetPlacements({{0, "id/first", false}, {1, "id/common", true}, {2, "id/countdown", true}});
        owner.Rewarded().SetPlacements({{0, "id/rewarded", true}});
        owner.Banner().SetPlacements({{0, "id/banner", true}});
    }
    // The event is static and outlives the fixture, so listeners left on it would carry over into
    // the next test after their owner is gone.
    void TearDown() override { InternetTimeUtility::InternetAvailable.Clear(); }
    // Game time and real time together, in frames of 0.1 s.
    void Run(double seconds, float scale = 1.0f)
    {
        // Adding 0.5 rounds to the nearest whole frame, so 1.1 s gives 11 frames. The scale
        // touches the first argument of Update alone: at 0, game time stands still while real time
        // still gains 0.1 s a frame.
        for (int frame = 0; frame < static_cast<int>(seconds * 10.0 + 0.5); ++frame) {
            network.now += 0.1;
            owner.Update(0.1f * scale, 0.1f);
        }
    }
    std::vector<std::string> LoadedIds() const
    {
        std::vector<std::string> ids;
        for (const auto& load : network.loads) ids.push_back(load.id);
        return ids;
    }
};

}  // namespace

// The three units belong to two controllers yet wait for one another, so the queue is shared.
// Common is asked for a second time while it still waits, which is the request that has to vanish.
TEST_F(AdMachinery, LoadsRunOneByOneASecondApartAndARequestForAQueuedUnitIsDropped)
{
    owner.Interstitials().Enqueue(Interstitial::First);
    owner.Interstitials().Enqueue(Interstitial::Common);
    owner.Banner().Enqueue(Banner::Common);
    // No frame has run yet: with an idle queue, Enqueue starts the load at once.
    ASSERT_EQ(LoadedIds(), std::vector<std::string>{"id/first"});
    Run(2.0);
    owner.Interstitials().Enqueue(Interstitial::Common);
    EXPECT_EQ(network.loads.size(), 1u) << "one load in flight at a time";
    network.Fill(0);
    Run(0.95);
    EXPECT_EQ(network.loads.size(), 1u) << "the next load waits 1 s after the previous finished";
    Run(0.2);
    ASSERT_EQ(LoadedIds(), (std::vector<std::string>{"id/first", "id/common"}));
    // A failure frees the queue just as a fill does, so the banner follows after the usual pause.
    // Common's own retry is 15 s away and cannot show up in the 2.4 s that remain.
    network.Fail(1);
    Run(1.2);
    network.Fill(2);
    Run(1.2);
    EXPECT_EQ(LoadedIds(), (std::vector<std::string>{"id/first", "id/common", "id/banner"}))
        << "the second Common request was merged into the first";
    EXPECT_TRUE(owner.Interstitials().IsAvailable(Interstitial::First));
    EXPECT_FALSE(owner.Interstitials().IsAvailable(Interstitial::Common));
    EXPECT_TRUE(owner.Banner().IsAvailable(Banner::Common));
}

TEST_F(AdMachinery, OfflineOrInTheBackgroundNothingStartsUntilBothClear)
{
    // Both blocks are set up around the Enqueue and before any frame; the offline one has to come
    // first, since an idle queue would otherwise send the load out immediately.
    InternetTimeUtility::InternetAvailable.Raise(false);
    owner.Rewarded().Enqueue(Rewarded::Common);
    owner.ApplicationPause();
    Run(5.0);
    EXPECT_TRUE(network.loads.empty());
    InternetTimeUtility::InternetAvailable.Raise(true);
    Run(5.0);
    EXPECT_TRUE(network.loads.empty()) << "still in the background";
    owner.ApplicationResume();
    Run(1.1);
    EXPECT_EQ(LoadedIds(), std::vector<std::string>{"id/rewarded"});
}

TEST_F(AdMachinery, ALoadWithoutAnAnswerIsGivenUpAfterSixtySecondsAndItsLateAnswerMovesNothing)
{
    owner.Interstitials().Enqueue(Interstitial::First);
    owner.Interstitials().Enqueue(Interstitial::Common);
    // With a scale of 0 the limit can be reached only on real time. The frames add up to 59.5 s
    // and then 60.1 s, one step on each side of the 60 s limit.
    Run(59.5, 0.0f);
    EXPECT_EQ(network.loads.size(), 1u);
    Run(0.6, 0.0f);
    // Back at normal speed, because the pause before the next load is counted in game time, which
    // has stood still so far.
    Run(1.1);
    ASSERT_EQ(LoadedIds(), (std::vector<std::string>{"id/first", "id/common"}));
    // Rewarded is queued as a probe: if First's late answer wrongly ended Common's load, Rewarded
    // would start within the 1.5 s below and make a third load.
    owner.Rewarded().Enqueue(Rewarded::Common);
    network.Fill(0);
    Run(1.5);
    EXPECT_EQ(network.loads.size(), 2u) << "the late answer of First did not end the load of Common";
}

TEST_F(AdMachinery, AUnitFailingFiveTimesIsQueuedAgainAfter15_30_60_120_120SecondsOfGameTime)
{
    owner.Interstitials().Enqueue(Interstitial::Common);
    std::vector<double> waits;
    for (int failure = 0; failure < 5; ++failure) {
        // Fails the newest load, then runs frame by frame until another one is asked for. The 200
        // s bound turns a retry that does not come into a wrong wait instead of an endless loop.
        network.Fail(network.loads.size() - 1);
        const double failedAt = network.now;
        const std::size_t before = network.loads.size();
        while (network.loads.size() == before && network.now < failedAt + 200.0) Run(0.1);
        waits.push_back(network.now - failedAt);
    }
    ASSERT_EQ(waits.size(), 5u);
    const double expected[] = {15.0, 30.0, 60.0, 120.0, 120.0};
    // Time moves in steps of 0.1 s, so the tolerance leaves room for a frame or two. The 1 s pause
    // of the queue passes during the wait and does not add to it.
    for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(waits[k], expected[k], 0.25) << "failure " << k + 1;
    EXPECT_TRUE(harness->log().Contains("Enqueuing - <color=green>InterstitialController-Common-15</color>"));
}

TEST_F(AdMachinery, AUnitWithoutAnAdUnitIdIsNeverAskedFor)
{
    // A second owner that gets no SetPlacements call, so its units have no ids. The 2 s update is
    // longer than the queue's pause, so waiting cannot be the reason why nothing is loaded.
    ManagerAds unconfigured{true};
    unconfigured.Interstitials().Enqueue(Interstitial::Common);
    unconfigured.Banner().Enqueue(Banner::Common);
    unconfigured.Update(2.0f, 2.0f);
    EXPECT_TRUE(network.loads.empty());
    EXPECT_TRUE(harness->log().Contains("InterstitialController-Common has no ad-unit id"));
}

TEST_F(AdMachinery, ClosingCommonReloadsItAtOnceClosingFirstDoesNotAndALateListenerMissesTheClose)
{
    std::vector<std::string> heard;
    owner.Interstitials().Enqueue(Interstitial::First);
    network.Fill(0);
    // Lets the pause after First's load run out, so that Common is sent as soon as it is queued
    // and is load 1 for the Fill below.
    Run(1.1);
    owner.Interstitials().Enqueue(Interstitial::Common);
    network.Fill(1);
    Run(1.1);
    owner.Interstitials().Show(Interstitial::First, {});
    // Added between the show and the close: the show has already taken its listeners, so this one
    // would be heard only from a later show.
    owner.Interstitials().Specific(Interstitial::First).closed.Add(EventKey::Explicit(&heard), [&heard] { heard.push_back("late"); });
    network.shows.back().closed();
    EXPECT_TRUE(heard.empty()) << "a listener added after the show does not hear that close";
    EXPECT_FALSE(owner.Interstitials().IsAvailable(Interstitial::First));
    owner.Interstitials().Show(Interstitial::Common, {});
    network.shows.back().closed();
    // One frame is enough for the reload, as the pause after the last load has already passed.
    Run(0.1);
    EXPECT_EQ(LoadedIds(), (std::vector<std::string>{"id/first", "id/common", "id/common"}))
        << "Common queued again at once, First not at all";
}

// Listeners are attached anew at each show. If the failed show left its own behind, the close of
// the second show would be counted twice, so both counters have to end at 1.
TEST_F(AdMachinery, AFailedShowThenAShowAndACloseRunEachContinuationOnce)
{
    owner.Interstitials().Enqueue(Interstitial::Common);
    network.Fill(0);
    int closed = 0;
    int failed = 0;
    AdControllerEvents& common = owner.Interstitials().Specific(Interstitial::Common);
    common.closed.Add(EventKey::Explicit(&closed), [&closed] { ++closed; });
    common.fullScreenFailed.Add(EventKey::Explicit(&failed), [&failed](const AdError&) { ++failed; });
    owner.Interstitials().Show(Interstitial::Common, {});
    network.shows.back().failedToShow(AdError{4, "failed", "test"});
    EXPECT_TRUE(owner.Interstitials().IsAvailable(Interstitial::Common)) << "a failed show keeps the ad";
    owner.Interstitials().Show(Interstitial::Common, {});
    network.shows.back().closed();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(closed, 1);

    owner.Rewarded().Enqueue(Rewarded::Common);
    Run(1.1);
    network.Fill(1);
    int rewards = 0;
    std::vector<std::string> order;
    owner.Rewarded().Show(Rewarded::Common, [&rewards](const AdReward&) { ++rewards; }, {});
    network.shows.back().failedToShow(AdError{4, "failed", "test"});
    // The caller's continuation from the failed show must be gone by now; if it were still
    // attached, the single reward below would bring the count to 2.
    owner.Rewarded().Show(Rewarded::Common, [&](const AdReward&) { ++rewards; order.push_back("caller"); }, {});
    // Added after the show and still heard, unlike a close listener, and it runs after the
    // caller's own continuation.
    owner.Rewarded().OnRewardedListeners().Add(EventKey::Explicit(&order), [&order] { order.push_back("general"); });
    network.shows.back().rewarded(AdReward{"coins", 1.0});
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"caller", "general"})) << "reward listeners are read when it arrives";
}

TEST_F(AdMachinery, TheBannerFollowsTheLatestWishWhenItLoadsAndShowsOnce)
{
    int shown = 0;
    int hiddenCount = 0;
    owner.Banner().OnShow().Add(EventKey::Explicit(&shown), [&shown] { ++shown; });
    owner.Banner().OnHide().Add(EventKey::Explicit(&hiddenCount), [&hiddenCount] { ++hiddenCount; });
    // Hiding before there is a banner is remembered as the latest wish, so the load that follows
    // ends hidden and raises OnHide once.
    owner.Banner().Hide();
    owner.Banner().Enqueue(Banner::Common);
    network.Fill(0);
    EXPECT_FALSE(owner.Banner().IsCurrentBannerShown());
    EXPECT_EQ(hiddenCount, 1) << "hidden at once on load";
    owner.Banner().Show(Banner::Common);
    // Showing a banner that is already up raises no second OnShow, so the count stays at 1.
    owner.Banner().Show(Banner::Common);
    EXPECT_TRUE(owner.Banner().IsCurrentBannerShown());
    EXPECT_EQ(shown, 1);
    owner.SetRemoveAds(true);
    EXPECT_FALSE(owner.Banner().IsCurrentBannerShown());
    EXPECT_FALSE(owner.Banner().IsAvailable(Banner::Common));
    EXPECT_EQ(hiddenCount, 2) << "removing ads hides the banner before dropping it";
}

TEST_F(AdMachinery, StartUpAddsThePartnerExtrasToFullScreenRequestsAndSendsConsentAsAnswered)
{
    owner.Initialize();
    EXPECT_TRUE(harness->log().Contains("Adapter: first<color=green> is initialized</color>."));
    EXPECT_TRUE(harness->log().Contains("Adapter: second <color=red>not ready</color>."));
    EXPECT_TRUE(network.consent.empty()) << "no consent call before the player has answered";
    EXPECT_FALSE(network.requestConfiguration.testDeviceIds.empty());
    EXPECT_EQ(network.eventsOnMainThread, true) << "every ad event on the main thread";

    owner.Interstitials().Enqueue(Interstitial::Common);
    network.Fill(0);
    // Filling and then waiting out the pause before each Enqueue makes every load start at once,
    // so the indexes 0, 1 and 2 are interstitial, rewarded and banner.
    Run(1.1);
    owner.Rewarded().Enqueue(Rewarded::Common);
    network.Fill(1);
    Run(1.1);
    owner.Banner().Enqueue(Banner::Common);
    ASSERT_EQ(network.loads.size(), 3u);
    // Each full-screen format has its own key with the same placement list; at() throws when the
    // key is missing, which also fails the test.
    EXPECT_EQ(network.loads[0].request.mediationExtras.at("fourth.interstitial.placements"),
              "ANDROID_PLACEMENT_1,ANDROID_PLACEMENT_2");
    EXPECT_EQ(network.loads[1].request.mediationExtras.at("fourth.rewarded.placements"),
              "ANDROID_PLACEMENT_1,ANDROID_PLACEMENT_2");
    EXPECT_TRUE(network.loads[2].request.mediationExtras.empty());

    const auto granted = Refactor::AdmobPluginInitialization::ConsentCalls(true);
    const auto refused = Refactor::AdmobPluginInitialization::ConsentCalls(false);
    ASSERT_EQ(granted.size(), 9u);
    ASSERT_EQ(refused.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        // The order is part of what is checked, since the entries below are picked by their index.
        EXPECT_EQ(granted[i].partner + granted[i].call, refused[i].partner + refused[i].call) << "same calls, same order";
    }
    EXPECT_EQ(granted[0].value, "gdpr_consent_available=true;gdpr=1");
    EXPECT_EQ(refused[0].value, "gdpr_consent_available=false;gdpr=0");
    EXPECT_EQ(refused[2].value, "false");
    // This value is phrased as a denial, so a refusal turns it to true while the neighbouring
    // values turn to false.
    EXPECT_EQ(refused[3].value, "do_not_sell=true");
    EXPECT_EQ(refused[8].value, "false");
}

// The partners' consent follows the player's answer: nothing before it, every call denying after a refusal, and
// the same nine calls granting once the player accepts.
TEST(AdConsent, ARefusedConsentDeniesInEveryCallAndAnAcceptanceSendsThemAgainGranting)
{
    ScriptedAdsNetwork network;
    Logger logger;
    const SaveCipherSettings& cipher = SaveCipherSettings::Build();
    ProtectedPrefs prefs(::testing::TempDir() + "/ad_consent_protected.json", cipher.key, cipher.iv, logger);
    // A stored false is an answer, unlike a key that was never set, so the owner's start already
    // sends the nine calls.
    prefs.SetBool(CoppaManager::kCoppaKey, false);
    GameHarness harness{GameHostParts{.protectedPrefs = &prefs, .ads = &network}};
    ManagerAds owner{true};
    owner.Initialize();
    ASSERT_EQ(network.consent.size(), 9u);
    for (const auto& [call, granted] : network.consent) EXPECT_FALSE(granted) << call;
    EXPECT_EQ(network.consent[0].first, "first update_gdpr_consent gdpr_consent_available=false;gdpr=0");

    // The new answer is stored before the event is raised, so it is in place for whoever reads it
    // while handling the event.
    prefs.SetBool(CoppaManager::kCoppaKey, true);
    CoppaManager::CoppaAccepted.Raise();
    ASSERT_EQ(network.consent.size(), 18u);
    // The record keeps growing: entries 0 to 8 are the refusal and 9 to 17 the acceptance, which
    // makes 17 the last call of the second round.
    for (std::size_t i = 9; i < 18; ++i) EXPECT_TRUE(network.consent[i].second) << network.consent[i].first;
    EXPECT_EQ(network.consent[17].first, "second set_user_has_consented true");
    // The event is static, so its listeners are dropped here and not left behind for other tests.
    CoppaManager::CoppaAccepted.Clear();
}
