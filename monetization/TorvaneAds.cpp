/*
 * Passes the game's ad requests to the platform's ads network and turns the network's callbacks
 * into events by unit and by type. A load is skipped while its unit is loaded; a full-screen show
 * checks IsUnitLoaded first and otherwise takes the not-loaded path at once. Both kinds of
 * full-screen show meet in ShowFullScreen, whose callbacks raise the events and request the next
 * ad. The banner runs on two flags, one for what the game wants and one for what was handed to the
 * network. Countdowns store an end time on the unscaled clock, and the in-game one can be frozen.
 */
#include "monetization/TorvaneAds.h"

#include <algorithm>

#include "frame/GameHost.h"
#include "frame/RemoteConfig.h"
#include "platform/engine.h"

namespace Refactor {

// The banner is not requested here; it waits for LoadBanner. If ads are already removed, LoadAd
// drops the two interstitial requests but not the rewarded one.
void TorvaneAds::Start()
{
    LoadAd(AdOrchestrator::AdType::interstitial, static_cast<int>(InterstitialController::InterstitialAdUnit::Common));
    LoadAd(AdOrchestrator::AdType::interstitial, static_cast<int>(InterstitialController::InterstitialAdUnit::Countdown));
    LoadAd(AdOrchestrator::AdType::rewarded, static_cast<int>(VRController::RewardedAdUnit::Common));
}

std::string TorvaneAds::BannerUnitId(BannerController::BannerAdUnit)
{
    return "Common";
}

// Rewarded units share one name whatever the number, and an interstitial unit other than Countdown
// falls back to "Common".
std::string TorvaneAds::AdUnitId(AdOrchestrator::AdType type, int unit)
{
    if (type == AdOrchestrator::AdType::rewarded) return "Common";
    return unit == static_cast<int>(InterstitialController::InterstitialAdUnit::Countdown) ? "Countdown" : "Common";
}

AdsNetwork* TorvaneAds::Network() { return GameHost::ads(); }

AdFormat TorvaneAds::FormatOf(AdOrchestrator::AdType type)
{
    return type == AdOrchestrator::AdType::rewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
}

double TorvaneAds::Now() const
{
    const Engine* engine = GameHost::TryEngine();
    return engine ? engine->time().unscaledTime() : 0.0;
}

bool TorvaneAds::IsUnitLoaded(AdOrchestrator::AdType type, int unit) const
{
    const AdsNetwork* network = Network();
    return network && network->IsLoaded(FormatOf(type), AdUnitId(type, unit));
}

bool TorvaneAds::IsLoaded(VRController::RewardedAdUnit unit) const
{
    return IsUnitLoaded(AdOrchestrator::AdType::rewarded, static_cast<int>(unit));
}

bool TorvaneAds::IsLoaded(InterstitialController::InterstitialAdUnit unit) const
{
    return IsUnitLoaded(AdOrchestrator::AdType::interstitial, static_cast<int>(unit));
}

void TorvaneAds::LoadAd(AdOrchestrator::AdType type, int unit)
{
    AdsNetwork* network = Network();
    // Removed ads block interstitials only, so rewarded videos keep loading.
    const bool removed = adsRemoved && type != AdOrchestrator::AdType::rewarded;
    if (!network || removed || IsUnitLoaded(type, unit)) return;
    const Ref<TorvaneAds> self(*this);
    // The answer can come after the facade has gone, hence the Ref and its test. A failed load
    // raises nothing and is not repeated from here; the unit waits for the next LoadAd.
    network->Load(FormatOf(type), AdUnitId(type, unit), AdRequest{}, [self, type, unit](const AdError* error) {
        if (self && !error) self->loadedByUnit[UnitKey(type, unit)].Raise();
    });
}

void TorvaneAds::LoadInterstitial(InterstitialController::InterstitialAdUnit unit)
{
    if (adsRemoved) return;
    LoadAd(AdOrchestrator::AdType::interstitial, static_cast<int>(unit));
    // Raised even when LoadAd had nothing to request, for example because the unit is already
    // loaded.
    OnLoadInterstitial.Raise(unit);
}

void TorvaneAds::LoadVideoReward(VRController::RewardedAdUnit unit)
{
    LoadAd(AdOrchestrator::AdType::rewarded, static_cast<int>(unit));
}

void TorvaneAds::LoadBanner(BannerController::BannerAdUnit unit)
{
    AdsNetwork* network = Network();
    if (adsRemoved || !network) return;
    const std::string id = BannerUnitId(unit);
    if (!network->IsLoaded(AdFormat::Banner, id)) {
        const Ref<TorvaneAds> self(*this);
        network->Load(AdFormat::Banner, id, AdRequest{}, [self](const AdError* error) {
            // bannerWanted is read when the ad arrives, not when it was requested, so a HideBanner
            // in between keeps a late banner off the screen.
            if (self && !error && self->bannerWanted) self->ShowCurrentBanner();
        });
    }
    OnLoadBanner.Raise(unit);
}

void TorvaneAds::ShowCurrentBanner()
{
    // Set before the checks below, so that a banner still loading appears once its LoadBanner
    // request succeeds. bannerShown keeps a repeated call from showing it twice.
    bannerWanted = true;
    AdsNetwork* network = Network();
    if (adsRemoved || bannerShown) return;
    const std::string id = BannerUnitId(BannerController::BannerAdUnit::Common);
    if (!network || !network->IsLoaded(AdFormat::Banner, id)) return;
    bannerShown = true;
    AdShowCallbacks callbacks;
    callbacks.placement = "banner_default";
    network->Show(AdFormat::Banner, id, std::move(callbacks));
}

void TorvaneAds::HideBanner()
{
    bannerWanted = false;
    if (!bannerShown) return;
    bannerShown = false;
    if (AdsNetwork* network = Network()) network->Hide(AdFormat::Banner, BannerUnitId(BannerController::BannerAdUnit::Common));
}

// Resuming adds the paused time to the in-game countdown; one that had run out when it was paused starts
// again from its full length.
void TorvaneAds::ToggleAdsActionPhase(bool on)
{
    Countdown& countdown = countdowns[static_cast<std::size_t>(AdRules::CountdownId::ActionPhaseCountdown)];
    if (on) {
        // Must be read before endsAt moves, because the paused clock stands still. With endsAt 90,
        // a pause at 100 and a resume at 160, a check between the shift and the clearing of the
        // flag would compare 100 with 150 and miss that the countdown had run out.
        const bool wasOver = IsCountdownOver(AdRules::CountdownId::ActionPhaseCountdown);
        // Keeps the remaining time: paused at 100 with endsAt 130 and resumed at 160, the end
        // moves to 190, so 30 seconds are left as before.
        if (actionPhaseCountdownPaused) countdown.endsAt += Now() - countdownPausedAt;
        actionPhaseCountdownPaused = false;
        // A countdown begins with its over flag set, so the first switch to on also starts the
        // full length.
        if (wasOver) RestartActionPhaseCountdown();
        ShowCurrentBanner();
        return;
    }
    // A repeated off keeps the first pause time. Off at 100 and again at 120 must still count the
    // pause from 100, or the resume would take 20 seconds off the countdown.
    if (!actionPhaseCountdownPaused) countdownPausedAt = Now();
    actionPhaseCountdownPaused = true;
    HideBanner();
}

void TorvaneAds::RestartActionPhaseCountdown()
{
    const RemoteConfig* config = RemoteConfig::instance();
    const float length = config && config->inGameData
                             ? static_cast<float>(config->inGameData->abtest_ads_control.ads_control.ad_frequency_control
                                                      .i_minimum_elapsed_time_between_countdown_interstitials)
                             : 0.0f;
    Countdown& countdown = countdowns[static_cast<std::size_t>(AdRules::CountdownId::ActionPhaseCountdown)];
    countdown.endsAt = Now() + length;
    // Without a configuration the length is 0, and the countdown is over at once.
    countdown.over = length <= 0.0f;
}

void TorvaneAds::ShowInterstitial(InterstitialController::InterstitialAdUnit unit, Network_Analytic_Placement where,
                                  Action onAdNotLoaded)
{
    const int ruled = RuledUnit(static_cast<int>(unit), false);
    // Recorded before the loaded check, so the last placements also name requests that found no
    // ad. ShowFullScreen reads this field for the network's callbacks, so it has to be set before
    // that call.
    placement = where;
    lastInterstitialPlacement = where;
    if (adsRemoved || !IsUnitLoaded(AdOrchestrator::AdType::interstitial, ruled)) {
        onInterstitialShow_NotLoaded.Raise(where);
        if (onAdNotLoaded) onAdNotLoaded();
        return;
    }
    ShowFullScreen(AdOrchestrator::AdType::interstitial, ruled, {});
}

void TorvaneAds::ShowRewarded(VRController::RewardedAdUnit unit, Network_Analytic_Placement where,
                              std::function<void(const AdReward&)> onReward, Action onNotLoaded)
{
    const int ruled = RuledUnit(static_cast<int>(unit), false);
    placement = where;
    lastVRPlacement = where;
    // adsRemoved is not tested here: rewarded videos stay available when interstitials and the
    // banner are not.
    if (!IsUnitLoaded(AdOrchestrator::AdType::rewarded, ruled)) {
        onVRShow_NotLoaded.Raise(where);
        if (onNotLoaded) onNotLoaded();
        return;
    }
    ShowFullScreen(AdOrchestrator::AdType::rewarded, ruled, std::move(onReward));
}

// An ad may close after the facade has gone (a scene change, the end of the run): the callbacks hold a Ref and
// raise nothing then. A closed or failed unit is asked for its next ad at once.
void TorvaneAds::ShowFullScreen(AdOrchestrator::AdType type, int unit, std::function<void(const AdReward&)> onReward)
{
    const Ref<TorvaneAds> self(*this);
    AdShowCallbacks callbacks;
    callbacks.opened = [self, type] {
        if (self) self->openedByType[type].Raise();
    };
    callbacks.closed = [self, type, unit] {
        if (!self) return;
        self->closedByUnit[UnitKey(type, unit)].Raise();
        self->LoadAd(type, unit);
    };
    callbacks.failedToShow = [self, type, unit](const AdError& error) {
        if (!self) return;
        self->failedByUnit[UnitKey(type, unit)].Raise(error);
        self->LoadAd(type, unit);
    };
    // If the facade has gone, the caller's onReward is dropped as well, not just the shared event.
    callbacks.rewarded = [self, type, onReward = std::move(onReward)](const AdReward& reward) {
        if (!self) return;
        if (onReward) onReward(reward);
        if (type == AdOrchestrator::AdType::rewarded) self->rewardedAny.Raise();
    };
    callbacks.placement = std::string(EnumName(placement).value_or(""));
    // Network() is not tested for null: callers must have seen IsUnitLoaded return true just
    // before, which needs a network.
    Network()->Show(FormatOf(type), AdUnitId(type, unit), std::move(callbacks));
}

void TorvaneAds::AddSecondsToTimer(AdRules::CountdownId id, float seconds)
{
    Countdown& countdown = countdowns[static_cast<std::size_t>(id)];
    // Sets a minimum rather than adding up: with 10 seconds left, a call with 30 leaves 30, not
    // 40; with 50 left, it stays at 50.
    countdown.endsAt = std::max(countdown.endsAt, CountdownNow(id) + seconds);
    countdown.over = false;
}

// The in-game countdown stands still while the driving scene has paused it.
double TorvaneAds::CountdownNow(AdRules::CountdownId id) const
{
    return actionPhaseCountdownPaused && id == AdRules::CountdownId::ActionPhaseCountdown ? countdownPausedAt : Now();
}

float TorvaneAds::CountdownSecondsLeft(AdRules::CountdownId id) const
{
    return static_cast<float>(std::max(0.0, countdowns[static_cast<std::size_t>(id)].endsAt - CountdownNow(id)));
}

bool TorvaneAds::IsCountdownOver(AdRules::CountdownId id) const
{
    const Countdown& countdown = countdowns[static_cast<std::size_t>(id)];
    // The flag covers a countdown that was never started or was restarted without a length. One
    // that simply runs out does not set it and is recognised by its end time.
    return countdown.over || CountdownNow(id) >= countdown.endsAt;
}

void TorvaneAds::AddPlacement(Network_Analytic_Placement activePlacement)
{
    if (!HasPlacement(activePlacement)) activePlacements.push_back(activePlacement);
}

void TorvaneAds::RemovePlacement(Network_Analytic_Placement activePlacement)
{
    std::erase(activePlacements, activePlacement);
}

bool TorvaneAds::HasPlacement(Network_Analytic_Placement activePlacement) const
{
    return std::ranges::find(activePlacements, activePlacement) != activePlacements.end();
}

}  // namespace Refactor
