/*
 * Eases three controller settings toward targets that depend on throttle and speed. While
 * accelerating, AimBySpeed must run before EaseTowards, since it refreshes the underscore fields
 * that are passed on as targets; coasting bypasses them and uses the configured values.
 */
#include "vehicle/physics/ZAV_QuillonsAdjustmentsv3.h"

#include "platform/engine.h"
#include "vehicle/physics/TuningReadout.h"
#include "vehicle/physics/VehicleController.h"

namespace Tarmic {

void ZAV_QuillonsAdjustmentsv3::Start()
{
    if (!vehicleController) vehicleController = GetComponent<VehicleController>();
    _tireFrictionSpeedUp = tireFrictionSpeedUp;
    _handlingBiasSpeedUp = handlingBiasSpeedUp;
    _frictionBalanceNoSpeedUp = frictionBalanceNoSpeedUp;
}

void ZAV_QuillonsAdjustmentsv3::FixedUpdate()
{
    VehicleController* vc = vehicleController.get();
    if (!vc) return;
    const float step = engine().time().fixedDeltaTime();
    if (vc->throttleInput > 0.5f) {
        AimBySpeed(TuningReadout::Kmh(*vc));
        EaseTowards(*vc, _tireFrictionSpeedUp, _handlingBiasSpeedUp, _frictionBalanceNoSpeedUp,
                    Mathf::Clamp01(step * lerpMultiplierSpeedUp));
        return;
    }
    EaseTowards(*vc, tireFrictionNoSpeedUp, handlingBiasNoSpeedUp, frictionBalanceNoSpeedUp,
                Mathf::Clamp01(step * lerpMultiplierNoSpeedUp));
}

void ZAV_QuillonsAdjustmentsv3::AimBySpeed(float readoutKmh)
{
    // The factor reaches 1 at half of info_maxSpeed: with 300, a read-out of 75 gives 0.5, so tire
    // friction aims at 3.5 - 1.0 * 0.5 = 3.0. A zero or negative info_maxSpeed skips the division
    // and aims at the configured values.
    const float f = info_maxSpeed > 0.0f ? Mathf::Clamp01(2.0f * readoutKmh / info_maxSpeed) : 1.0f;
    _tireFrictionSpeedUp = kStandstillTireFriction + (tireFrictionSpeedUp - kStandstillTireFriction) * f;
    _handlingBiasSpeedUp = kStandstillHandlingBias + (handlingBiasSpeedUp - kStandstillHandlingBias) * f;
    _frictionBalanceNoSpeedUp =
        kStandstillFrictionBalance + (frictionBalanceNoSpeedUp - kStandstillFrictionBalance) * f;
}

void ZAV_QuillonsAdjustmentsv3::EaseTowards(VehicleController& vc, float tireFriction, float handlingBias,
                                            float balance, float k) const
{
    // Callers clamp k to 0..1; at 1 the settings jump straight to their targets.
    vc.tireFriction = Mathf::Lerp(vc.tireFriction, tireFriction, k);
    vc.handlingBias = Mathf::Lerp(vc.handlingBias, handlingBias, k);
    vc.tireFrictionBalance = Mathf::Lerp(vc.tireFrictionBalance, balance, k);
}

}   // namespace Tarmic
