/*
 * Picks one of two target sets by throttle and blends the controller's live settings toward it, so
 * those settings themselves carry the progress between steps.
 */
#include "vehicle/physics/ZAV_QuillonsAdjustmentsv2.h"

#include "platform/engine.h"
#include "vehicle/physics/VehicleController.h"

namespace Tarmic {

void ZAV_QuillonsAdjustmentsv2::Start()
{
    if (!vehicleController) vehicleController = GetComponent<VehicleController>();
}

void ZAV_QuillonsAdjustmentsv2::FixedUpdate()
{
    VehicleController* vc = vehicleController.get();
    if (!vc) return;
    const bool speedingUp = vc->throttleInput > 0.5f;
    // The clamp stops the blend at its target: a 0.02 s step at rate 100 gives 2, cut to 1, which
    // lands at once.
    const float k = Mathf::Clamp01(engine().time().fixedDeltaTime() *
                                   (speedingUp ? lerpMultiplierSpeedUp : lerpMultiplierNoSpeedUp));
    vc->tireFriction = Mathf::Lerp(vc->tireFriction, speedingUp ? tireFrictionSpeedUp : tireFrictionNoSpeedUp, k);
    vc->handlingBias = Mathf::Lerp(vc->handlingBias, speedingUp ? handlingBiasSpeedUp : handlingBiasNoSpeedUp, k);
    vc->tireFrictionBalance =
        Mathf::Lerp(vc->tireFrictionBalance, speedingUp ? frictionBalanceSpeedUp : frictionBalanceNoSpeedUp, k);
}

}   // namespace Tarmic
