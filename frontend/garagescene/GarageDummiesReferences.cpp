/*
 * Creates, pools and shows the garage's display cars. A request by id searches the pool first and
 * instantiates on a miss, while the fill routine spreads creation over many frames. Showing a car
 * moves it to the spot, releases its body and activates it, which restarts the settling of its
 * physics component.
 */
#include "frontend/garagescene/GarageDummiesReferences.h"

#include "frame/templates/PrefabLibraryManager.h"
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

std::string GarageDummiesReferences::DisplayTemplateOf(CarID carID) const
{
    const CarPrefabLibrary& library = PrefabLibraryManager::CarLibrary();
    if (const CarItem* item = library.FindItem(carID); item && item->dummyPrefab.IsConfigured()) {
        const GameObject* prototype = library.GetCarPrefabDummy(carID);
        // A configured library entry is final: when its prototype is null the result is empty, and
        // the templates below are not tried.
        return prototype ? prototype->templateName() : std::string();
    }
    if (ManagerCarInfo* catalogue = ManagerCarInfo::instance()) {
        const std::string name = catalogue->GetCarNameByCarID(carID);
        if (!name.empty() && engine().HasTemplate(name)) return name;
    }
    return engine().HasTemplate(displayCarTemplate) ? displayCarTemplate : std::string();
}

// Developer lists read the model name of each car's display car.
void GarageDummiesReferences::RecordPrefabName(CarID carID, const std::string& instanceName)
{
    ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    CarInfo* info = catalogue ? catalogue->GetCarInfoByCarID(carID) : nullptr;
    if (!info) return;
    // The first 10 and last 13 characters are cut off, so a 30-character name leaves the 7 in
    // between. Names of 23 characters or fewer give an empty string.
    info->prefabName = instanceName.size() > kNameHead + kNameTail
                           ? instanceName.substr(kNameHead, instanceName.size() - kNameHead - kNameTail)
                           : std::string();
}

CarStatus* GarageDummiesReferences::InstanceCar(CarID carID)
{
    const std::string templateName = DisplayTemplateOf(carID);
    if (templateName.empty()) return nullptr;
    InstantiateParams params;
    params.parent = &transform();
    GameObject* object = engine().Instantiate(templateName, params);
    if (!object) return nullptr;
    CarStatus* car = object->GetComponent<CarStatus>();
    if (!car) car = &object->AddComponent<CarStatus>();
    car->carID = carID;
    // Pooled under the id set above, so the next GetCarStatusByID for it finds this car.
    CarsPool.emplace_back(*car);
    object->SetActive(false);
    object->transform().SetPosition(kParkedPosition);
    RecordPrefabName(carID, object->name());
    return car;
}

void GarageDummiesReferences::InstanceAllCars()
{
    std::vector<CarID> cars;
    if (ManagerCarInfo* catalogue = ManagerCarInfo::instance()) {
        // Only the ids are kept, since the routine runs over many frames and should not hold
        // catalogue pointers that long.
        for (const CarInfo* car : catalogue->GetOrderedActivesCarInfoList(false)) cars.push_back(car->carID);
    }
    // Set before the routine starts, so IsFilling is already true when this method returns.
    // FillPool clears it even for an empty list.
    filling = true;
    StartRoutine(FillPool(std::move(cars)));
}

Routine GarageDummiesReferences::FillPool(std::vector<CarID> cars)
{
    for (std::size_t i = 0; i < cars.size(); ++i) {
        // The first car needs no wait; ten cars take nine waits of 3 frames, 27 in all.
        if (i > 0) co_await WaitFrames{kFramesBetweenCars};
        InstanceCar(cars[i]);
    }
    filling = false;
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
    // Shown afresh even when it already stands there: settling starts again.
    if (car->gameObject().activeSelf()) car->gameObject().SetActive(false);
    car->gameObject().SetActive(true);
}

// The current car stays recorded, so showing that same car again needs forceShow.
void GarageDummiesReferences::UnShowAllCars()
{
    for (const Ref<CarStatus>& car : CarsPool) {
        if (car) car->gameObject().SetActive(false);
    }
}
