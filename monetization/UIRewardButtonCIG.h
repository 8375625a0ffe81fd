// The button of the collectible-coin x2 offer. The offer sets `value` (the coin bonus) before it presses the
// button; the button reports that bonus and grants nothing itself: the offer pays through its `RewardedEarned`
// listener.
#pragma once

#include "monetization/UIRewardButton.h"

class UIRewardButtonCIG : public UIRewardButton {
public:
    UIRewardButtonCIG() { rewardedPlacement = CurrencyRewardPlacement::currency_CIG; }

    // Raises `RewardButtonShowed` when made visible; nothing when hidden.
    void NotifyVisibility(bool visible);

    int value = 0;

protected:
    void SpecificIncentivizedCompleted() override;
};
