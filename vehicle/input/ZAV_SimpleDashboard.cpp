/*
 * Writes the followed vehicle's speed to a text label each frame, using the reference that
 * OnVehicleChanged stores.
 */
#include "vehicle/input/ZAV_SimpleDashboard.h"

#include <string>

#include "platform/ui_text.h"
#include "vehicle/input/SelectedVehicleTracker.h"
#include "vehicle/physics/VehicleController.h"

void ZAV_SimpleDashboard::OnEnable()
{
    SelectedVehicleTracker<ZAV_SimpleDashboard>::Follow(*this);
}

void ZAV_SimpleDashboard::OnDisable()
{
    SelectedVehicleTracker<ZAV_SimpleDashboard>::Stop(*this);
}

void ZAV_SimpleDashboard::OnVehicleChanged(Tarmic::VehicleController* vehicle)
{
    manager_selected_target = vehicle;
    _vc = vehicle;
}

void ZAV_SimpleDashboard::Update()
{
    if (!_vc) return;
    // At 10.3 m/s the product is 74.16 and 74 is shown.
    value = static_cast<int>(_vc->m_speed * 2.0f * 3.6f);
    if (kmh) kmh->SetText(std::to_string(value));
}
