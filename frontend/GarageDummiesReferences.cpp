/*
 * Keeps one pool of display cars, finds them by carID and moves the chosen one to the garage spot.
 * A car that is not in the pool is instantiated, given its id, pooled and parked. Showing a car
 * does not hide the one before it; the caller does that, as MainMenuLogic::SetSelectedCar does.
 */
#include "frontend/GarageDummiesReferences.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"

CarStatus* GarageDummiesReferences::GetCarStatusByID(CarID carID)
{
    for (const Ref<CarStatus>& car : CarsPool) {
        if (car && car->carID == carID) return car.get();
    }
    return InstanceCar(carID);
}

CarStatus* GarageDummiesReferences::InstanceCar(CarID carID)
{
    if (displayCarTemplate.empty() || !engine().HasTemplate(displayCarTemplate)) return nullptr;
    InstantiateParams params;
    params.parent = &transform();
    GameObject* object = engine().Instantiate(displayCarTemplate, params);
    if (!object) return nullptr;
    CarStatus* car = object->GetComponent<CarStatus>();
    if (!car) car = &object->AddComponent<CarStatus>();
    car->carID = carID;
    CarsPool.emplace_back(*car);
    object->SetActive(false);
    object->transform().SetPosition(kParkedPosition);
    return car;
}

void GarageDummiesReferences::ShowCarInGarage(CarStatus* car, bool forceShow)
{
    if (!car) return;
    if (!forceShow && car == currentCarStatus.get()) return;
    currentCarStatus = car;
    // Without a spot the car is shown where it stands, which for a newly made one is the parked
    // position at y = 100.
    if (GameObject* spot = carPosition.get()) {
        car->transform().SetPositionAndRotation(spot->transform().position(), spot->transform().rotation());
    }
    car->StopRigidbody(false);
    car->gameObject().SetActive(true);
}

void GarageDummiesReferences::UnShowAllCars()
{
    for (const Ref<CarStatus>& car : CarsPool) {
        if (car) car->gameObject().SetActive(false);
    }
}
