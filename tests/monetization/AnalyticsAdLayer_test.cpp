// The ad breadcrumb layer over a started facade on the interface scene: each ad event it listens to is one
// breadcrumb with its keys, and a closed rewarded video gives back the navigation's input and canvas and the
// ads time scale. The game's own start-up builds no layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../ui/UiSceneFixture.h"
#include "AdsRig.h"
#include "frame/GameHost.h"
#include "frame/TimeManagerImpl.h"
#include "monetization/ads/AnalyticsAdLayer.h"
#include "monetization/ads/TorvaneAds.h"

namespace {
using Interstitial = InterstitialController::InterstitialAdUnit;
using Rewarded = VRController::RewardedAdUnit;

// Builds on the interface scene, so the navigation and the breadcrumb trail are real. The layer is
// created by the fixture because the facade's start builds none.
struct AdLayerScene : UiSceneFixture {
    std::unique_ptr<LocalAdsNetwork> network;
    std::unique_ptr<GameHostScope> host;
    Refactor::TorvaneAds* ads = nullptr;
    TimeManagerImpl* time = nullptr;
    std::unique_ptr<Refactor::AnalyticsAdLayer> layer;

    void SetUp() override
    {
        UiSceneFixture::SetUp();
        network = MakeLocalAdsNetwork(engine().mainThread(), engine().log());
        // Starts from the parts already set by the base fixture and replaces only the ads network;
        // a fresh set would lose the others.
        GameHostParts parts = GameHost::parts();
        parts.ads = network.get();
        host = std::make_unique<GameHostScope>(parts);
        time = &harness->Spawn<TimeManagerImpl>();
        ads = &AdsRig::Start(engine());
        layer = Refactor::AnalyticsAdLayer::Create(*ads);
    }
    void TearDown() override
    {
        // The layer goes first, while the facade it listens to still exists. The network goes
        // last, because the facade lives in the scene that the base TearDown takes down and may
        // use the network until then.
        layer.reset();
        host.reset();
        UiSceneFixture::TearDown();
        network.reset();
    }
    // Compares whole lines, so a changed key, tab or line break counts as missing. Expecting
    // exactly 1 also catches an event written twice.
    std::size_t Count(const std::string& line) const
    {
        const auto trail = Trail();
        return static_cast<std::size_t>(std::count(trail.begin(), trail.end(), line));
    }
};

TEST_F(AdLayerScene, EachAdEventItListensToIsOneBreadcrumbWithItsKeys)
{
    const AdError error{2, "Network error.", "test"};
    // The events are raised by hand on the unit's own channel, so no ad has to be loaded or shown.
    ads->Manager().Interstitials().Specific(static_cast<int>(Interstitial::Countdown)).loadFailed.Raise(error);
    ads->Manager().Rewarded().Specific(static_cast<int>(Rewarded::Common)).loadFailed.Raise(error);
    ads->Manager().Interstitials().Specific(static_cast<int>(Interstitial::First)).closed.Raise();
    Refactor::TorvaneAds::OnLoadInterstitial.Raise(Interstitial::Common);
    // This one carries no unit, and the layer writes a line each for First and Countdown.
    Refactor::TorvaneAds::OnInterstitialDisabled.Raise();
    Refactor::TorvaneAds::OnBannerDisabled.Raise();
    // Show on the layer only needs a unit and a placement here; it writes its line although
    // nothing is loaded.
    layer->Show(Rewarded::Common, Network_Analytic_Placement::r_generic);
    layer->Show(Interstitial::First, Network_Analytic_Placement::i_in_game_start);

    // Written without a space before ManagerAds, unlike the title of the two Show lines, which is
    // why those spell theirs out.
    const std::string title = " [ADMOB]ManagerAds LOG\n";
    struct Case {
        std::string line;
        std::size_t times;
    };
    // Of the error only the message appears, as Reason. The order of the table matters: the check
    // after the layer is gone picks the line for activating Common by its index, 3.
    const std::vector<Case> cases{
        {"Error" + title + "AdUnitKey\tCountdown\nContext\tManagerAds.InterstitialRequestFailedCallback()\nReason\tNetwork error.", 1},
        {"Error" + title + "AdUnitKey\tCommon\nContext\tManagerAds.RewardedRequestFailedCallback()\nReason\tNetwork error.", 1},
        {"Log" + title + "Ad type\tInterstitial\nContext\tManagerAds.OnAdClosed()\nEvent\tClosing ad", 1},
        {"Log" + title + "InterstitialAdUnit\tCommon\nContext\tManagerAds.ActivateInterstitial()\nEvent\tActivating Ad placement", 1},
        {"Log" + title + "InterstitialAdUnit\tFirst\nContext\tManagerAds.DeactivateInterstitial()\nEvent\tDeactivating Ad placement", 1},
        {"Log" + title + "InterstitialAdUnit\tCountdown\nContext\tManagerAds.DeactivateInterstitial()\nEvent\tDeactivating Ad placement", 1},
        {"Log" + title + "BannerAdUnit\tCommon\nContext\tManagerAds.DeactivateBanner()\nEvent\tDeactivating Ad placement", 1},
        {"Log [ADMOB] ManagerAds LOG\nRewardedAdUnit\tCommon\nContext\tManagerAds.ShowVR()\nEvent\tShowing Ad placement\n"
         "Analytics placement\tr_generic", 1},
        {"Log [ADMOB] ManagerAds LOG\nInterstitialAdUnit\tFirst\nContext\tManagerAds.ShowInterstitial()\nEvent\tShowing Ad "
         "placement\nAnalytics placement\ti_in_game_start", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Count(c.line), c.times) << c.line;

    layer.reset();
    // The same static event as before. The count stays at 1 only if the layer removed its handler
    // when it was destroyed.
    Refactor::TorvaneAds::OnLoadInterstitial.Raise(Interstitial::Common);
    EXPECT_EQ(Count(cases[3].line), 1u) << "a layer that is gone writes nothing";
}

TEST_F(AdLayerScene, AClosedRewardedVideoGivesTheGameBack)
{
    // Sets up the state of a running ad by hand: input and canvas off, ads time scale 0. The close
    // must undo all three.
    nav->ToggleAdsUserInput(false);
    nav->ToggleCanvas(false);
    time->SetAdTimeScale(0.0f);
    ads->Manager().Rewarded().Specific(static_cast<int>(Rewarded::Common)).closed.Raise();
    EXPECT_EQ(Count("Log [ADMOB]ManagerAds LOG\nAd type\tRewarded\nContext\tOnAdClosed()\nEvent\tClosing ad"), 1u);
    EXPECT_TRUE(nav->userInputEnabled_ads());
    EXPECT_TRUE(nav->GetCanvas()->enabled());
    EXPECT_FLOAT_EQ(time->_timeScaleAds, 1.0f);
    // Restoring the field is not enough; the engine's own time scale must have been updated from
    // it as well.
    EXPECT_FLOAT_EQ(engine().time().timeScale(), time->timeScaleInternal());
}

TEST(AdLayerStartUp, TheFacadesStartUpBuildsNoLayerOutsideADeveloperBuild)
{
    GameHarness harness;
    // Uses the plain harness without the interface scene or a host scope, so a layer could only
    // come from the facade's own start.
    Refactor::TorvaneAds& ads = AdsRig::Start(harness.engine());
    EXPECT_EQ(ads.AdLayer(), nullptr);
}
}  // namespace
