/*
 * Sets up the retry counter and takes its step from the remote configuration, at once if that is
 * initialised, otherwise when its event is raised.
 */
#include "monetization/ads/InterstitialRuleChallengeFail.h"

#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"

namespace Refactor {

InterstitialRuleChallengeFail::InterstitialRuleChallengeFail()
{
    failsCounter = 0;
    const RemoteConfig* config = RemoteConfig::instance();
    if (config && config->initialized()) {
        ReadRemoteValue();
        return;
    }
    RemoteConfig::RemoteConfigInitialized.Add(EventKey::Explicit(this), [this] { ReadRemoteValue(); });
}

InterstitialRuleChallengeFail::~InterstitialRuleChallengeFail()
{
    // The listener captures this object, so it must not outlive it.
    RemoteConfig::RemoteConfigInitialized.Remove(EventKey::Explicit(this));
}

void InterstitialRuleChallengeFail::ReadRemoteValue()
{
    const RemoteConfig* config = RemoteConfig::instance();
    // With nothing downloaded the step keeps its present value, at first 1, which allows every
    // request.
    if (!config || !config->inGameData) return;
    amountOfTimesToShowInterstitial =
        config->inGameData->abtest_ads_control.ads_control.ad_frequency_control.i_challenge_fail_number;
}

}  // namespace Refactor
