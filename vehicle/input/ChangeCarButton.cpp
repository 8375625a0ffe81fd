/*
 * Looks up the vehicle manager on each click, so without one the click is ignored.
 */
#include "vehicle/input/ChangeCarButton.h"

#include "platform/engine.h"
#include "vehicle/physics/VehicleManager.h"

void ChangeCarButton::ChangeCarClick()
{
    if (auto* manager = engine().FindObjectOfType<Tarmic::VehicleManager>()) manager->SelectNextVehicle();
}
