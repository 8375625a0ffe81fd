// The garage's pool of display cars and the spot where the shown car stands. A display car is created on
// demand, parked inactive 100 m above the origin, and kept for as long as the garage scene is loaded. The fill
// routine adds one for every active car of the catalogue, one every third frame, so the menu keeps drawing.
//
// A display car is made from the car library's display template; a car the library has no display template
// entry for takes the template named like its catalogue entry, or else the common display template. A library
// template that cannot be had now (its asset pack is not loaded) yields no display car, and the pack is asked for.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "playerdata/CarID.h"
#include "vehicle/car/CarStatus.h"

class GarageDummiesReferences : public Component {
public:
    static constexpr Vector3 kParkedPosition{0.0f, 100.0f, 0.0f};

    // The first pooled car of that id, created when there is none; null when no display template is set.
    CarStatus* GetCarStatusByID(CarID carID);
    CarStatus* InstanceCar(CarID carID);
    // The fill routine does not look into the pool: the car made for the start-up shot gets a second object,
    // never shown, and GetCarStatusByID keeps returning the first.
    void InstanceAllCars();
    void ShowCarInGarage(CarID carID) { ShowCarInGarage(GetCarStatusByID(carID), false); }
    // Places the car on the spot and releases its body; only a car other than the current one, unless forced.
    void ShowCarInGarage(CarStatus* car, bool forceShow);
    void UnShowAllCars();
    CarStatus* GetCurrentCarStatus() const { return currentCarStatus.get(); }

    std::vector<Ref<CarStatus>> CarsPool;
    Ref<GameObject> carPosition;   // the spot: its transform gives position and rotation
    Ref<BoxCollider> ground;
    Ref<CarStatus> currentCarStatus;
    std::string displayCarTemplate;

    static constexpr int kFramesBetweenCars = 3;
    // The instance name keeps this many characters before and after the car's model name.
    static constexpr std::size_t kNameHead = 10;
    static constexpr std::size_t kNameTail = 13;

    // The template the car's display car is made from; empty when there is none now.
    std::string DisplayTemplateOf(CarID carID) const;
    // The fill routine is still adding cars.
    bool IsFilling() const { return filling; }

private:
    bool filling = false;
    Routine FillPool(std::vector<CarID> cars);
    static void RecordPrefabName(CarID carID, const std::string& instanceName);
};
