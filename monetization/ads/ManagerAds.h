// The owner of the ad machinery for the run: the load queue and the three controllers (rewarded, interstitial,
// banner). It starts the ads network, gives every ad unit its ad-unit id once the remote configuration is ready
// (the local default configuration's ids, or the controllers' test ids with the test-ads debug feature), ticks
// the controllers every frame and routes listeners by ad type. Callers go through the ads facade.
#pragma once

#include <memory>

#include "monetization/ads/AdOrchestrator.h"
#include "monetization/ads/BannerController.h"
#include "monetization/ads/InterstitialController.h"
#include "monetization/ads/VRController.h"
#include "platform/event.h"

namespace Refactor {
class AdPluginInitialization;
}

class ManagerAds {
public:
    explicit ManagerAds(bool connected);
    ~ManagerAds();
    ManagerAds(const ManagerAds&) = delete;
    ManagerAds& operator=(const ManagerAds&) = delete;

    // Raised true when the application goes to the background, false when it comes back.
    Event<bool> onGameStateChange;

    // Starts the network without waiting for it, and configures the units now or once the remote
    // configuration is initialised.
    void Initialize();
    void ConfigurePlacements();
    void Update(float scaledDeltaSeconds, float unscaledDeltaSeconds);
    // True drops every interstitial and banner held and hides the banner; rewarded videos stay.
    void SetRemoveAds(bool removed);
    void ApplicationPause() { onGameStateChange.Raise(true); }
    void ApplicationResume() { onGameStateChange.Raise(false); }

    // The listener lists of an ad type, and of one unit of it.
    AdControllerEvents* General(AdOrchestrator::AdType type);
    AdControllerEvents* Specific(AdOrchestrator::AdType type, int unit);

    AdOrchestrator& GetAdOrchestrator() { return *adOrchestrator; }
    VRController& Rewarded() { return *vrController; }
    InterstitialController& Interstitials() { return *interstitialController; }
    BannerController& Banner() { return *bannerController; }
    const VRController& Rewarded() const { return *vrController; }
    const InterstitialController& Interstitials() const { return *interstitialController; }
    const BannerController& Banner() const { return *bannerController; }
    Refactor::AdPluginInitialization* PluginInitialization() { return adPluginInitialization.get(); }
    float deltaTime = 0.0f;

private:
    void NormalPlacements();
    void TestPlacements();

    std::unique_ptr<AdOrchestrator> adOrchestrator;
    std::unique_ptr<VRController> vrController;
    std::unique_ptr<InterstitialController> interstitialController;
    std::unique_ptr<BannerController> bannerController;
    std::unique_ptr<Refactor::AdPluginInitialization> adPluginInitialization;
};
