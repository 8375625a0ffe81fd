// Follows the selected vehicle of the scene's vehicle manager for the test pad's parts: taken when enabled and
// again on every VehicleChanged; nothing without a manager.
#pragma once

#include "platform/game_object.h"
#include "vehicle/physics/VehicleManager.h"

template <class Owner>
struct SelectedVehicleTracker {
    static void Follow(Owner& owner)
    {
        owner.vehicleManager = owner.engine().template FindObjectOfType<Tarmic::VehicleManager>();
        if (!owner.vehicleManager) return;
        owner.OnVehicleChanged(owner.vehicleManager->GetCurrentVehicleController());
        owner.vehicleManager->VehicleChanged.Add(&owner, &Owner::OnVehicleChanged);
    }
    static void Stop(Owner& owner)
    {
        if (owner.vehicleManager) owner.vehicleManager->VehicleChanged.Remove(&owner, &Owner::OnVehicleChanged);
    }
};
