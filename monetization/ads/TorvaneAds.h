// The ads facade: every ad call of the game goes through it. Behind it stand the ads owner (the load queue and
// the banner, interstitial and rewarded controllers) and the ad rules. It loads units through the queue, shows
// an interstitial only where the rules allow it, rewrites units by the unit rules, keeps the two interstitial
// countdowns and hands out the ad events by type and by unit. Once ads are removed no banner or interstitial is
// requested or shown; rewarded videos stay available. It starts itself, on the first frame at which the debug
// switchboard, the save manager and the remote-configuration fetcher are up.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "monetization/ads/AdOrchestrator.h"
#include "monetization/ads/AdRules.h"
#include "monetization/ads/BannerController.h"
#include "monetization/ads/InterstitialController.h"
#include "monetization/ads/ManagerAds.h"
#include "monetization/ads/Network_Analytic_Placement.h"
#include "monetization/ads/VRController.h"
#include "platform/ads.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"

class GameObject;

namespace Refactor {

class AnalyticsAdLayer;

class TorvaneAds : public ZUNO::Singleton<TorvaneAds>, public ManagerableBase {
public:
    using Action = std::function<void()>;
    static constexpr const char* kBannerVeilTemplate = "Prefabs/Canvas_BannerVeil";

    static inline Event<> OnInitialize;
    // Raised after a load request of that unit was passed on.
    static inline Event<BannerController::BannerAdUnit> OnLoadBanner;
    static inline Event<InterstitialController::InterstitialAdUnit> OnLoadInterstitial;
    // Raised with the placement when a show request finds no loaded ad.
    static inline Event<Network_Analytic_Placement> onInterstitialShow_NotLoaded;
    static inline Event<Network_Analytic_Placement> onVRShow_NotLoaded;
    // For the breadcrumb layer; the facade never raises them.
    static inline Event<> OnBannerDisabled;
    static inline Event<> OnInterstitialDisabled;
    static void ResetForNewRun()
    {
        OnInitialize.Clear();
        OnLoadBanner.Clear();
        OnLoadInterstitial.Clear();
        onInterstitialShow_NotLoaded.Clear();
        onVRShow_NotLoaded.Clear();
        OnBannerDisabled.Clear();
        OnInterstitialDisabled.Clear();
    }
    TORVANE_RUN_WIDE_STATE(TorvaneAds);

    TorvaneAds();
    ~TorvaneAds() override;

    // ---- service ----
    bool CanInitialize() override;
    void Initialize(std::function<void()> onInitialize) override;
    void ApplicationPause() override;
    void ApplicationResume() override;

    // ---- remove ads ----
    void DisableAds();
    bool HasRemoveAds() const { return removeAds; }
    void SetAdsRemoved(bool removed)
    {
        if (removed) DisableAds();
    }
    bool AreAdsRemoved() const { return removeAds; }

    // ---- loading ----
    void LoadInterstitial(InterstitialController::InterstitialAdUnit unit);
    void LoadVideoReward(VRController::RewardedAdUnit unit);
    void LoadBanner(BannerController::BannerAdUnit unit);
    void LoadAd(AdOrchestrator::AdType type, int unit);
    bool IsLoaded(VRController::RewardedAdUnit unit) const { return managerAds->Rewarded().IsAvailable(unit); }
    bool IsLoaded(InterstitialController::InterstitialAdUnit unit) const { return managerAds->Interstitials().IsAvailable(unit); }
    bool IsLoaded(BannerController::BannerAdUnit unit) const { return managerAds->Banner().IsAvailable(unit); }

