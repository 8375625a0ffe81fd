/*
 * Writes the controller's tire friction outright from the throttle on each physics step, keeping
 * no state in between, and does nothing while there is no controller.
 */
#include "vehicle/physics/ZAV_QuillonsAdjustmentsv2Suspensions.h"

#include "vehicle/physics/VehicleController.h"

namespace Tarmic {

void ZAV_QuillonsAdjustmentsv2Suspensions::Start()
{
    if (!vehicleController) vehicleController = GetComponent<VehicleController>();
}

void ZAV_QuillonsAdjustmentsv2Suspensions::FixedUpdate()
{
    VehicleController* vc = vehicleController.get();
    if (!vc) return;
    vc->tireFriction = vc->throttleInput > 0.1f ? tireFrictionSpeedUp : tireFrictionNoSpeedUp;
}

}   // namespace Tarmic
