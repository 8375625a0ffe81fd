/*
 * Announces the placement when the button is shown and, once a video completes, passes the current
 * `value` to the base as currency text.
 */
#include "monetization/ads/UIRewardButtonCIG.h"

#include <string>

void UIRewardButtonCIG::NotifyVisibility(bool visible)
{
    if (visible) RewardButtonShowed.Raise(rewardedPlacement);
}

void UIRewardButtonCIG::RemoteConfigReady()
{
    StopWaitingForInitialization();
    FurtherConfigOnRemoteConfigReady();
}

void UIRewardButtonCIG::SpecificIncentivizedCompleted() { SetRewardInfo(RewardedType::currency, std::to_string(value)); }