    // ---- showing ----
    // The unit is rewritten by the unit rules; the rules decide at every request. onAdNotLoaded runs when the
    // request is refused, ads are removed, or no ad is loaded.
    void ShowInterstitial(InterstitialController::InterstitialAdUnit unit, Network_Analytic_Placement placement,
                          Action onAdNotLoaded);
    void ShowVideoReward(VRController::RewardedAdUnit unit, VRController::OnRewarded onRewarded,
                         Network_Analytic_Placement placement, Action onNotLoaded);
    void ShowRewarded(VRController::RewardedAdUnit unit, Network_Analytic_Placement placement,
                      VRController::OnRewarded onReward, Action onNotLoaded)
    {
        ShowVideoReward(unit, std::move(onReward), placement, std::move(onNotLoaded));
    }
    void ShowBanner(BannerController::BannerAdUnit unit);
    void ShowBanner() { ShowCurrentBanner(); }
    void ShowCurrentBanner();
    void HideBanner() { managerAds->Banner().Hide(); }
    bool IsCurrentBannerShown() const { return managerAds->Banner().IsCurrentBannerShown(); }
    bool isBannerShown() const { return IsCurrentBannerShown(); }
    InterstitialController::InterstitialAdUnit GetLastInterstitialShown() const { return managerAds->Interstitials().GetLastShown(); }
    VRController::RewardedAdUnit GetLastVRShown() const { return managerAds->Rewarded().GetLastShown(); }
    BannerController::BannerAdUnit GetLastBannerShown() const { return managerAds->Banner().GetLastShown(); }
    float GetBannerHeight() const { return managerAds->Banner().GetBannerHeight(); }
    float GetBannerHeight2() const { return managerAds->Banner().GetBannerHeight2(); }
    // What the network told of the unit's last fill (none before one); the unit rules do not rewrite the unit.
    template <class T_AdUnit>
    std::optional<AdResponseInfo> GetResponseInfo(AdOrchestrator::AdType type, T_AdUnit unit) const
    {
        return ResponseInfoOf(type, static_cast<int>(unit));
    }
    Network_Analytic_Placement lastPlacement() const { return lastShowPlacement; }
    Network_Analytic_Placement lastInterstitialPlacement = Network_Analytic_Placement::NONE;
    Network_Analytic_Placement lastVRPlacement = Network_Analytic_Placement::NONE;

    // ---- the in-game countdown and the timers ----
    // On shows the banner and resumes the in-game countdown (restarting it when it had run out); off hides the
    // banner and pauses it. The Interstitials form leaves the banner alone.
    void ToggleAdsActionPhase(bool on);
    void ToggleInterstitialsActionPhase(bool on);
    void ResumeActionPhaseInterstitial();
    void PauseActionPhaseInterstitial();
    bool IsActionPhaseCountdownPaused() const;
    bool IsTimerOver(AdRules::CountdownId id) const;
    bool IsCountdownOver(AdRules::CountdownId id) const { return IsTimerOver(id); }
    float CountdownSecondsLeft(AdRules::CountdownId id) const;
    void RestartInterstitialTimers();
    void SetTimerListener(AdRules::CountdownId id, EventKey key, Action action);
    void RemoveTimerListener(AdRules::CountdownId id, EventKey key);
    void AddSecondsToTimer(AdRules::CountdownId id, float seconds);

    // ---- active placements ----
    void AddPlacement(Network_Analytic_Placement placement);
    void RemovePlacement(Network_Analytic_Placement placement);
    bool IsTherePlacement(Network_Analytic_Placement placement) const;
    bool HasPlacement(Network_Analytic_Placement placement) const { return IsTherePlacement(placement); }

    // ---- listeners by ad type ----
    template <class C>
    void SetListener_OnAdOpened(AdOrchestrator::AdType type, C* subscriber, void (C::*method)())
    {
        if (AdControllerEvents* events = managerAds->General(type)) events->opened.Add(subscriber, method);
    }
    template <class C>
    void RemoveListener_OnAdOpened(AdOrchestrator::AdType type, C* subscriber, void (C::*method)())
    {
        if (AdControllerEvents* events = managerAds->General(type)) events->opened.Remove(subscriber, method);
    }
    template <class C>
    void SetListener_OnAdClosed(AdOrchestrator::AdType type, C* subscriber, void (C::*method)())
    {
        if (AdControllerEvents* events = managerAds->General(type)) events->closed.Add(subscriber, method);
    }
    template <class C>
    void RemoveListener_OnAdClosed(AdOrchestrator::AdType type, C* subscriber, void (C::*method)())
    {
        if (AdControllerEvents* events = managerAds->General(type)) events->closed.Remove(subscriber, method);
    }
    template <class C>
    void SetListener_OnRewarded(C* subscriber, void (C::*method)())
    {
        managerAds->Rewarded().OnRewardedListeners().Add(subscriber, method);
    }
    template <class C>
    void RemoveListener_OnRewarded(C* subscriber, void (C::*method)())
    {
        managerAds->Rewarded().OnRewardedListeners().Remove(subscriber, method);
    }

