/*
 * Forwards the game's ad requests to the ads owner, which exists from construction, and to the ad
 * rules, which exist only once Initialize has run; hence the many tests of adRules with a neutral
 * answer when it is null. Update asks CanInitialize until start-up has happened, then ticks the
 * rules after the ads owner. Load calls queue units and show calls go to the controllers, while
 * closed and rewarded events come back through listeners to the rules. DisableAds sets the flag
 * that stops banner and interstitial requests here and tells the ads owner too.
 */
#include "monetization/ads/TorvaneAds.h"

#include "frame/BuildFlavour.h"
#include "frame/FirebaseRemoteConfig.h"
#include "frame/GameHost.h"
#include "frame/ManagerDebug.h"
#include "frame/ManagerErrors.h"
#include "monetization/ads/AnalyticsAdLayer.h"
#include "monetization/store/InAppsManager.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"

namespace Refactor {
namespace {

// A missing device counts as unreachable, so the ads owner can be built before there is one.
bool TorvaneAdsReachable()
{
    const Device* device = GameHost::device();
    return device && device->internetReachability() != NetworkReachability::NotReachable;
}

// T needs a static instance() and an initialized() test. A null instance counts as not up, so the
// question may be asked on any frame.
template <class T>
bool TorvaneAdsServiceUp()
{
    const T* service = T::instance();
    return service && service->initialized();
}

// False means either "not bought" or "profile not there yet". That is why SetUpRemoveAds waits for
// a late profile and the load methods ask again at each call.
bool TorvaneAdsProfileRemovedAds()
{
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    if (!playerData || !playerData->initialized() || !playerData->profilePlayerInfo) return false;
    const auto& record = playerData->profilePlayerInfo->playerPersistentData;
    return record && record->hasRemoveAds();
}

}  // namespace

// Reachability is read once, here. managerAds is set from this point on, so loads can be queued
// before Initialize has run.
TorvaneAds::TorvaneAds() : managerAds(std::make_unique<ManagerAds>(TorvaneAdsReachable())) {}

// Both events are static and outlive the facade, and their callbacks capture this, so they must be
// taken off here. The key is built from this just as in SetUpRemoveAds. That method can return
// before adding anything, so Remove also runs for keys that were never added.
TorvaneAds::~TorvaneAds()
{
    const EventKey key = EventKey::Explicit(this);
    ManagerPlayerData::OnInitialize.Remove(key);
    InAppsManager::PurchaseDone.Remove(key);
}

// The player profile is not among the conditions: SetUpRemoveAds copes with one that arrives
// later. The initializing test keeps the answer false while start-up is under way.
bool TorvaneAds::CanInitialize()
{
    return TorvaneAdsServiceUp<ManagerDebug>() && TorvaneAdsServiceUp<ManagerSaveGame>() &&
           TorvaneAdsServiceUp<FirebaseRemoteConfig>() && !initializing;
}

void TorvaneAds::Initialize(std::function<void()>)
{
    if (initializing || initialized()) return;
    initializing = true;
    state = PluginState::INITIALIZING;
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::Admob, PluginState::INITIALIZING);
    // Runs before managerAds->Initialize, so a remove-ads flag already known reaches the ads owner
    // before it starts.
    SetUpRemoveAds();
    adRules = AdRules::Create();
    // The rules receive the closed event of the unit First alone; the listener added next hears
    // the closed event of the whole interstitial type.
    adRules->Initialize(*this, managerAds->Interstitials().Specific(InterstitialController::InterstitialAdUnit::First).closed);
    // OnInterstitialClosed and OnRewarded use adRules without a null test, so these two listeners
    // may be added only after the rules are created.
    managerAds->General(AdOrchestrator::AdType::interstitial)->closed.Add(EventKey::Explicit(this), [this] { OnInterstitialClosed(); });
    managerAds->Rewarded().OnRewardedListeners().Add(EventKey::Explicit(this), [this] { OnRewarded(); });
    managerAds->Initialize();
    if (IsDeveloperBuild() && ManagerDebug::IsDebugModuleActived(DebugFeatures::Ads)) adLayer = AnalyticsAdLayer::Create(*this);
    state = PluginState::READY;
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::Admob, PluginState::READY);
    // The flags are settled before OnInitialize is raised, so a listener that calls back into the
    // facade finds it started.
    isInitialized = true;
    initializing = false;
    OnInitialize.Raise();
}

