// The ads facade: every ad call of the game goes through it, and it reaches the ads network of the platform
// (platform/ads.h) attached to the game host. It shows interstitials and rewarded videos by ad unit, keeps the
// two ad countdowns, and hands out the full-screen events by ad type and by unit. Without a network, or while
// ads are removed, no ad is ever loaded and every request takes its not-loaded road at once.
//
// The serial load queue with retries, the unit and placement rules of the remote configuration and the banner
// controller come with the ads work; until then every unit is its own unit, every placement is allowed, and the
// facade asks the network once for each unit when it starts.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/Singleton.h"
#include "monetization/AdOrchestrator.h"
#include "monetization/AdRules.h"
#include "monetization/BannerController.h"
#include "monetization/InterstitialController.h"
#include "monetization/Network_Analytic_Placement.h"
#include "monetization/VRController.h"
#include "platform/ads.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"

class AdsNetwork;

namespace Refactor {

class TorvaneAds : public ZUNO::Singleton<TorvaneAds> {
public:
    using Action = std::function<void()>;

    // Raised after a load request of that unit was passed on to the network.
    static inline Event<BannerController::BannerAdUnit> OnLoadBanner;
    static inline Event<InterstitialController::InterstitialAdUnit> OnLoadInterstitial;
    // Raised with the placement when a show request finds no loaded ad.
    static inline Event<Network_Analytic_Placement> onInterstitialShow_NotLoaded;
    static inline Event<Network_Analytic_Placement> onVRShow_NotLoaded;
    static void ResetForNewRun()
    {
        OnLoadBanner.Clear();
        OnLoadInterstitial.Clear();
        onInterstitialShow_NotLoaded.Clear();
        onVRShow_NotLoaded.Clear();
    }
    TORVANE_RUN_WIDE_STATE(TorvaneAds);

    // Unless ads are removed, asks the network for an ad of the unit (nothing while one is loaded).
    void LoadInterstitial(InterstitialController::InterstitialAdUnit unit);
    void LoadVideoReward(VRController::RewardedAdUnit unit);
    void LoadBanner(BannerController::BannerAdUnit unit);

    // The banner: shown over the game once loaded, unless ads are removed; hidden until shown again.
    void ShowBanner() { ShowCurrentBanner(); }
    void ShowCurrentBanner();
    void HideBanner();
    bool isBannerShown() const { return bannerShown; }
    // The driving scene: on shows the banner and resumes the in-game interstitial countdown (restarting it from
    // its full length when it had run out); off hides the banner and pauses that countdown.
    void ToggleAdsActionPhase(bool on);
    bool IsActionPhaseCountdownPaused() const { return actionPhaseCountdownPaused; }

    // Shows an interstitial of the unit at the placement when one is loaded, the rules allow it and ads are
    // not removed; otherwise `onAdNotLoaded` runs at once.
    void ShowInterstitial(InterstitialController::InterstitialAdUnit unit, Network_Analytic_Placement placement,
                          Action onAdNotLoaded);
    // Shows a rewarded video of the unit: `onReward` runs when it has paid, before its closed event; without a
    // loaded video `onNotLoaded` runs at once.
    void ShowRewarded(VRController::RewardedAdUnit unit, Network_Analytic_Placement placement,
                      std::function<void(const AdReward&)> onReward, Action onNotLoaded);
    bool IsLoaded(VRController::RewardedAdUnit unit) const;
    bool IsLoaded(InterstitialController::InterstitialAdUnit unit) const;
    // Asks the network for an ad of the unit (nothing while one is loaded or ads are removed).
    void LoadAd(AdOrchestrator::AdType type, int unit);

    // The ad rules' active placements: each is listed once; removing an absent one changes nothing.
    void AddPlacement(Network_Analytic_Placement activePlacement);
    void RemovePlacement(Network_Analytic_Placement activePlacement);
    bool HasPlacement(Network_Analytic_Placement activePlacement) const;

    // Ads removed (the remove-ads purchase): nothing shows any more.
    void SetAdsRemoved(bool removed) { adsRemoved = removed; }
    bool AreAdsRemoved() const { return adsRemoved; }
    Network_Analytic_Placement lastPlacement() const { return placement; }
    Network_Analytic_Placement lastInterstitialPlacement = Network_Analytic_Placement::NONE;
    Network_Analytic_Placement lastVRPlacement = Network_Analytic_Placement::NONE;

    // Makes the countdown last at least `seconds` from now (an expired one restarts with that time) and clears
    // its over flag. Countdowns run on unscaled time: ads pace the player's real time.
    void AddSecondsToTimer(AdRules::CountdownId id, float seconds);
    float CountdownSecondsLeft(AdRules::CountdownId id) const;
    bool IsCountdownOver(AdRules::CountdownId id) const;

