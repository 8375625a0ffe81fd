/*
 * Turns the read-out speed into a fraction of maxSpeed, then runs up to four stages that write the
 * controller's settings. Start has to capture the original values first, because the stages scale
 * those and not the live settings, so factors do not compound from step to step.
 */
#include "vehicle/physics/ZAV_QuillonsAdjustments.h"

#include "platform/engine.h"
#include "vehicle/physics/TuningReadout.h"
#include "vehicle/physics/VehicleController.h"

namespace Tarmic {

void ZAV_QuillonsAdjustments::Start()
{
    if (!vehicleController) return;
    _originalHandlingBiasValue = vehicleController->handlingBias;
    _originalAntiRollValue = vehicleController->antiRoll;
    _originalMotorDriveForce = vehicleController->maxDriveForce;
    _originalTireFriction = vehicleController->tireFriction;
}

void ZAV_QuillonsAdjustments::FixedUpdate()
{
    VehicleController* vc = vehicleController.get();
    if (!vc) return;
    const float readoutKmh = TuningReadout::Kmh(*vc);
    // Not clamped here, as the stages that use it clamp for themselves: a read-out of 150 against
    // a maxSpeed of 300 gives 0.5.
    normalSpeed = readoutKmh / maxSpeed;
    if (handlingBiasEnable) ShapeDrift(*vc, engine().time().fixedDeltaTime());
    if (rollEnable) ShapeRoll(*vc);
    if (driveForceEnable) ShapeDriveForce(*vc, readoutKmh);
    if (tireFriectionEnable) ShapeTireFriction(*vc, readoutKmh);
}

void ZAV_QuillonsAdjustments::ShapeDrift(VehicleController& vc, float step)
{
    if (vc.throttleInput > 0.5f) {
        vc.tireFrictionBalance = tireFrictionBalanceWhileAccel;
        handlingBiasValueChanger = handlingBiasByAccelInput * Mathf::Clamp01(vc.throttleInput * normalSpeed);
        vc.handlingBias = Mathf::Lerp(vc.handlingBias, _originalHandlingBiasValue + handlingBiasValueChanger,
                                      step * timeMultiplierFromAccelToDrift);
        // Any spell of throttle past half makes the next drift wait out timeBeforeDrifting again.
        driftTime = 0.0f;
        return;
    }
    if (driftTime < timeBeforeDrifting) {
        vc.tireFrictionBalance = tireFrictionBalanceBeforeDrfit;
        vc.handlingBias = handlingBiasBeforeDrift;
    } else {
        vc.tireFrictionBalance = tireFrictionBalanceWhileDrift;
        // With the defaults, a driftTime of 0.8 gives 0.55 + 0.3 * 0.15 = 0.595.
        vc.handlingBias = handlingBiasBeforeDrift + Mathf::Clamp01(driftTime - timeBeforeDrifting) *
                                                        (handlingBiasFinalDfrift - handlingBiasBeforeDrift);
    }
    // Straightening the wheel only holds the timer; it does not reset it.
    if (Mathf::Abs(vc.steerInput) > 0.25f) driftTime += step;
}

void ZAV_QuillonsAdjustments::ShapeRoll(VehicleController& vc) const
{
    // With the default minimum of 0.64, anti-roll leaves its floor at a normalSpeed of 0.32 and
    // reaches the 0.9 cap at 0.45.
    vc.antiRoll = Mathf::Clamp(Mathf::Clamp01(2.0f * normalSpeed), minRollValue, 0.9f);
}

void ZAV_QuillonsAdjustments::ShapeDriveForce(VehicleController& vc, float readoutKmh) const
{
    if (readoutKmh <= kDriveForceFullSpeedKmh) {
        vc.maxDriveForce = _originalMotorDriveForce;
        return;
    }
    const float steer = Mathf::Min(Mathf::Abs(vc.steerInput), 1.0f);
    // Half steering with a multiplier of 0.5 leaves 0.75 of the original force.
    vc.maxDriveForce = _originalMotorDriveForce * (1.0f + (driveForceMultiplierBySteer - 1.0f) * steer);
}

void ZAV_QuillonsAdjustments::ShapeTireFriction(VehicleController& vc, float readoutKmh) const
{
    const float steer = Mathf::Abs(vc.steerInput);
    if (readoutKmh < tireFrictionSpeed && steer > 0.1f) {
        vc.tireFriction = _originalTireFriction * (1.0f + Mathf::Min(steer, 1.0f) * (tireFrictionMultiplierBySteer - 1.0f));
        return;
    }
    vc.tireFriction = _originalTireFriction;
}

}   // namespace Tarmic
