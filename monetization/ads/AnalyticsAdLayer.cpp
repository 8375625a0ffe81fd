/*
 * Create joins the listeners and the destructor takes them off, under keys made of the layer's
 * address and an id from 0 to 6, so both sides must agree on the ids and on the unit arrays. Ad
 * events become breadcrumbs of a title and text pairs. The Show overloads only record a show; they
 * display nothing. The rewarded close is the one event that also changes the game. The TorvaneAds
 * object must outlive the layer, because the destructor still reaches its controllers.
 */
#include "monetization/ads/AnalyticsAdLayer.h"

#include <array>
#include <string>

#include "frame/ManagerErrors.h"
#include "frame/TimeManager.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "monetization/ads/TorvaneAds.h"
#include "ui/navigation/UINavigationManager.h"
#include "world/quality/PerformanceManager.h"

namespace Refactor {
namespace {
using Interstitial = InterstitialController::InterstitialAdUnit;
using Rewarded = VRController::RewardedAdUnit;
// These arrays drive both the joining and the removal of the per-unit listeners, so a unit added
// here is covered on both sides. An interstitial left out would get no load-failed or closed
// breadcrumb, though its load would still be recorded through the facade's event.
constexpr std::array kAnalyticsAdLayerInterstitials{Interstitial::First, Interstitial::Common, Interstitial::Countdown};
constexpr std::array kAnalyticsAdLayerRewarded{Rewarded::Common};
constexpr std::array kAnalyticsAdLayerBanners{BannerController::BannerAdUnit::Common};

// The pairs go on by address. Callers pass temporaries, which live until the whole call has
// returned and no longer.
void AnalyticsAdLayerCrumb(const char* title, ManagerErrors::BreadcrumbType type, const ManagerErrors::Metadata& pairs)
{
    ManagerErrors::BreadcrumbMessage(title, type, &pairs);
}

void AnalyticsAdLayerLog(const ManagerErrors::Metadata& pairs)
{
    AnalyticsAdLayerCrumb(AnalyticsAdLayer::kTitle, ManagerErrors::BreadcrumbType::Log, pairs);
}

// A value that EnumName has no name for becomes an empty text, so the breadcrumb keeps its
// placement pair.
std::string AnalyticsAdLayerPlacement(Network_Analytic_Placement placement)
{
    return std::string(EnumName(placement).value_or(""));
}

// Keys of this layer's listeners: one id per list it joins.
EventKey AnalyticsAdLayerKey(const AnalyticsAdLayer* layer, std::uint64_t id) { return EventKey::Explicit(layer, id); }
}  // namespace

// The constructor is private and only stores the reference, so a layer obtained here is already
// listening. The listeners hold its heap address, which stays the same when the returned pointer
// is moved.
std::unique_ptr<AnalyticsAdLayer> AnalyticsAdLayer::Create(TorvaneAds& ads)
{
    std::unique_ptr<AnalyticsAdLayer> layer(new AnalyticsAdLayer(ads));
    layer->SetUpBannerListeners();
    layer->SetUpInterstitialListeners();
    layer->SetUpRewardedListeners();
    return layer;
}

AnalyticsAdLayer::~AnalyticsAdLayer() { RemoveListeners(); }

void AnalyticsAdLayer::SetUpBannerListeners()
{
    // This event is static and can outlive the layer, while the callback uses the layer itself, so
    // id 0 has to come off before the layer is gone.
    TorvaneAds::OnBannerDisabled.Add(AnalyticsAdLayerKey(this, 0), [this] {
        for (BannerController::BannerAdUnit unit : kAnalyticsAdLayerBanners) {
            AnalyticsAdLayerLog({{"BannerAdUnit", std::string(torvaneAds.Manager().Banner().UnitName(static_cast<int>(unit)))},
                                 {"Context", "ManagerAds.DeactivateBanner()"},
                                 {"Event", "Deactivating Ad placement"}});
        }
    });
}

void AnalyticsAdLayer::SetUpInterstitialListeners()
{
    InterstitialController& interstitials = torvaneAds.Manager().Interstitials();
    TorvaneAds::OnLoadInterstitial.Add(AnalyticsAdLayerKey(this, 1), [&interstitials](Interstitial unit) {
        AnalyticsAdLayerLog({{"InterstitialAdUnit", std::string(interstitials.UnitName(static_cast<int>(unit)))},
                             {"Context", "ManagerAds.ActivateInterstitial()"},
                             {"Event", "Activating Ad placement"}});
    });
    // The event names no unit, so one disabling writes three breadcrumbs: First, Common, then
    // Countdown.
    TorvaneAds::OnInterstitialDisabled.Add(AnalyticsAdLayerKey(this, 2), [&interstitials] {
        for (Interstitial unit : kAnalyticsAdLayerInterstitials) {
            AnalyticsAdLayerLog({{"InterstitialAdUnit", std::string(interstitials.UnitName(static_cast<int>(unit)))},
                                 {"Context", "ManagerAds.DeactivateInterstitial()"},
                                 {"Event", "Deactivating Ad placement"}});
        }
    });
    // Ids 3 and 4 are reused for each unit without a clash, because every unit has its own
    // listener lists.
    for (Interstitial unit : kAnalyticsAdLayerInterstitials) {
        AdControllerEvents& events = interstitials.Specific(static_cast<int>(unit));
        // The unit is captured by value, since the loop variable is gone when a load fails later.
        // The controller is captured by reference and has to live as long as the listener.
        events.loadFailed.Add(AnalyticsAdLayerKey(this, 3), [&interstitials, unit](const AdError& error) {
            AnalyticsAdLayerCrumb(kTitle, ManagerErrors::BreadcrumbType::Error,
                                  {{"AdUnitKey", std::string(interstitials.UnitName(static_cast<int>(unit)))},
                                   {"Context", "ManagerAds.InterstitialRequestFailedCallback()"},
                                   {"Reason", error.message}});
        });
        events.closed.Add(AnalyticsAdLayerKey(this, 4), [] {
            AnalyticsAdLayerLog({{"Ad type", "Interstitial"}, {"Context", "ManagerAds.OnAdClosed()"}, {"Event", "Closing ad"}});
        });
    }
}

void AnalyticsAdLayer::SetUpRewardedListeners()
{
    VRController& rewarded = torvaneAds.Manager().Rewarded();
    for (Rewarded unit : kAnalyticsAdLayerRewarded) {
        AdControllerEvents& events = rewarded.Specific(static_cast<int>(unit));
        events.loadFailed.Add(AnalyticsAdLayerKey(this, 5), [&rewarded, unit](const AdError& error) {
            AnalyticsAdLayerCrumb(kTitle, ManagerErrors::BreadcrumbType::Error,
                                  {{"AdUnitKey", std::string(rewarded.UnitName(static_cast<int>(unit)))},
                                   {"Context", "ManagerAds.RewardedRequestFailedCallback()"},
                                   {"Reason", error.message}});
        });
        // Unlike the interstitial's close, this one needs the layer, because it runs a member
        // function that hands the game back.
        events.closed.Add(AnalyticsAdLayerKey(this, 6), [this] { OnRewardedClosed(); });
    }
}

// The rewarded video is gone: each manager that is there takes the game back from the ad.
void AnalyticsAdLayer::OnRewardedClosed()
{
    // The breadcrumb is written first and depends on no manager, so the close is recorded even
    // when none of them exists.
    AnalyticsAdLayerLog({{"Ad type", "Rewarded"}, {"Context", "OnAdClosed()"}, {"Event", "Closing ad"}});
    if (UINavigationManager* navigation = UINavigationManager::instance()) {
        navigation->ToggleAdPopUp(false);
        navigation->ToggleAdIntro(false);
        navigation->ResetInput();
        navigation->ToggleCanvas(true);
        navigation->ToggleAdsUserInput(true);
    }
    if (PerformanceManager* performance = PerformanceManager::instance()) performance->PausePerformanceChecker(false);
    if (TimeManager* time = TimeManager::instance()) time->SetAdTimeScale(1.0f);
    if (ZAVAudioProxy* audio = ZAVAudioProxy::instance()) audio->UnSetAudioForAds();
}

// kShowTitle has a space after the bracket that kTitle lacks, so a search for one exact title
// misses the breadcrumbs of the other.
void AnalyticsAdLayer::Show(Rewarded unit, Network_Analytic_Placement placement)
{
    AnalyticsAdLayerCrumb(kShowTitle, ManagerErrors::BreadcrumbType::Log,
                          {{"RewardedAdUnit", std::string(torvaneAds.Manager().Rewarded().UnitName(static_cast<int>(unit)))},
                           {"Context", "ManagerAds.ShowVR()"},
                           {"Event", "Showing Ad placement"},
                           {"Analytics placement", AnalyticsAdLayerPlacement(placement)}});
}

// The title is shared with the rewarded overload; the first pair's key and the Context value tell
// the two formats apart.
void AnalyticsAdLayer::Show(Interstitial unit, Network_Analytic_Placement placement)
{
    AnalyticsAdLayerCrumb(kShowTitle, ManagerErrors::BreadcrumbType::Log,
                          {{"InterstitialAdUnit", std::string(torvaneAds.Manager().Interstitials().UnitName(static_cast<int>(unit)))},
                           {"Context", "ManagerAds.ShowInterstitial()"},
                           {"Event", "Showing Ad placement"},
                           {"Analytics placement", AnalyticsAdLayerPlacement(placement)}});
}

// Each removal must name the same list and id as its Add: 0 to 2 on the facade's events, 3 and 4
// on each interstitial unit, 5 and 6 on the rewarded one. A listener missed here would stay in its
// list after the layer's destruction.
void AnalyticsAdLayer::RemoveListeners()
{
    TorvaneAds::OnBannerDisabled.Remove(AnalyticsAdLayerKey(this, 0));
    TorvaneAds::OnLoadInterstitial.Remove(AnalyticsAdLayerKey(this, 1));
    TorvaneAds::OnInterstitialDisabled.Remove(AnalyticsAdLayerKey(this, 2));
    for (Interstitial unit : kAnalyticsAdLayerInterstitials) {
        AdControllerEvents& events = torvaneAds.Manager().Interstitials().Specific(static_cast<int>(unit));
        events.loadFailed.Remove(AnalyticsAdLayerKey(this, 3));
        events.closed.Remove(AnalyticsAdLayerKey(this, 4));
    }
    for (Rewarded unit : kAnalyticsAdLayerRewarded) {
        AdControllerEvents& events = torvaneAds.Manager().Rewarded().Specific(static_cast<int>(unit));
        events.loadFailed.Remove(AnalyticsAdLayerKey(this, 5));
        events.closed.Remove(AnalyticsAdLayerKey(this, 6));
    }
}

}  // namespace Refactor
