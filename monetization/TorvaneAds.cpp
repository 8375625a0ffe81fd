#include "monetization/TorvaneAds.h"

#include <algorithm>

#include "frame/GameHost.h"
#include "platform/engine.h"

namespace Refactor {

void TorvaneAds::Start()
{
    LoadAd(AdOrchestrator::AdType::interstitial, static_cast<int>(InterstitialController::InterstitialAdUnit::Common));
    LoadAd(AdOrchestrator::AdType::interstitial, static_cast<int>(InterstitialController::InterstitialAdUnit::Countdown));
    LoadAd(AdOrchestrator::AdType::rewarded, static_cast<int>(VRController::RewardedAdUnit::Common));
}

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
    if (!network || adsRemoved || IsUnitLoaded(type, unit)) return;
    const Ref<TorvaneAds> self(*this);
    network->Load(FormatOf(type), AdUnitId(type, unit), AdRequest{}, [self, type, unit](const AdError* error) {
        if (self && !error) self->loadedByUnit[UnitKey(type, unit)].Raise();
    });
}

void TorvaneAds::ShowInterstitial(InterstitialController::InterstitialAdUnit unit, Network_Analytic_Placement where,
                                  Action onAdNotLoaded)
{
    const int ruled = RuledUnit(static_cast<int>(unit), false);
    placement = where;
    if (adsRemoved || !IsUnitLoaded(AdOrchestrator::AdType::interstitial, ruled)) {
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
    if (!IsUnitLoaded(AdOrchestrator::AdType::rewarded, ruled)) {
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
    callbacks.rewarded = [self, onReward = std::move(onReward)](const AdReward& reward) {
        if (self && onReward) onReward(reward);
    };
    Network()->Show(FormatOf(type), AdUnitId(type, unit), std::move(callbacks));
}

void TorvaneAds::AddSecondsToTimer(AdRules::CountdownId id, float seconds)
{
    Countdown& countdown = countdowns[static_cast<std::size_t>(id)];
    countdown.endsAt = std::max(countdown.endsAt, Now() + seconds);
    countdown.over = false;
}

float TorvaneAds::CountdownSecondsLeft(AdRules::CountdownId id) const
{
    return static_cast<float>(std::max(0.0, countdowns[static_cast<std::size_t>(id)].endsAt - Now()));
}

bool TorvaneAds::IsCountdownOver(AdRules::CountdownId id) const
{
    const Countdown& countdown = countdowns[static_cast<std::size_t>(id)];
    return countdown.over || Now() >= countdown.endsAt;
}

}  // namespace Refactor