void TorvaneAds::SetUpRemoveAds()
{
    // With ads already removed there is nothing left to wait for: no profile or purchase listener
    // is added, and no banner veil will be made.
    if (TorvaneAdsProfileRemovedAds() || ManagerDebug::IsDebugModuleActived(DebugFeatures::Remove_Ads)) {
        DisableAds();
        return;
    }
    const EventKey key = EventKey::Explicit(this);
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    if (!playerData || !playerData->initialized()) {
        // Needed only while the profile is not up; once it is, the test at the top of this method
        // has already read it.
        ManagerPlayerData::OnInitialize.Add(key, [this] {
            if (TorvaneAdsProfileRemovedAds()) DisableAds();
        });
    }
    InAppsManager::PurchaseDone.Add(key, [this](StoreItem, bool) { OnPurchaseDone(); });
    managerAds->General(AdOrchestrator::AdType::banner)->loaded.Add(key, [this] { CreateBannerVeil(); });
}

void TorvaneAds::OnPurchaseDone()
{
    managerAds->SetRemoveAds(true);
}

// Once per run, on the first banner load; the template comes with the built-in resources.
void TorvaneAds::CreateBannerVeil()
{
    // The pointer doubles as the "done" mark. While it is null, also after a missing template, the
    // next banner load tries again.
    if (bannerVeil || !engine().HasTemplate(kBannerVeilTemplate)) return;
    bannerVeil = engine().Instantiate(kBannerVeilTemplate);
}

void TorvaneAds::ApplicationPause()
{
    // This also stands in for a null test: adRules is created during Initialize, so it may be used
    // once the facade is initialized.
    if (!initialized()) return;
    managerAds->ApplicationPause();
    adRules->OnApplicationPause();
}

void TorvaneAds::ApplicationResume()
{
    if (!initialized()) return;
    managerAds->ApplicationResume();
    adRules->OnApplicationResume();
}

// The facade starts itself once the services it needs are up; the start-up lists do not wait for it.
void TorvaneAds::Update()
{
    // Initialize finishes within this call, so the rules get their first update in the same frame.
    if (!initialized() && CanInitialize()) Initialize(nullptr);
    const float unscaled = engine().time().unscaledDeltaTime();
    // Ticked before start-up as well, since loads may already be queued. The ads owner gets both
    // scaled and unscaled time, the rules only deltaTime.
    managerAds->Update(engine().time().deltaTime(), unscaled);
    if (!initialized()) return;
    deltaTime = engine().time().deltaTime();
    adRules->Update(deltaTime);
}

// One way only: nothing in this class sets removeAds back to false, and SetAdsRemoved(false) does
// nothing.
void TorvaneAds::DisableAds()
{
    removeAds = true;
    managerAds->SetRemoveAds(true);
}

// Before the facade has started, a screen may already ask for loads: the saved remove-ads flag holds then too.
void TorvaneAds::LoadInterstitial(InterstitialController::InterstitialAdUnit unit)
{
    if (removeAds || TorvaneAdsProfileRemovedAds()) return;
    // The unit is queued as given; unit rules apply to showing and to unit listeners, not to
    // loading. The event follows the queueing, so a refused load raises nothing.
    managerAds->Interstitials().Enqueue(unit);
    OnLoadInterstitial.Raise(unit);
}

// Has no remove-ads test, because rewarded videos stay available, and it raises no load event.
void TorvaneAds::LoadVideoReward(VRController::RewardedAdUnit unit)
{
    managerAds->Rewarded().Enqueue(unit);
}

