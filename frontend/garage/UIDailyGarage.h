// The garage's daily-reward card: how many days are left to the big reward. It refreshes when it becomes
// active, when the garage screen is shown and after every daily claim, and grows and fades in as it appears; a
// tap opens the daily-reward popup.
#pragma once

#include "platform/component.h"
#include "platform/tween_handle.h"
#include "playerdata/CarID.h"

class NavScreen;
class Text;

class UIDailyGarage : public Component {
public:
    static constexpr float kEntranceSeconds = 0.5f;

    void UpdateCardState();
    void ClickAction();
    // Refreshes when given the garage screen itself.
    void OnScreenShowed(NavScreen* screen);
    void OnDailyRewardClaim(int currency, CarID id);
    // Grows from nothing and fades in, with UI animation on.
    void AnimateDailyGarage();

    Ref<Text> lbDaysToClaim;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Tween scaleTween;
    Tween fadeTween;
};
