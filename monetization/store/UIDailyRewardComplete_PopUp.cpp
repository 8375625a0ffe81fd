/*
 * Shows a finished daily reward as either a currency amount or a car; InitPopUP decides which and
 * has to run before ShowPopUP.
 */
#include "monetization/store/UIDailyRewardComplete_PopUp.h"

#include <string>

#include "actionphase/hud/UIShowVehicleToUnlock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"

void UIDailyRewardComplete_PopUp::InitPopUP(int currency, CarID car)
{
    currencyReward = currency;
    carIDReward = car;
    // Currency wins when both are given: 500 with a car shows 500, 0 with a car shows the car, and
    // 0 without one shows the number 0.
    rewardsIsCar = currency <= 0 && car != CarID::none;
}

void UIDailyRewardComplete_PopUp::ShowPopUP()
{
    if (lb_currency && !rewardsIsCar) lb_currency->SetText(std::to_string(currencyReward));
    if (lb_currency) lb_currency->SetEnabled(!rewardsIsCar);
    if (sp_currency) sp_currency->SetEnabled(!rewardsIsCar);
    if (sp_car) sp_car->SetEnabled(rewardsIsCar);
    gameObject().SetActive(true);
}

void UIDailyRewardComplete_PopUp::HidePopUP() { gameObject().SetActive(false); }

void UIDailyRewardComplete_PopUp::RewardsSuccessPopUP_OkButton()
{
    if (rewardsIsCar) {
        // The vehicle show gets an object of its own, because this popup's object is switched off
        // right afterwards.
        GameObject& carrier = engine().CreateGameObject("UIShowVehicleToUnlock");
        carrier.AddComponent<UIShowVehicleToUnlock>().Init(carIDReward, false);
    }
    gameObject().SetActive(false);
}
