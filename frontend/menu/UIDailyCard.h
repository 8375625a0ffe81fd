// The daily-reward card of the home carousel, always shown: the days left to the big reward, and which big
// reward is pictured (the skin while it is still to be won for an owned car, else the coins once the car is
// had, else the car). A tap opens the daily-reward popup.
#pragma once

#include "frontend/menu/UIEconomyScrollElement.h"
#include "platform/game_object.h"
#include "playerdata/CarID.h"

class NavScreen;
class Text;

class UIDailyCard : public UIEconomyScrollElement {
public:
    UIDailyCard() { item = MainmenuScrollElementItem::daily_reward; }
    bool IsActive() override { return true; }
    void UpdateCardState();
    void ClickAction();

    Ref<Text> lbDaysToClaim;
    Ref<GameObject> carComponents;
    Ref<GameObject> coinsComponents;
    Ref<GameObject> skinComponents;
    Ref<Text> coinsAmount;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnScreenShowed(NavScreen* screen);
    void OnDailyRewardClaim(int currency, CarID car);
};