    // Every rewarded video that pays, whatever its unit and placement: once per reward, after the caller's own
    // reward step.
    template <class C>
    void SetListener_OnRewarded(C* subscriber, void (C::*method)())
    {
        rewardedAny.Add(subscriber, method);
    }
    template <class C>
    void RemoveListener_OnRewarded(C* subscriber, void (C::*method)())
    {
        rewardedAny.Remove(subscriber, method);
    }

    // Full-screen events by ad type (any unit).
    template <class C>
    void SetListener_OnAdOpened(AdOrchestrator::AdType type, C* subscriber, void (C::*method)())
    {
        openedByType[type].Add(subscriber, method);
    }
    template <class C>
    void RemoveListener_OnAdOpened(AdOrchestrator::AdType type, C* subscriber, void (C::*method)())
    {
        openedByType[type].Remove(subscriber, method);
    }
    // An ad of one unit has loaded (the unit rewritten by the unit rules unless `ignoreAdUnitRules`).
    template <class T_AdUnit, class C>
    void SetSpecificListener_OnAdLoaded(AdOrchestrator::AdType type, T_AdUnit unit, C* subscriber, void (C::*method)(),
                                        bool ignoreAdUnitRules)
    {
        loadedByUnit[UnitKey(type, RuledUnit(static_cast<int>(unit), ignoreAdUnitRules))].Add(subscriber, method);
    }
    template <class T_AdUnit, class C>
    void RemoveSpecificListener_OnAdLoaded(AdOrchestrator::AdType type, T_AdUnit unit, C* subscriber,
                                           void (C::*method)(), bool ignoreAdUnitRules)
    {
        loadedByUnit[UnitKey(type, RuledUnit(static_cast<int>(unit), ignoreAdUnitRules))].Remove(subscriber, method);
    }
    // Full-screen events of one unit. The unit is rewritten by the unit rules unless `ignoreAdUnitRules`.
    template <class T_AdUnit, class C>
    void SetSpecificListener_OnAdClosed(AdOrchestrator::AdType type, T_AdUnit unit, C* subscriber, void (C::*method)(),
                                        bool ignoreAdUnitRules)
    {
        closedByUnit[UnitKey(type, RuledUnit(static_cast<int>(unit), ignoreAdUnitRules))].Add(subscriber, method);
    }
    template <class T_AdUnit, class C>
    void RemoveSpecificListener_OnAdClosed(AdOrchestrator::AdType type, T_AdUnit unit, C* subscriber,
                                           void (C::*method)(), bool ignoreAdUnitRules)
    {
        closedByUnit[UnitKey(type, RuledUnit(static_cast<int>(unit), ignoreAdUnitRules))].Remove(subscriber, method);
    }
    template <class T_AdUnit, class C>
    void SetSpecificListener_OnAdFailedToShow(AdOrchestrator::AdType type, T_AdUnit unit, C* subscriber,
                                              void (C::*method)(const AdError&), bool ignoreAdUnitRules)
    {
        failedByUnit[UnitKey(type, RuledUnit(static_cast<int>(unit), ignoreAdUnitRules))].Add(subscriber, method);
    }
    template <class T_AdUnit, class C>
    void RemoveSpecificListener_OnAdFailedToShow(AdOrchestrator::AdType type, T_AdUnit unit, C* subscriber,
                                                 void (C::*method)(const AdError&), bool ignoreAdUnitRules)
    {
        failedByUnit[UnitKey(type, RuledUnit(static_cast<int>(unit), ignoreAdUnitRules))].Remove(subscriber, method);
    }

    // The network's name of a unit: the unit's member name ("Common", "Countdown").
    static std::string AdUnitId(AdOrchestrator::AdType type, int unit);
    static std::string BannerUnitId(BannerController::BannerAdUnit unit);

protected:
    void Start() override;

private:
    using UnitKey = std::pair<AdOrchestrator::AdType, int>;
    struct Countdown {
        double endsAt = 0.0;
        bool over = true;
    };

    static int RuledUnit(int unit, bool) { return unit; }
    static AdsNetwork* Network();
    static AdFormat FormatOf(AdOrchestrator::AdType type);
    double Now() const;
    double CountdownNow(AdRules::CountdownId id) const;
    void RestartActionPhaseCountdown();
    bool IsUnitLoaded(AdOrchestrator::AdType type, int unit) const;
    void ShowFullScreen(AdOrchestrator::AdType type, int unit, std::function<void(const AdReward&)> onReward);

    bool bannerShown = false;
    bool bannerWanted = false;
    bool actionPhaseCountdownPaused = false;
    double countdownPausedAt = 0.0;
    bool adsRemoved = false;
    Network_Analytic_Placement placement = Network_Analytic_Placement::NONE;
    std::vector<Network_Analytic_Placement> activePlacements;
    std::array<Countdown, 2> countdowns{};
    Event<> rewardedAny;
    std::map<AdOrchestrator::AdType, Event<>> openedByType;
    std::map<UnitKey, Event<>> loadedByUnit;
    std::map<UnitKey, Event<>> closedByUnit;
    std::map<UnitKey, Event<const AdError&>> failedByUnit;
};

}  // namespace Refactor
