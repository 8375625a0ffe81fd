/*
 * Decides about interstitials and the banner from the remote config, two countdowns and the events
 * of scenes, screens and loading. Initialize copies the default placements, builds the countdowns,
 * the placement rules and the unit rules, and subscribes to those events. From then on the
 * handlers act on the timers and the banner as events arrive, while Update checks the countdowns.
 * CanShowInterstitial combines the current config with the countdowns' stored flags. The
 * countdowns and the ads facade are null until Initialize, so it must come before any use of the
 * timers.
 */
#include "monetization/ads/AdRules.h"

#include <algorithm>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/AdCountdown.h"
#include "frame/GameHost.h"
#include "frame/LV_LoadingManager.h"
#include "frame/ManagerScenes.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "monetization/ads/InterstitialRuleChallengeFail.h"
#include "monetization/ads/InterstitialRuleGarage.h"
#include "monetization/ads/InterstitialRulePause.h"
#include "monetization/ads/InterstitialUnitAdRule.h"
#include "monetization/ads/InterstitialUnitAdRule_MergedUnits.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/engine.h"
#include "platform/type_name.h"
#include "ui/navigation/UINavigationManager.h"

namespace Refactor {
namespace {

// Null until the config and its in-game data exist. The result points into that data, so callers
// ask anew instead of keeping it.
const ADSC_frequency_control* AdRulesFrequency()
{
    const RemoteConfig* config = RemoteConfig::instance();
    if (!config || !config->inGameData) return nullptr;
    return &config->inGameData->abtest_ads_control.ads_control.ad_frequency_control;
}

// Without a config nothing counts as delivered, so missing data denies rather than allows.
bool AdRulesDelivered(Network_Analytic_Placement placement)
{
    const RemoteConfig* config = RemoteConfig::instance();
    return config && config->inGameData && config->inGameData->abtest_ads_control.GetPlacementDelivered(placement);
}

bool AdRulesMergeUnits()
{
    const ADSC_frequency_control* frequency = AdRulesFrequency();
    return frequency && frequency->merge_adUnits;
}

}  // namespace

const std::vector<Network_Analytic_Placement>& AdRules::DefaultPlacements()
{
    using P = Network_Analytic_Placement;
    static const std::vector<P> placements{
        P::banner_default, P::i_pause, P::i_garage, P::i_challenge_start, P::i_challenge_end, P::i_in_game_start,
        P::i_challenge_fail_retry, P::i_v2_pause, P::i_v2_gamemode_driveit, P::i_v2_garage_customization,
        P::i_v2_customization_actionphase, P::i_v2_car_claimed, P::r_generic, P::r_IAP_shop, P::r_workshop,
        P::r_currency_home, P::r_daily_reward, P::r_currency_garage, P::r_currency_modes, P::r_currency_pause,
        P::r_tutorial, P::r_currency_CIG};
    return placements;
}

std::unique_ptr<AdRules> AdRules::Create()
{
    return std::make_unique<AdRules>();
}

// Defined here, where AdCountdown is complete: the header only forward-declares it, and destroying
// its unique_ptr needs the full type.
AdRules::AdRules() = default;

AdRules::~AdRules()
{
    // The listeners registered by the build steps capture this object and share this one key, so
    // an event added there needs its removal here too.
    const EventKey key = EventKey::Explicit(this);
    ActionPhaseLogic::NewGameState.Remove(key);
    ManagerScenes::MainSceneLoaded.Remove(key);
    ManagerScenes::AdditiveSyncSceneLoaded.Remove(key);
    RemoteConfig::RemoteConfigReaded.Remove(key);
    UINavigationManager::ScreenShowed.Remove(key);
    UINavigationManager::PopUpShowed.Remove(key);
    UINavigationManager::PopUpHidden.Remove(key);
    LV_LoadingManager::OnLoadingDisabled.Remove(key);
}

AdRules& AdRules::Initialize(TorvaneAds& ads, Event<>& firstUnitClosed)
{
    // Set before the handlers are registered, because they use the facade directly; it must
    // outlive this object.
    torvaneAds = &ads;
    placementList = DefaultPlacements();
    BuildCountdowns();
    BuildBannerRules();
    BuildInterstitialRules();
    BuildUnitRules(firstUnitClosed);
    return *this;
}

// The first interstitial of a run is not held back; the in-game one waits its full length.
void AdRules::BuildCountdowns()
{
    const ADSC_frequency_control* frequency = AdRulesFrequency();
    const float between = frequency ? static_cast<float>(frequency->i_minimum_elapsed_time_between_interstitial) : 0.0f;
    const float inGame =
        frequency ? static_cast<float>(frequency->i_minimum_elapsed_time_between_countdown_interstitials) : 0.0f;
    adCountdowns[0] = std::make_unique<DAREdovu::Utils::AdCountdown>(between, nullptr);
    adCountdowns[1] = std::make_unique<DAREdovu::Utils::AdCountdown>(inGame, nullptr);
    adCountdowns[0]->SetMaxTime();
    adCountdowns[0]->CheckTime();
    const EventKey key = EventKey::Explicit(this);
    ActionPhaseLogic::NewGameState.Add(key, [this](ActionPhaseGameState state) { OnNewGameState(state); });
    ManagerScenes::MainSceneLoaded.Add(key, [this](Scenes scene) { OnSceneLoaded(scene); });
    ManagerScenes::AdditiveSyncSceneLoaded.Add(key, [this](Scenes scene) { OnSceneLoaded(scene); });
}

void AdRules::BuildBannerRules()
{
    const EventKey key = EventKey::Explicit(this);
    UINavigationManager::ScreenShowed.Add(key, [this](NavScreen* screen) { OnScreenShowed(screen); });
    UINavigationManager::PopUpShowed.Add(key, [this](NavPopUp*) { torvaneAds->HideBanner(); });
    UINavigationManager::PopUpHidden.Add(key, [this](NavPopUp*) { OnPopUpHidden(); });
    LV_LoadingManager::OnLoadingDisabled.Add(key, [this] { OnLoadingDisabled(); });
}

void AdRules::BuildInterstitialRules()
{
    // The pause rule gets a callable rather than a value, so it can read the countdown's state at
    // the moment it asks.
    placementRulePair[Network_Analytic_Placement::i_v2_pause] =
        std::make_unique<InterstitialRulePause>([this] { return TimerIsOver(CountdownId::Interstitials); });
    placementRulePair[Network_Analytic_Placement::i_in_game_start] = std::make_unique<InterstitialRuleGarage>();
    placementRulePair[Network_Analytic_Placement::i_challenge_fail_retry] = std::make_unique<InterstitialRuleChallengeFail>();
}

void AdRules::BuildUnitRules(Event<>& firstUnitClosed)
{
    // The First rule goes in before the merge rule, and CheckAdUnits runs the rules in list order
    // on the same variable, so the merge rule sees the unit that the First rule left.
    AddUnitRule(std::make_unique<InterstitialUnitAdRule>(firstUnitClosed));
    if (AdRulesMergeUnits()) AddUnitRule(std::make_unique<InterstitialUnitAdRule_MergedUnits>());
    RemoteConfig::RemoteConfigReaded.Add(EventKey::Explicit(this), [this] { OnRemoteConfigReaded(); });
}

// A newly read config may carry a different merge switch, so the merge rule is added or taken away
// to match. AddUnitRule drops a rule whose id is already in the list, so repeated reads do not
// stack it.
void AdRules::OnRemoteConfigReaded()
{
    if (!AdRulesMergeUnits()) {
        RemoveAdUnitRule(AdUnitRule::AdUnitRuleId::Merged);
        return;
    }
    AddUnitRule(std::make_unique<InterstitialUnitAdRule_MergedUnits>());
}

// A placement rule is asked on every request at its placement, whatever the rest decides.
bool AdRules::CanShowInterstitial(Network_Analytic_Placement placement)
{
    // Without a config this is false whatever the countdown says, and only an overriding placement
    // rule can still let the ad through.
    bool base = AdRulesDelivered(placement) && TimerIsOver(CountdownId::Interstitials);
    if (placement == Network_Analytic_Placement::i_in_game_countdown) {
        base = base && TimerIsOver(CountdownId::ActionPhaseCountdown);
    }
    const auto rule = placementRulePair.find(placement);
    if (rule == placementRulePair.end()) return base;
    const bool allowed = rule->second->EvaluateCondition();
    // An overriding rule stands in for the switch and the countdowns but not for its own
    // condition: base false, overridesRules true and allowed true gives true, while base true and
    // allowed false gives false.
    return (base || rule->second->overridesRules) && allowed;
}

void AdRules::CheckAdUnits(AdOrchestrator::AdType type, int& unit)
{
    for (const std::unique_ptr<AdUnitRule>& rule : adUnitRules) rule->CheckAdUnitRule(type, unit);
}

void AdRules::AddUnitRule(std::unique_ptr<AdUnitRule> rule)
{
    if (IsThereUnitRule(rule->GetId())) return;
    adUnitRules.push_back(std::move(rule));
}

bool AdRules::IsThereUnitRule(AdUnitRule::AdUnitRuleId id) const
{
    return std::ranges::any_of(adUnitRules, [id](const std::unique_ptr<AdUnitRule>& rule) { return rule->GetId() == id; });
}

void AdRules::RemoveAdUnitRule(AdUnitRule::AdUnitRuleId id)
{
    std::erase_if(adUnitRules, [id](const std::unique_ptr<AdUnitRule>& rule) { return rule->GetId() == id; });
}

void AdRules::Update(float deltaTime)
{
    counter += deltaTime;
    if (counter < TIME_TO_CHECK_COUNTDOWNS) return;
    // The surplus is dropped rather than carried over: with frames of 0.4 s the counter reaches
    // 1.2 on the third, the check runs, and counting starts again from 0.
    counter = 0.0f;
    CheckBothCountdowns();
}

void AdRules::CheckBothCountdowns()
{
    adCountdowns[0]->CheckTime();
    adCountdowns[1]->CheckTime();
}

void AdRules::OnApplicationPause()
{
    PauseTimer(CountdownId::Interstitials);
    PauseTimer(CountdownId::ActionPhaseCountdown);
}

void AdRules::OnApplicationResume()
{
    RestartOrResume(CountdownId::Interstitials);
    RestartOrResume(CountdownId::ActionPhaseCountdown);
}

void AdRules::RestartOrResume(CountdownId id)
{
    // On return to the game a countdown that was already over starts afresh, while one that was
    // not over is resumed.
    if (TimerIsOver(id)) {
        RestartTimer(id);
        return;
    }
    ResumeTimer(id);
}

void AdRules::OnInterstitialClosed()
{
    RestartTimer(CountdownId::Interstitials);
    RestartTimer(CountdownId::ActionPhaseCountdown);
}

// An earned reward also pushes the next interstitial back: both countdowns restart, and each is
// checked at once instead of at the next check in Update.
void AdRules::OnRewarded()
{
    RestartTimer(CountdownId::Interstitials);
    adCountdowns[0]->CheckTime();
    RestartTimer(CountdownId::ActionPhaseCountdown);
    adCountdowns[1]->CheckTime();
}

void AdRules::OnNewGameState(ActionPhaseGameState state)
{
    if (state != ActionPhaseGameState::PlayMode) {
        PauseTimer(CountdownId::ActionPhaseCountdown);
        return;
    }
    ResumeTimer(CountdownId::ActionPhaseCountdown);
    // Entering play also asks for the Countdown unit ahead of its use; with merged units Common
    // serves that placement, so no separate load is requested.
    if (!AdRulesMergeUnits()) torvaneAds->LoadInterstitial(InterstitialController::InterstitialAdUnit::Countdown);
}

void AdRules::OnSceneLoaded(Scenes scene)
{
    if (scene == Scenes::LV_02Game) RestartTimer(CountdownId::ActionPhaseCountdown);
}

bool AdRules::ScreenHidesBanner(const NavScreen* screen)
{
    // Screens are matched by type name, so renaming a listed screen class needs the same change in
    // screenBannerIsHidden. A null screen counts as one that does not hide the banner.
    return screen && std::ranges::find(screenBannerIsHidden, TypeNameOf(*screen)) != screenBannerIsHidden.end();
}

void AdRules::OnScreenShowed(NavScreen* screen)
{
    if (ScreenHidesBanner(screen)) {
        torvaneAds->HideBanner();
        return;
    }
    // A screen shown during loading gets no banner yet; OnLoadingDisabled asks for it once loading
    // ends.
    if (LV_LoadingManager::loadingState != LV_LoadingManager::LoadingState::enabled) torvaneAds->ShowCurrentBanner();
}

void AdRules::OnPopUpHidden()
{
    const UINavigationManager* navigation = UINavigationManager::instance();
    // Pop-ups can overlap, so closing one of two leaves the banner hidden until the last has gone.
    if (!navigation || navigation->AnyActivePopUp()) return;
    if (LV_LoadingManager::loadingState == LV_LoadingManager::LoadingState::enabled) return;
    if (ScreenHidesBanner(navigation->GetCurrentScreen())) return;
    torvaneAds->ShowBanner(BannerController::BannerAdUnit::Common);
}

void AdRules::OnLoadingDisabled()
{
    const UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation || ScreenHidesBanner(navigation->GetCurrentScreen())) return;
    torvaneAds->ShowCurrentBanner();
}

