/*
 * Counts pause requests against a remotely configured step and also asks the caller's countdown
 * function. The step is read at construction or, if the configuration is not initialised yet, when
 * its event is raised.
 */
#include "monetization/ads/InterstitialRulePause.h"

#include <utility>

#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"

namespace Refactor {

InterstitialRulePause::InterstitialRulePause(std::function<bool()> interstitialsCountdownOver)
    : countdownOver(std::move(interstitialsCountdownOver))
{
    overridesRules = true;
    pauseCounter = 0;
    const RemoteConfig* config = RemoteConfig::instance();
    if (config && config->initialized()) {
        ReadRemoteValue();
        return;
    }
    RemoteConfig::RemoteConfigInitialized.Add(EventKey::Explicit(this), [this] { ReadRemoteValue(); });
}

InterstitialRulePause::~InterstitialRulePause()
{
    RemoteConfig::RemoteConfigInitialized.Remove(EventKey::Explicit(this));
}

void InterstitialRulePause::ReadRemoteValue()
{
    const RemoteConfig* config = RemoteConfig::instance();
    if (!config || !config->inGameData) return;
    amountOfTimesToShowInterstitial = config->inGameData->abtest_ads_control.ads_control.ad_frequency_control.i_pause_times;
}

bool InterstitialRulePause::EvaluateCondition()
{
    // The counter steps first, so requests made during the countdown count too. With a step of 2,
    // a second request refused by the countdown loses its turn, and the next chance is the fourth.
    return CounterStep(pauseCounter, amountOfTimesToShowInterstitial) && countdownOver();
}

}  // namespace Refactor
