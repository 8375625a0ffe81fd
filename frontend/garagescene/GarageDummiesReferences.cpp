#include "frontend/garagescene/GarageDummiesReferences.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"

CarStatus* GarageDummiesReferences::GetCarStatusByID(CarID carID)
{
    for (const Ref<CarStatus>& car : CarsPool) {
        if (car && car->carID == carID) return car.get();
    }
    return InstanceCar(carID);
}

std::string GarageDummiesReferences::TemplateOf(CarID carID) const
{
    if (ManagerCarInfo* catalogue = ManagerCarInfo::instance()) {
        const std::string name = catalogue->GetCarNameByCarID(carID);
        if (!name.empty() && engine().HasTemplate(name)) return name;
    }
    return engine().HasTemplate(displayCarTemplate) ? displayCarTemplate : std::string();
}

CarStatus* GarageDummiesReferences::InstanceCar(CarID carID)
{
    const std::string templateName = TemplateOf(carID);
    if (templateName.empty()) return nullptr;
    InstantiateParams params;
    params.parent = &transform();
    GameObject* object = engine().Instantiate(templateName, params);
    if (!object) return nullptr;
    CarStatus* car = object->GetComponent<CarStatus>();
    if (!car) car = &object->AddComponent<CarStatus>();
    car->carID = carID;
    CarsPool.emplace_back(*car);
    object->SetActive(false);
    object->transform().SetPosition(kParkedPosition);
    return car;
}

void GarageDummiesReferences::InstanceAllCars()
{
    std::vector<CarID> cars;
    if (ManagerCarInfo* catalogue = ManagerCarInfo::instance()) {
        for (const CarInfo* car : catalogue->GetOrderedActivesCarInfoList(false)) cars.push_back(car->carID);
    }
    StartRoutine(FillPool(std::move(cars)));
}

Routine GarageDummiesReferences::FillPool(std::vector<CarID> cars)
{
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (i > 0) co_await WaitFrames{kFramesBetweenCars};
        InstanceCar(cars[i]);
    }
}

void GarageDummiesReferences::ShowCarInGarage(CarStatus* car, bool forceShow)
{
    if (!car) return;
    if (!forceShow && car == currentCarStatus.get()) return;
    currentCarStatus = car;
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