void TorvaneAds::LoadBanner(BannerController::BannerAdUnit unit)
{
    if (removeAds || TorvaneAdsProfileRemovedAds()) return;
    managerAds->Banner().Enqueue(unit);
    OnLoadBanner.Raise(unit);
}

// The unit is the number of the type's own unit enum, so the same number means a different unit
// for each type. A type outside the three does nothing.
void TorvaneAds::LoadAd(AdOrchestrator::AdType type, int unit)
{
    switch (type) {
    case AdOrchestrator::AdType::rewarded: return LoadVideoReward(static_cast<VRController::RewardedAdUnit>(unit));
    case AdOrchestrator::AdType::interstitial:
        return LoadInterstitial(static_cast<InterstitialController::InterstitialAdUnit>(unit));
    case AdOrchestrator::AdType::banner: return LoadBanner(static_cast<BannerController::BannerAdUnit>(unit));
    }
}

// The rules count every request, also while ads are removed; a refused request goes on at once and raises nothing.
void TorvaneAds::ShowInterstitial(InterstitialController::InterstitialAdUnit unit, Network_Analytic_Placement placement,
                                  Action onAdNotLoaded)
{
    int ruled = static_cast<int>(unit);
    // CheckAdUnits may change ruled in place, and the changed value is what Show receives below.
    if (adRules) adRules->CheckAdUnits(AdOrchestrator::AdType::interstitial, ruled);
    // Recorded before the decision, so lastPlacement() also names a request that is then refused.
    lastInterstitialPlacement = placement;
    lastShowPlacement = placement;
    // Asked on its own line, ahead of removeAds: behind a short-circuit the rules would miss
    // requests made while ads are removed. Without rules the request is refused.
    const bool allowed = adRules && adRules->CanShowInterstitial(placement);
    if (!allowed || removeAds) {
        if (onAdNotLoaded) onAdNotLoaded();
        return;
    }
    // The wrapper is built only if someone listens at this moment. The caller's callback is moved
    // into it and runs first, then the event; it is tested because the caller may pass an empty
    // one.
    if (onInterstitialShow_NotLoaded.HasListeners()) {
        onAdNotLoaded = [first = std::move(onAdNotLoaded), placement] {
            if (first) first();
            onInterstitialShow_NotLoaded.Raise(placement);
        };
    }
    // A placement without a name is passed on as empty text.
    managerAds->Interstitials().Show(static_cast<InterstitialController::InterstitialAdUnit>(ruled), onAdNotLoaded,
                                     std::string(EnumName(placement).value_or("")));
}

// Neither the rules nor removeAds are asked, and the unit is shown as given. The not-loaded
// callback is wrapped as in ShowInterstitial.
void TorvaneAds::ShowVideoReward(VRController::RewardedAdUnit unit, VRController::OnRewarded onRewarded,
                                 Network_Analytic_Placement placement, Action onNotLoaded)
{
    lastVRPlacement = placement;
    lastShowPlacement = placement;
    if (onVRShow_NotLoaded.HasListeners()) {
        onNotLoaded = [first = std::move(onNotLoaded), placement] {
            if (first) first();
            onVRShow_NotLoaded.Raise(placement);
        };
    }
    managerAds->Rewarded().Show(unit, std::move(onRewarded), onNotLoaded, std::string(EnumName(placement).value_or("")));
}

void TorvaneAds::ShowBanner(BannerController::BannerAdUnit unit)
{
    if (removeAds) return;
    managerAds->Banner().Show(unit);
}

void TorvaneAds::ShowCurrentBanner()
{
    // The refusal sits here, so ToggleAdsActionPhase(true) needs no test of its own.
    if (removeAds) return;
    managerAds->Banner().ShowCurrent();
}

void TorvaneAds::OnInterstitialClosed()
{
    adRules->OnInterstitialClosed();
}

void TorvaneAds::OnRewarded()
{
    adRules->OnRewarded();
}

