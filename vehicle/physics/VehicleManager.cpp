/*
 * Every change of vehicle ends in SelectVehicle, which swaps the enabled controller, stores the
 * new index and reference, and tells VehicleChanged listeners. Whether a car's object is active is
 * handled apart from that: Start and ShowOnly hide the listed objects and show the chosen one
 * first, so the controller is enabled on an active object.
 */
#include "vehicle/physics/VehicleManager.h"

#include "platform/engine.h"
#include "platform/input.h"
#include "vehicle/physics/VehicleController.h"

namespace Tarmic {

VehicleController* VehicleManager::GetCurrentVehicleController() const
{
    return m_currentVehicle.get();
}

void VehicleManager::Start()
{
    for (const Ref<VehicleController>& vehicle : vehicles) {
        SetVehicleEnabled(vehicle.get(), false);
        if (vehicle) vehicle->gameObject().SetActive(false);
    }
    // A default outside the list leaves each listed vehicle hidden and disabled, with no event
    // raised.
    if (defaultVehicle < 0 || defaultVehicle >= count()) return;
    if (vehicles[static_cast<std::size_t>(defaultVehicle)]) {
        vehicles[static_cast<std::size_t>(defaultVehicle)]->gameObject().SetActive(true);
    }
    SelectVehicle(defaultVehicle);
}

void VehicleManager::Update()
{
    const Input* input = Input::Of(engine());
    if (!input) return;
    if (input->GetKeyDown(previousVehicleKey)) SelectPreviousVehicle();
    if (input->GetKeyDown(nextVehicleKey) || input->GetKeyDown(alternateNextVehicleKey)) SelectNextVehicle();
}

void VehicleManager::SelectVehicle(int index)
{
    if (index >= count()) return;
    SetVehicleEnabled(m_currentVehicle.get(), false);
    m_currentVehicle = nullptr;
    m_currentVehicleIdx = index;
    // A negative index stops here: the old controller is already off and VehicleChanged is not
    // raised.
    if (index < 0) return;
    m_currentVehicle = vehicles[static_cast<std::size_t>(index)];
    SetVehicleEnabled(m_currentVehicle.get(), true);
    VehicleChanged.Raise(m_currentVehicle.get());
}

void VehicleManager::SelectNextVehicle()
{
    if (count() == 0) return;
    // With three vehicles, index 2 wraps to 0, and -1 (none selected) also gives 0.
    ShowOnly((m_currentVehicleIdx + 1) % count());
}

void VehicleManager::SelectPreviousVehicle()
{
    if (count() == 0) return;
    // Both 0 and -1 step back to the last vehicle.
    ShowOnly(m_currentVehicleIdx <= 0 ? count() - 1 : m_currentVehicleIdx - 1);
}

void VehicleManager::ShowOnly(int index)
{
    for (const Ref<VehicleController>& vehicle : vehicles) {
        if (vehicle) vehicle->gameObject().SetActive(false);
    }
    if (vehicles[static_cast<std::size_t>(index)]) vehicles[static_cast<std::size_t>(index)]->gameObject().SetActive(true);
    SelectVehicle(index);
}

void VehicleManager::SetVehicleEnabled(VehicleController* vehicle, bool enabled)
{
    if (vehicle) vehicle->SetEnabled(enabled);
}

}   // namespace Tarmic
