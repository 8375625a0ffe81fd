// The workshop's watch-to-unlock button. The workshop's buy buttons set its reward (an item and its analytics id)
// and press it themselves once they know a video is loaded; a finished video calls `onVideoRewardFinished`.
#pragma once

#include <functional>

#include "monetization/ads/UIRewardButton.h"

class UIRewardButtonWorkshop : public UIRewardButton {
public:
    UIRewardButtonWorkshop() { rewardedPlacement = CurrencyRewardPlacement::workshop; }

    // Announces the button's placement as shown when it becomes visible.
    void NotifyVisibility(bool visible);
    // True when a video of the rewarded unit Common is loaded now.
    static bool VideoLoaded() { return IsVideoLoaded(); }

    std::function<void()> onVideoRewardFinished;

protected:
    void SpecificIncentivizedCompleted() override;
};
