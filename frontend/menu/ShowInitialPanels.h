// What the garage scene shows first each time it has loaded. A car hand-off left by the driving scene (the
// UIShowVehicleToUnlock carrier, which survives the scene load) puts its car on the display spot and is then
// used up. Without one the menu path (selected-car check, main-menu screen) comes with the menu screens, and the
// start-up's car stays. The workshop and purchase forms of the hand-off are kept in showCar's fields for the
// workshop, which comes with the garage screens.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class UIShowVehicleToUnlock;

class ShowInitialPanels : public Component {
public:
    void ShowInitialPanel();

    Ref<UIShowVehicleToUnlock> showCar;

private:
    void ShowGarageCar();
};
