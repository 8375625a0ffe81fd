// The ad breadcrumb layer: an optional listener around the ads facade that writes the ad events as crash-report
// breadcrumbs and, when a rewarded video closes, gives the player the game back (navigation input and canvas, the
// frame-rate checker, the ads time scale, the audio). The game's start-up does not build it; a developer build
// does with the Ads debug feature. It listens for as long as it lives.
#pragma once

#include <memory>

#include "monetization/ads/InterstitialController.h"
#include "monetization/ads/Network_Analytic_Placement.h"
#include "monetization/ads/VRController.h"

namespace Refactor {

class TorvaneAds;

class AnalyticsAdLayer {
public:
    static constexpr const char* kTitle = "[ADMOB]ManagerAds LOG";
    static constexpr const char* kShowTitle = "[ADMOB] ManagerAds LOG";

    // Sets up the banner, interstitial and rewarded listeners, in that order.
    static std::unique_ptr<AnalyticsAdLayer> Create(TorvaneAds& ads);
    ~AnalyticsAdLayer();
    AnalyticsAdLayer(const AnalyticsAdLayer&) = delete;
    AnalyticsAdLayer& operator=(const AnalyticsAdLayer&) = delete;

    void Show(VRController::RewardedAdUnit unit, Network_Analytic_Placement placement);
    void Show(InterstitialController::InterstitialAdUnit unit, Network_Analytic_Placement placement);

    TorvaneAds& torvaneAds;

private:
    explicit AnalyticsAdLayer(TorvaneAds& ads) : torvaneAds(ads) {}
    void SetUpBannerListeners();
    void SetUpInterstitialListeners();
    void SetUpRewardedListeners();
    void OnRewardedClosed();
    void RemoveListeners();
};

}  // namespace Refactor
