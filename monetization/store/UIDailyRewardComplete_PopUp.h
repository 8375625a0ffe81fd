// The small result panel of a daily claim: the amount won with the currency picture, or the car picture; its OK
// button hands a won car to the garage's unlock presenter.
#pragma once

#include "platform/component.h"
#include "playerdata/CarID.h"

class Image;
class Text;

class UIDailyRewardComplete_PopUp : public Component {
public:
    void InitPopUP(int currency, CarID car);
    void ShowPopUP();
    void HidePopUP();
    void RewardsSuccessPopUP_OkButton();

    Ref<Image> sp_car;
    Ref<Image> sp_currency;
    Ref<Text> lb_currency;
    int currencyReward = 0;
    CarID carIDReward = CarID::none;
    bool rewardsIsCar = false;   // decided again by every InitPopUP
};
