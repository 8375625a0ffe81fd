// The ad policy: whether an interstitial may show at a placement (its remote switch, the between-interstitials
// countdown, the in-game countdown for the countdown placement, and the placement rules of pause, garage start
// and challenge retry), which unit serves a request (First until the first First-unit interstitial has closed,
// Countdown served by Common while units are merged), the two real-time countdowns, which are checked once per
// second of game time, when the banner is visible, and the list of active placements.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "monetization/ads/AdOrchestrator.h"
#include "monetization/ads/AdUnitRule.h"
#include "monetization/ads/InterstitialRule.h"
#include "monetization/ads/Network_Analytic_Placement.h"
#include "platform/event.h"

namespace DAREdovu::Utils {
class AdCountdown;
}
class NavScreen;
class NavPopUp;
enum class ActionPhaseGameState;
enum class Scenes;

namespace Refactor {

class TorvaneAds;

class AdRules {
public:
    enum class CountdownId { Interstitials = 0, ActionPhaseCountdown = 1 };
    static constexpr float TIME_TO_CHECK_COUNTDOWNS = 1.0f;
    static inline const std::vector<std::string> screenBannerIsHidden{"UIStore",        "UIWorkshopNew", "UIFreeCamMode",
                                                                      "UIPhotoPreview", "UIPhotoMode",   "CinematicCanvas"};
    static const std::vector<Network_Analytic_Placement>& DefaultPlacements();

    static std::unique_ptr<AdRules> Create();
    AdRules();
    ~AdRules();
    AdRules(const AdRules&) = delete;
    AdRules& operator=(const AdRules&) = delete;

    // `firstUnitClosed`: the close listeners of the interstitial unit First, without unit rules.
    AdRules& Initialize(TorvaneAds& ads, Event<>& firstUnitClosed);

    bool CanShowInterstitial(Network_Analytic_Placement placement);
    void CheckAdUnits(AdOrchestrator::AdType type, int& unit);
    void AddUnitRule(std::unique_ptr<AdUnitRule> rule);
    bool IsThereUnitRule(AdUnitRule::AdUnitRuleId id) const;
    void RemoveAdUnitRule(AdUnitRule::AdUnitRuleId id);

    void Update(float deltaTime);
    void OnApplicationPause();
    void OnApplicationResume();
    // Any interstitial closed, or a rewarded video's reward earned.
    void OnInterstitialClosed();
    void OnRewarded();

    void RestartTimer(CountdownId id);
    void PauseTimer(CountdownId id);
    void ResumeTimer(CountdownId id);
    bool TimerIsOver(CountdownId id) const;
    bool TimerIsPaused(CountdownId id) const;
    float SecondsLeft(CountdownId id) const;
    void SetTimerListener(CountdownId id, EventKey key, std::function<void()> action);
    void RemoveTimerListener(CountdownId id, EventKey key);
    void AddSecondsToTimer(CountdownId id, float seconds);
    DAREdovu::Utils::AdCountdown& Countdown(CountdownId id) { return *adCountdowns[static_cast<std::size_t>(id)]; }

    void AddPlacement(Network_Analytic_Placement placement);
    void RemovePlacement(Network_Analytic_Placement placement);
    bool IsTherePlacement(Network_Analytic_Placement placement) const;
    const std::vector<Network_Analytic_Placement>& Placements() const { return placementList; }

private:
    void BuildCountdowns();
    void BuildBannerRules();
    void BuildInterstitialRules();
    void BuildUnitRules(Event<>& firstUnitClosed);
    void CheckBothCountdowns();
    void RestartOrResume(CountdownId id);
    void OnNewGameState(ActionPhaseGameState state);
    void OnSceneLoaded(Scenes scene);
    void OnRemoteConfigReaded();
    void OnScreenShowed(NavScreen* screen);
    void OnPopUpHidden();
    void OnLoadingDisabled();
    static bool ScreenHidesBanner(const NavScreen* screen);

    TorvaneAds* torvaneAds = nullptr;
    std::vector<Network_Analytic_Placement> placementList;
    std::map<Network_Analytic_Placement, std::unique_ptr<InterstitialRule>> placementRulePair;
    std::vector<std::unique_ptr<AdUnitRule>> adUnitRules;
    std::array<std::unique_ptr<DAREdovu::Utils::AdCountdown>, 2> adCountdowns;
    float counter = 0.0f;
};

}  // namespace Refactor

using Refactor::AdRules;
