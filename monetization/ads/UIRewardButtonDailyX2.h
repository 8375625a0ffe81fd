// The x2 rewarded-video button of the daily-reward popup: once the video has rewarded the player, the popup's
// current day is claimed doubled.
#pragma once

#include "monetization/ads/UIRewardButton.h"

class Text;
class UIDailyReward;

class UIRewardButtonDailyX2 : public UIRewardButton {
public:
    static constexpr const char* kLabelKey = "str_general_claim";

    UIRewardButtonDailyX2() { rewardedPlacement = CurrencyRewardPlacement::daily_reward; }

    void SubscriptionEvents() override;
    void UnsubscriptionEvents() override;
    void NotifyVisibility(bool visible);

    Ref<Text> lbMainText;
    Ref<UIDailyReward> DailyReference;

protected:
    void SpecificIncentivizedCompleted() override;

private:
    void UpdateLabel();
};
