// A reporter of reward buttons being shown. The hub does not register it, and its handler reports nothing.
#pragma once

#include "monetization/ads/UIRewardButton.h"
#include "reporting/analytics/AnalyticsExtension.h"

class VideRewardPlacementAnalytics : public AnalyticsExtension {
public:
    ~VideRewardPlacementAnalytics() override { OnDisable(); }
    void Initialize() override {}
    void OnEnable() override
    {
        UIRewardButton::RewardButtonShowed.Add(this, &VideRewardPlacementAnalytics::FireButtonShown);
    }
    void OnDisable() override
    {
        UIRewardButton::RewardButtonShowed.Remove(this, &VideRewardPlacementAnalytics::FireButtonShown);
    }
    void FireButtonShown(UIRewardButton::CurrencyRewardPlacement) {}
};