void AdRules::RestartTimer(CountdownId id) { Countdown(id).Restart(); }
void AdRules::PauseTimer(CountdownId id) { Countdown(id).Pause(); }
void AdRules::ResumeTimer(CountdownId id) { Countdown(id).Resume(); }
bool AdRules::TimerIsOver(CountdownId id) const { return adCountdowns[static_cast<std::size_t>(id)]->over; }
bool AdRules::TimerIsPaused(CountdownId id) const { return adCountdowns[static_cast<std::size_t>(id)]->paused; }

float AdRules::SecondsLeft(CountdownId id) const
{
    const DAREdovu::Utils::AdCountdown& countdown = *adCountdowns[static_cast<std::size_t>(id)];
    // timeToAction is a point on the real-time clock. With 130, a clock at 100 leaves 30 s; paused
    // at 90 it stays at 40 s while the clock runs on, and a point already passed gives 0.
    const float now = countdown.paused ? countdown.pausedTime
                                       : static_cast<float>(GameHost::engine().time().realtimeSinceStartup());
    return std::max(0.0f, countdown.timeToAction - now);
}

void AdRules::SetTimerListener(CountdownId id, EventKey key, std::function<void()> action)
{
    Countdown(id).AddListener(key, std::move(action));
}

void AdRules::RemoveTimerListener(CountdownId id, EventKey key) { Countdown(id).RemoveListener(key); }
void AdRules::AddSecondsToTimer(CountdownId id, float seconds) { Countdown(id).AddSeconds(seconds); }

void AdRules::AddPlacement(Network_Analytic_Placement placement)
{
    if (!IsTherePlacement(placement)) placementList.push_back(placement);
}

void AdRules::RemovePlacement(Network_Analytic_Placement placement)
{
    std::erase(placementList, placement);
}

bool AdRules::IsTherePlacement(Network_Analytic_Placement placement) const
{
    return std::ranges::find(placementList, placement) != placementList.end();
}

}  // namespace Refactor
