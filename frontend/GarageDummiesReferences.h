// The garage's pool of display cars and the spot where the shown car stands. A display car is created on
// demand, parked inactive 100 m above the origin, and kept for as long as the garage scene is loaded.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "playerdata/CarID.h"
#include "vehicle/CarStatus.h"

class GarageDummiesReferences : public Component {
public:
    static constexpr Vector3 kParkedPosition{0.0f, 100.0f, 0.0f};

    // The first pooled car of that id, created when there is none; null when no display template is set.
    CarStatus* GetCarStatusByID(CarID carID);
    CarStatus* InstanceCar(CarID carID);
    void ShowCarInGarage(CarID carID) { ShowCarInGarage(GetCarStatusByID(carID), false); }
    // Places the car on the spot and releases its body; only a car other than the current one, unless forced.
    void ShowCarInGarage(CarStatus* car, bool forceShow);
    void UnShowAllCars();
    CarStatus* GetCurrentCarStatus() const { return currentCarStatus.get(); }

    std::vector<Ref<CarStatus>> CarsPool;
    Ref<GameObject> carPosition;   // the spot: its transform gives position and rotation
    Ref<BoxCollider> ground;
    Ref<CarStatus> currentCarStatus;
    // The display template of every car, until the car library hands out one per car.
    std::string displayCarTemplate;
};
