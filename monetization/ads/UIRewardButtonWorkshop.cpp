#include "monetization/ads/UIRewardButtonWorkshop.h"

void UIRewardButtonWorkshop::NotifyVisibility(bool visible)
{
    if (visible) RewardButtonShowed.Raise(rewardedPlacement);
}

void UIRewardButtonWorkshop::SpecificIncentivizedCompleted()
{
    if (!onVideoRewardFinished) return;
    // The callback may clear itself: call a copy.
    const std::function<void()> finished = onVideoRewardFinished;
    finished();
}
