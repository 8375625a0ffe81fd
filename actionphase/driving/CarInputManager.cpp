/*
 * Stores the button values as they arrive and writes them to the target controller in one go at
 * each physics step. The setters clamp to the field ranges, so ApplyInput passes the values on
 * unchecked. IsDriven gates the whole step, including a pending reset.
 */
#include "actionphase/driving/CarInputManager.h"

#include "platform/engine.h"
#include "vehicle/input/PedalMapping.h"
#include "vehicle/physics/VehicleController.h"
#include "vehicle/physics/VehicleManager.h"

using Tarmic::VehicleController;
using Tarmic::VehicleManager;

void CarInputManager::SteerInput(float value)
{
    steerInput = Mathf::Clamp(value, -1.0f, 1.0f);
}

void CarInputManager::ThrottleInput(float value)
{
    forwardInput = Mathf::Clamp01(value);
}

void CarInputManager::BrakeInput(float value)
{
    // The sign is flipped and capped: -0.4 stores 0.4, -1.5 stores 1, and 0.3 stores 0.
    reverseInput = value > 0.0f ? 0.0f : Mathf::Min(-value, 1.0f);
}

void CarInputManager::HandBrakeInput(float value)
{
    handbrakeInput = Mathf::Clamp01(value);
}

void CarInputManager::OnEnable()
{
    if (!target) target = GetComponent<VehicleController>();
    vehicleManager = engine().FindObjectOfType<VehicleManager>();
    if (!vehicleManager) return;
    manager_selected_target = vehicleManager->GetCurrentVehicleController();
    vehicleManager->VehicleChanged.Add(this, &CarInputManager::OnVehicleChanged);
}

void CarInputManager::OnDisable()
{
    if (vehicleManager) vehicleManager->VehicleChanged.Remove(this, &CarInputManager::OnVehicleChanged);
}

void CarInputManager::OnVehicleChanged(VehicleController* vehicle)
{
    manager_selected_target = vehicle;
}

// Without a vehicle manager, or while it has nothing selected, the target counts as driven; a
// missing target does not, which is what makes the dereference in ApplyInput valid.
bool CarInputManager::IsDriven() const
{
    if (!target) return false;
    if (!vehicleManager) return true;
    VehicleController* selected = vehicleManager->GetCurrentVehicleController();
    return !selected || selected == target.get();
}

void CarInputManager::ApplyInput()
{
    if (!IsDriven()) return;
    VehicleController& vc = *target;
    const PedalMapping::DriveDemand drive = PedalMapping::FromPedals(forwardInput, reverseInput, vc.m_speed);
    vc.throttleInput = drive.throttle;
    vc.brakeInput = drive.brake;
    vc.steerInput = steerInput;
    vc.handbrakeInput = handbrakeInput;
    if (!m_doReset) return;
    // Cleared before the call so one request gives one reset; a request made while the vehicle is
    // not driven stays pending until it is.
    m_doReset = false;
    vc.ResetVehicle();
}
