// The button of the collectible-coin x2 offer. The offer sets `value` (the coin bonus) before it presses the
// button; the button reports that bonus and grants nothing itself: the offer pays through its `RewardedEarned`
// listener. It has no amount label, and the offer shows and hides itself, so its own visibility does nothing.
#pragma once

#include "monetization/ads/UIRewardButtonRemote.h"

class UIRewardButtonCIG : public UIRewardButtonRemote {
public:
    UIRewardButtonCIG() { rewardedPlacement = CurrencyRewardPlacement::currency_CIG; }

    // Raises `RewardButtonShowed` when made visible; nothing when hidden.
    void NotifyVisibility(bool visible);
    void RemoteConfigReady() override;
    void SetVisibility(bool) override {}

    int value = 0;

protected:
    void SpecificIncentivizedCompleted() override;
};
