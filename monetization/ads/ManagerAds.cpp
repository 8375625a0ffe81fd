/*
 * Builds the load queue and the three ad controllers, then drives them through the run. Initialize
 * must be called once after construction: it starts the network plugin and sets the units' ids,
 * now or when the remote configuration reports ready. From then on Update passes the frame times
 * on, and the listener lookups route by ad type to the matching controller.
 */
#include "monetization/ads/ManagerAds.h"

#include "frame/ManagerDebug.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "monetization/ads/AdmobPluginInitialization.h"

// The queue is declared before the controllers, so it exists when they receive their reference to
// it and is destroyed after them.
ManagerAds::ManagerAds(bool connected)
    : adOrchestrator(AdOrchestrator::Create(*this, connected)),
      vrController(VRController::Create(*adOrchestrator)),
      interstitialController(InterstitialController::Create(*adOrchestrator)),
      bannerController(BannerController::Create(*adOrchestrator))
{
}

ManagerAds::~ManagerAds()
{
    // Initialize may have left a listener that captures this object, so it is taken off here in
    // case the configuration never became ready.
    RemoteConfig::RemoteConfigInitialized.Remove(EventKey::Explicit(this));
}

void ManagerAds::Initialize()
{
    auto plugin = std::make_unique<Refactor::AdmobPluginInitialization>(*this);
    plugin->Init();
    // The plugin is stored only after Init returns, so PluginInitialization() still gives null
    // while Init runs.
    adPluginInitialization = std::move(plugin);
    const RemoteConfig* config = RemoteConfig::instance();
    if (config && config->initialized()) {
        ConfigurePlacements();
        return;
    }
    RemoteConfig::RemoteConfigInitialized.Add(EventKey::Explicit(this), [this] { ConfigurePlacements(); });
}

void ManagerAds::ConfigurePlacements()
{
    if (ManagerDebug::IsDebugModuleActived(DebugFeatures::AdmobTestAds)) {
        TestPlacements();
    } else {
        NormalPlacements();
    }
    // Configuration happens once: with the listener gone, a later raise of the event does not set
    // the ids again.
    RemoteConfig::RemoteConfigInitialized.Remove(EventKey::Explicit(this));
}

// The ids come from the local default configuration, never from fetched values.
void ManagerAds::NormalPlacements()
{
    const RemoteConfig* config = RemoteConfig::instance();
    if (!config || !config->localData) return;
    const ADSC_Ad_unit_id& ids = config->localData->abtest_ads_control.ads_control.ad_unit_id;
    using Interstitial = InterstitialController::InterstitialAdUnit;
    vrController->SetPlacements({{static_cast<int>(VRController::RewardedAdUnit::Common), ids.rewarded, true}});
    // The last value of each entry tells whether the unit is automatic; First is not, so it is not
    // queued again after it closes.
    interstitialController->SetPlacements({{static_cast<int>(Interstitial::First), ids.interstitial_first, false},
                                           {static_cast<int>(Interstitial::Common), ids.interstitial_common, true},
                                           {static_cast<int>(Interstitial::Countdown), ids.interstitial_countdown, true}});
    bannerController->SetPlacements({{static_cast<int>(BannerController::BannerAdUnit::Common), ids.banner, true}});
}

void ManagerAds::TestPlacements()
{
    vrController->SetTestPlacements();
    interstitialController->SetTestPlacements();
    bannerController->SetTestPlacements();
}

void ManagerAds::Update(float scaledDeltaSeconds, float unscaledDeltaSeconds)
{
    deltaTime = scaledDeltaSeconds;
    vrController->Tick(scaledDeltaSeconds);
    interstitialController->Tick(scaledDeltaSeconds);
    bannerController->Tick(scaledDeltaSeconds);
    // The queue ticks last, so a load that a controller enqueues during its own tick is already
    // there in the same frame. It alone also receives the unscaled time.
    adOrchestrator->Tick(scaledDeltaSeconds, unscaledDeltaSeconds);
}

void ManagerAds::SetRemoveAds(bool removed)
{
    // Passing false does nothing here; it does not bring back ads that were dropped earlier.
    if (!removed) return;
    interstitialController->DeallocateAll();
    // The banner is hidden before its ads are released.
    bannerController->Hide();
    bannerController->DeallocateAll();
}

AdControllerEvents* ManagerAds::General(AdOrchestrator::AdType type)
{
    switch (type) {
    case AdOrchestrator::AdType::rewarded: return &vrController->General();
    case AdOrchestrator::AdType::interstitial: return &interstitialController->General();
    case AdOrchestrator::AdType::banner: return &bannerController->General();
    }
    // Reached only by a value outside the three ad types, so a caller that casts an integer must
    // be ready for null.
    return nullptr;
}

// The unit number is handed on as given, so it must be one that the chosen controller knows.
AdControllerEvents* ManagerAds::Specific(AdOrchestrator::AdType type, int unit)
{
    switch (type) {
    case AdOrchestrator::AdType::rewarded: return &vrController->Specific(unit);
    case AdOrchestrator::AdType::interstitial: return &interstitialController->Specific(unit);
    case AdOrchestrator::AdType::banner: return &bannerController->Specific(unit);
    }
    return nullptr;
}
