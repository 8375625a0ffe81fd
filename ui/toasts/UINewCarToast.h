// A screen-bound toast of a newly available car; its claim button takes the player to the garage. No code path
// of the game shows it yet.
#pragma once

#include "platform/ui_graphics.h"
#include "playerdata/CarID.h"
#include "ui/navigation/NavToast.h"

class UINewCarToast : public NavToast {
public:
    void GoToGarage();
    void OnScreenShowed() override {}
    void OnScreenHidden() override {}

    Ref<RawImage> spCar;
    CarID carID = CarID::car_000;
};
