#include "multiplayer/car/NetVehicleController.h"

#include <algorithm>

#include "vehicle/physics/VehicleController.h"

bool NetVehicleController::AllCarsSpawned()
{
    return std::all_of(allNetVehicleControllers.begin(), allNetVehicleControllers.end(),
                       [](const Ref<NetVehicleController>& controller) { return !controller || controller->p_car; });
}

void NetVehicleController::OnEnable()
{
    allNetVehicleControllers.emplace_back(this);
    OnPlayerConnected.Raise(this);
}

void NetVehicleController::OnDisable()
{
    std::erase_if(allNetVehicleControllers,
                  [this](const Ref<NetVehicleController>& controller) { return !controller || controller.get() == this; });
    OnPlayerDisconnected.Raise(this);
}