    // ---- listeners of one unit: rewritten by the unit rules unless ignoreAdUnitRules ----
    template <class T_AdUnit, class C>
    void SetSpecificListener_OnAdLoaded(AdOrchestrator::AdType type, T_AdUnit unit, C* subscriber, void (C::*method)(),
                                        bool ignoreAdUnitRules)
    {
        if (AdControllerEvents* events = UnitEvents(type, static_cast<int>(unit), ignoreAdUnitRules)) events->loaded.Add(subscriber, method);
    }
    template <class T_AdUnit, class C>
    void RemoveSpecificListener_OnAdLoaded(AdOrchestrator::AdType type, T_AdUnit unit, C* subscriber,
                                           void (C::*method)(), bool ignoreAdUnitRules)
    {
        if (AdControllerEvents* events = UnitEvents(type, static_cast<int>(unit), ignoreAdUnitRules)) events->loaded.Remove(subscriber, method);
    }
    template <class T_AdUnit, class C>
    void SetSpecificListener_OnAdClosed(AdOrchestrator::AdType type, T_AdUnit unit, C* subscriber, void (C::*method)(),
                                        bool ignoreAdUnitRules)
    {
        if (AdControllerEvents* events = UnitEvents(type, static_cast<int>(unit), ignoreAdUnitRules)) events->closed.Add(subscriber, method);
    }
    template <class T_AdUnit, class C>
    void RemoveSpecificListener_OnAdClosed(AdOrchestrator::AdType type, T_AdUnit unit, C* subscriber,
                                           void (C::*method)(), bool ignoreAdUnitRules)
    {
        if (AdControllerEvents* events = UnitEvents(type, static_cast<int>(unit), ignoreAdUnitRules)) events->closed.Remove(subscriber, method);
    }
    // A banner has no show failure: the banner type is ignored.
    template <class T_AdUnit, class C>
    void SetSpecificListener_OnAdFailedToShow(AdOrchestrator::AdType type, T_AdUnit unit, C* subscriber,
                                              void (C::*method)(const AdError&), bool ignoreAdUnitRules)
    {
        if (type == AdOrchestrator::AdType::banner) return;
        if (AdControllerEvents* events = UnitEvents(type, static_cast<int>(unit), ignoreAdUnitRules)) events->fullScreenFailed.Add(subscriber, method);
    }
    template <class T_AdUnit, class C>
    void RemoveSpecificListener_OnAdFailedToShow(AdOrchestrator::AdType type, T_AdUnit unit, C* subscriber,
                                                 void (C::*method)(const AdError&), bool ignoreAdUnitRules)
    {
        if (type == AdOrchestrator::AdType::banner) return;
        if (AdControllerEvents* events = UnitEvents(type, static_cast<int>(unit), ignoreAdUnitRules)) events->fullScreenFailed.Remove(subscriber, method);
    }

    ManagerAds& Manager() { return *managerAds; }
    AdRules* Rules() { return adRules.get(); }
    // The breadcrumb layer, in a developer build with the Ads debug feature; else none.
    AnalyticsAdLayer* AdLayer() { return adLayer.get(); }
    float deltaTime = 0.0f;

protected:
    void Update() override;

private:
    AdControllerEvents* UnitEvents(AdOrchestrator::AdType type, int unit, bool ignoreAdUnitRules);
    std::optional<AdResponseInfo> ResponseInfoOf(AdOrchestrator::AdType type, int unit) const;
    void SetUpRemoveAds();
    void CreateBannerVeil();
    void OnPurchaseDone();
    void OnInterstitialClosed();
    void OnRewarded();

    std::unique_ptr<ManagerAds> managerAds;
    std::unique_ptr<AdRules> adRules;
    bool initializing = false;
    bool removeAds = false;
    Network_Analytic_Placement lastShowPlacement = Network_Analytic_Placement::NONE;
    GameObject* bannerVeil = nullptr;
    std::unique_ptr<AnalyticsAdLayer> adLayer;   // last: it leaves the controllers' lists before they go
};

}  // namespace Refactor