// Only the local copy of the unit is rewritten, and the events of the resulting unit are returned.
// Removing a listener resolves the unit anew, so pass the same ignoreAdUnitRules as when adding
// it. Callers must test the result for null.
AdControllerEvents* TorvaneAds::UnitEvents(AdOrchestrator::AdType type, int unit, bool ignoreAdUnitRules)
{
    if (!ignoreAdUnitRules && adRules) adRules->CheckAdUnits(type, unit);
    return managerAds->Specific(type, unit);
}

std::optional<AdResponseInfo> TorvaneAds::ResponseInfoOf(AdOrchestrator::AdType type, int unit) const
{
    switch (type) {
    case AdOrchestrator::AdType::rewarded: return managerAds->Rewarded().GetResponseInfo(unit);
    case AdOrchestrator::AdType::interstitial: return managerAds->Interstitials().GetResponseInfo(unit);
    case AdOrchestrator::AdType::banner: return managerAds->Banner().GetResponseInfo(unit);
    }
    return std::nullopt;
}

void TorvaneAds::ToggleAdsActionPhase(bool on)
{
    if (on) {
        ShowCurrentBanner();
        ResumeActionPhaseInterstitial();
        return;
    }
    HideBanner();
    PauseActionPhaseInterstitial();
}

void TorvaneAds::ToggleInterstitialsActionPhase(bool on)
{
    if (on) {
        ResumeActionPhaseInterstitial();
        return;
    }
    PauseActionPhaseInterstitial();
}

void TorvaneAds::ResumeActionPhaseInterstitial()
{
    if (!adRules) return;
    // A countdown that has run out is started again; one that was paused partway is resumed
    // instead, so a break does not cost the progress made.
    if (adRules->TimerIsOver(AdRules::CountdownId::ActionPhaseCountdown)) {
        adRules->RestartTimer(AdRules::CountdownId::ActionPhaseCountdown);
        return;
    }
    adRules->ResumeTimer(AdRules::CountdownId::ActionPhaseCountdown);
}

void TorvaneAds::PauseActionPhaseInterstitial()
{
    if (adRules) adRules->PauseTimer(AdRules::CountdownId::ActionPhaseCountdown);
}

bool TorvaneAds::IsActionPhaseCountdownPaused() const
{
    return adRules && adRules->TimerIsPaused(AdRules::CountdownId::ActionPhaseCountdown);
}

// Without rules a timer counts as over, in step with the 0 seconds CountdownSecondsLeft gives.
// ShowInterstitial still refuses in that state.
bool TorvaneAds::IsTimerOver(AdRules::CountdownId id) const
{
    return !adRules || adRules->TimerIsOver(id);
}

float TorvaneAds::CountdownSecondsLeft(AdRules::CountdownId id) const
{
    return adRules ? adRules->SecondsLeft(id) : 0.0f;
}

void TorvaneAds::RestartInterstitialTimers()
{
    if (!adRules) return;
    adRules->RestartTimer(AdRules::CountdownId::ActionPhaseCountdown);
    adRules->RestartTimer(AdRules::CountdownId::Interstitials);
}

// Before the rules exist the listener is dropped, not kept for later, so set it after
// OnInitialize. Added seconds and placements are dropped in the same way.
void TorvaneAds::SetTimerListener(AdRules::CountdownId id, EventKey key, Action action)
{
    if (adRules) adRules->SetTimerListener(id, key, std::move(action));
}

void TorvaneAds::RemoveTimerListener(AdRules::CountdownId id, EventKey key)
{
    if (adRules) adRules->RemoveTimerListener(id, key);
}

void TorvaneAds::AddSecondsToTimer(AdRules::CountdownId id, float seconds)
{
    if (adRules) adRules->AddSecondsToTimer(id, seconds);
}

void TorvaneAds::AddPlacement(Network_Analytic_Placement placement)
{
    if (adRules) adRules->AddPlacement(placement);
}

void TorvaneAds::RemovePlacement(Network_Analytic_Placement placement)
{
    if (adRules) adRules->RemovePlacement(placement);
}

bool TorvaneAds::IsTherePlacement(Network_Analytic_Placement placement) const
{
    return adRules && adRules->IsTherePlacement(placement);
}

}  // namespace Refactor
