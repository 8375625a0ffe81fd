// The tire force model of VehicleController: how throttle, brake and handbrake become a drive or brake demand,
// the friction limit of a wheel, the lateral and longitudinal tire forces, ground drag, wheel spin, where the
// forces act, and when a wheel may sleep. Lateral components (x) run along the ground hit's sideways
// direction, longitudinal ones (y) along its forward direction; slips are velocities in m/s.
#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "vehicle/physics/VehicleController.h"

namespace Tarmic {

float VehicleController::GetBalancedValue(float value, float bias, float positionRatio)
{
    return 2.0f * value * (bias * positionRatio + (1.0f - bias) * (1.0f - positionRatio));
}

float VehicleController::GetRampBalancedValue(float value, float bias, float positionRatio)
{
    return value * (Mathf::Clamp01(2.0f * bias) * positionRatio + Mathf::Clamp01(2.0f * (1.0f - bias)) * (1.0f - positionRatio));
}

void VehicleController::ComputeBrakeValues(const WheelData& wd, BrakeMode mode, float maxSlip, float maxRatio,
                                           float& brakeSlip, float& brakeRatio)
{
    if (mode == BrakeMode::Slip) {
        brakeSlip = maxSlip;
        brakeRatio = 1.0f;
        return;
    }
    brakeSlip = std::abs(wd.localVelocity.y);
    brakeRatio = maxRatio;
}

float VehicleController::ComputeSlipAngle(Vector2 localVelocity)
{
    if (localVelocity.magnitude() <= 0.01f) return 0.0f;
    return std::atan2(localVelocity.x, std::abs(localVelocity.y));
}

float VehicleController::ComputeCombinedSlip(Vector2 localVelocity, Vector2 tireSlip)
{
    const float speed = localVelocity.magnitude();
    if (speed > 0.01f) {
        const float lateral = localVelocity.x * tireSlip.x / speed;
        return std::sqrt(tireSlip.y * tireSlip.y + lateral * lateral);
    }
    return tireSlip.magnitude();
}

// The grounded flag is part of the operation but the curve does not depend on it.
float VehicleController::ComputeDriveForce(float demandedForce, float maxForce, bool)
{
    const float s = m_speed;
    const float topSpeed = s < 0.0f ? maxSpeedReverse : maxSpeedForward;
    const bool against = (demandedForce > 0.0f && s < 0.0f) || (demandedForce < 0.0f && s > 0.0f);
    if (std::abs(s) < topSpeed) {
        const float limit =
            against ? maxForce : maxForce * CommonTools::BiasedLerp(1.0f - std::abs(s) / topSpeed, forceCurveShape, m_forceBiasCtx);
        return Mathf::Clamp(demandedForce, -limit, limit);
    }
    // Past the top speed the curve pushes back, growing with the excess up to the full force.
    const float over = Mathf::Sign(s) * maxForce * std::max(1.0f - std::abs(s) / topSpeed, -1.0f);
    if (against) return Mathf::Clamp(over + demandedForce, -maxForce, maxForce);
    return over;
}

void VehicleController::ComputeTireForces(WheelData& wd)
{
    const Wheel& wheel = *wd.wheel;
    const WheelCollider& collider = *wd.collider;
    const float input = wheel.drive ? throttleInput : 0.0f;
    const float v = wd.localVelocity.y;

    float driveSlip = Mathf::Sign(input) == Mathf::Sign(v) ? maxDriveSlip : maxDriveSlip + std::abs(v);

    float brakeIn = 0.0f, brakeSlip = 0.0f, brakeRatio = 0.0f;
    const bool useHandbrake = wheel.handbrake && (!wheel.brake || handbrakeInput >= brakeInput);
    if (wheel.brake || wheel.handbrake) {
        brakeIn = wheel.brake && wheel.handbrake ? std::max(brakeInput, handbrakeInput)
                                                 : (wheel.brake ? brakeInput : handbrakeInput);
        if (useHandbrake) {
            ComputeBrakeValues(wd, handbrakeMode, maxHandbrakeSlip, maxHandbrakeRatio, brakeSlip, brakeRatio);
        } else {
            ComputeBrakeValues(wd, brakeMode, maxBrakeSlip, maxBrakeRatio, brakeSlip, brakeRatio);
        }
    }

    // Rolling resistance takes a share of the throttle range and brakes lightly when coasting; full brake input
    // is still a full brake.
    const float demand = std::abs(input) * (1.0f + rollingResistance) - rollingResistance - brakeIn * (1.0f - rollingResistance);
    float force = 0.0f;
    if (demand < 0.0f) {
        wd.finalInput = -demand;
        wd.isBraking = true;
        force = GetRampBalancedValue(maxBrakeForce, brakeBalance, wd.positionRatio) * wd.finalInput;
    } else {
        wd.finalInput = Mathf::Sign(input) * demand;
        wd.isBraking = false;
        const float maxForce = GetRampBalancedValue(maxDriveForce, driveBalance, wd.positionRatio);
        force = ComputeDriveForce(maxForce * wd.finalInput, maxForce, wd.grounded);
    }

    if (wd.grounded) {
        if (tractionControl) driveSlip += (0.1f - driveSlip) * Mathf::Clamp01(tractionControlRatio);
        if (brakeAssist && brakeInput > handbrakeInput) {
            const float k = Mathf::Clamp01(brakeAssistRatio);
            brakeSlip += (0.1f - brakeSlip) * k;
            brakeRatio += (0.1f * brakeRatio - brakeRatio) * k;
        }
        wd.tireSlip = Vector2(wd.localVelocity.x, v - wd.angularVelocity * collider.radius);

        const float grip = wd.groundMaterial ? wd.groundMaterial->grip : defaultGroundGrip;
        const float drag = wd.groundMaterial ? wd.groundMaterial->drag : defaultGroundDrag;
        const float friction = grip * GetBalancedValue(tireFriction, tireFrictionBalance, wd.positionRatio) * wd.downforce;

        // The least longitudinal slip the demanded force needs. A wheel with no friction limit (no load) gets
        // the whole allowed slip instead of the 0/0 the ratio would give.
        const float needed = friction > 0.0f ? std::abs(force * wd.tireSlip.x) / friction : Mathf::Infinity;
        float minimum = 0.0f;
        if (!wd.isBraking) {
            minimum = std::min(needed, driveSlip);
            if (minimum < 0.1f && force != 0.0f) minimum = 0.1f;
        } else {
            minimum = std::min(needed, std::max(std::abs(brakeRatio * v), brakeSlip));
        }
        if (std::abs(wd.tireSlip.y) < minimum) wd.tireSlip.y = minimum * Mathf::Sign(wd.tireSlip.y);

        const Vector2 direction = wd.tireSlip.normalized();
        wd.rawTireForce = Vector2(std::abs(direction.x) * friction, std::abs(direction.y) * friction);
        wd.tireForce.x = Mathf::Clamp(wd.localRigForce.x, -wd.rawTireForce.x, wd.rawTireForce.x);
        if (!wd.isBraking) {
            wd.tireForce.y = Mathf::Clamp(force, -wd.rawTireForce.y, wd.rawTireForce.y);
        } else {
            const float limit = std::min(force, wd.rawTireForce.y);
            wd.tireForce.y = Mathf::Clamp(wd.localRigForce.y, -limit, limit);
        }
        wd.dragForce = wd.localVelocity * (-0.001f * drag * friction * wd.localVelocity.magnitude());
    } else {
        wd.tireSlip = Vector2::zero();
        wd.tireForce = Vector2::zero();
        wd.dragForce = Vector2::zero();
    }

    // Wheel spin: the force the tire cannot pass to the ground turns into slip.
    const float excess = Mathf::Clamp01((std::abs(force) - std::abs(wd.tireForce.y)) /
                                        (wd.isBraking ? brakeForceToMaxSlip : driveForceToMaxSlip));
    float slip = 0.0f;
    if (!wd.isBraking) {
        slip = Mathf::Sign(force) * driveSlip * excess;
    } else {
        slip = Mathf::Clamp(-(brakeRatio * excess * v), -brakeSlip, brakeSlip);
    }
    wd.angularVelocity = (slip + v) / collider.radius;
}

void VehicleController::ApplyTireForces(WheelData& wd)
{
    if (!wd.grounded) return;
    if (!disallowRuntimeChanges) wd.forceDistance = ComputeForceDistance(wd);
    const Vector3 longitudinal = wd.hit.forwardDir * (wd.tireForce.y + wd.dragForce.y);
    const Vector3 lateral = wd.hit.sidewaysDir * (wd.tireForce.x + wd.dragForce.x);
    const Vector3 lateralPoint = GetSidewaysForceAppPoint(wd, wd.hit.point);
    m_rigidbody->AddForceAtPosition(longitudinal, wd.hit.point);
    m_rigidbody->AddForceAtPosition(lateral, lateralPoint);
    Rigidbody* ground = wd.hit.collider ? wd.hit.collider->attachedRigidbody() : nullptr;
    if (ground && !ground->isKinematic()) {
        ground->AddForceAtPosition(-longitudinal, wd.hit.point);
        ground->AddForceAtPosition(-lateral, lateralPoint);
    }
}

Vector3 VehicleController::GetSidewaysForceAppPoint(const WheelData& wd, const Vector3& contactPoint) const
{
    // Raising the lateral force point takes out part of the roll moment.
    Vector3 point = contactPoint + wd.transform->up() * (antiRoll * wd.forceDistance);
    if (wd.wheel->steer && wd.steerAngle != 0.0f && Mathf::Sign(wd.steerAngle) != Mathf::Sign(wd.tireSlip.x)) {
        point += wd.transform->forward() * ((m_vehicleFrame.frontPosition - m_vehicleFrame.rearPosition) * (handlingBias - 0.5f));
    }
    return point;
}

void VehicleController::UpdateWheelSleep(WheelData& wd)
{
    const bool slow = wd.localVelocity.magnitude() < sleepVelocity;
    const bool calm = engine().time().time() - m_lastStrongImpactTime > 0.2;
    const bool held = (wd.isBraking && std::abs(wd.localRigForce.y) <= wd.rawTireForce.y &&
                       std::abs(wd.localRigForce.x) <= wd.rawTireForce.x) ||
                      (m_usesHandbrake && handbrakeInput > 0.1f);
    wd.collider->motorTorque = slow && calm && held ? 0.0f : 1e-5f;
}

void VehicleController::ComputeExtendedTireData(WheelData& wd, float referenceDownforce)
{
    wd.combinedTireSlip = ComputeCombinedSlip(wd.localVelocity, wd.tireSlip);
    wd.downforceRatio = wd.hit.force / referenceDownforce;
}

}   // namespace Tarmic
