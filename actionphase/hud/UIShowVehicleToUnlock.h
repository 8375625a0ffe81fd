// The carrier that tells the garage which car to show once it has loaded: made in the driving scene when a toast
// sends the player to claim a car, it survives the scene change; the garage reads and removes it.
#pragma once

#include "platform/component.h"
#include "playerdata/CarID.h"

class UIShowVehicleToUnlock : public Component {
public:
    // Keeps the car and whether the garage should open its customization, and lets the object outlive the scene.
    void Init(CarID car, bool customize);

    CarID carID = CarID::car_000;
    bool goToCustomize = false;
};
