// The starter-pack card of the home carousel: shown while the offer runs and its remote row lets it; its
// countdown refreshes once per second of game time while the home screen is the last screen shown. A tap opens
// the starter-pack popup.
#pragma once

#include <string>

#include "frontend/menu/UIEconomyScrollElement.h"
#include "platform/datetime.h"

class Image;
class NavScreen;
class Text;

class UIPackCarOfferCard : public UIEconomyScrollElement {
public:
    UIPackCarOfferCard() { item = MainmenuScrollElementItem::starter_pack; }
    bool IsActive() override;
    void ClickAction();
    // "<b>H</b>h <b>M</b>m <b>S</b>s " with the whole hours of the total.
    static std::string CountdownText(const TimeSpan& remaining);

    Ref<Image> spCar;
    Ref<Text> lbTimer;
    TimeSpan timeSpan;
    bool popUpAcive = false;
    float _timer = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnScreenShowed(NavScreen* screen);
    void OnElapsedTime();
    static TimeSpan Remaining();
};
