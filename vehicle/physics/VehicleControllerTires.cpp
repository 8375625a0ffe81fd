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
    TireDemand demand = ComputeTireDemand(wd);
    if (wd.grounded) {
        ApplyDrivingAids(demand);
        ComputeGroundForces(wd, demand);
    } else {
        wd.tireSlip = Vector2::zero();
        wd.tireForce = Vector2::zero();
        wd.dragForce = Vector2::zero();
    }
    UpdateWheelSpin(wd, demand);
}

VehicleController::TireDemand VehicleController::ComputeTireDemand(WheelData& wd)
{
    const Wheel& wheel = *wd.wheel;
    const float input = wheel.drive ? throttleInput : 0.0f;
    const float v = wd.localVelocity.y;
    TireDemand demand;
    // Driving against the way the wheel rolls may first take the slip of turning it round.
    demand.driveSlip = Mathf::Sign(input) == Mathf::Sign(v) ? maxDriveSlip : maxDriveSlip + std::abs(v);
    ComputeWheelBrakeValues(wd, demand);
    demand.force = ComputeDemandedForce(wd, input, WheelBrakeInput(wheel));
    return demand;
}

float VehicleController::WheelBrakeInput(const Wheel& wheel) const
{
    if (wheel.brake && wheel.handbrake) return std::max(brakeInput, handbrakeInput);
    if (wheel.brake) return brakeInput;
    return wheel.handbrake ? handbrakeInput : 0.0f;
}

// A wheel with both brakes takes the values of the harder-pressed one; the handbrake wins a tie.
void VehicleController::ComputeWheelBrakeValues(const WheelData& wd, TireDemand& demand) const
{
    const Wheel& wheel = *wd.wheel;
    if (!wheel.brake && !wheel.handbrake) return;
    const bool useHandbrake = wheel.handbrake && (!wheel.brake || handbrakeInput >= brakeInput);
    if (useHandbrake) {
        ComputeBrakeValues(wd, handbrakeMode, maxHandbrakeSlip, maxHandbrakeRatio, demand.brakeSlip, demand.brakeRatio);
        return;
    }
    ComputeBrakeValues(wd, brakeMode, maxBrakeSlip, maxBrakeRatio, demand.brakeSlip, demand.brakeRatio);
}

// Rolling resistance takes a share of the throttle range and brakes lightly when coasting; full brake input
// is still a full brake.
float VehicleController::ComputeDemandedForce(WheelData& wd, float input, float brakeIn)
{
    const float demand = std::abs(input) * (1.0f + rollingResistance) - rollingResistance - brakeIn * (1.0f - rollingResistance);
    if (demand < 0.0f) {
        wd.finalInput = -demand;
        wd.isBraking = true;
        return GetRampBalancedValue(maxBrakeForce, brakeBalance, wd.positionRatio) * wd.finalInput;
    }
    wd.finalInput = Mathf::Sign(input) * demand;
    wd.isBraking = false;
    const float maxForce = GetRampBalancedValue(maxDriveForce, driveBalance, wd.positionRatio);
    return ComputeDriveForce(maxForce * wd.finalInput, maxForce, wd.grounded);
}

// Traction control and brake assist draw the allowed slips towards 0.1 m/s, by their ratios.
void VehicleController::ApplyDrivingAids(TireDemand& demand) const
{
    if (tractionControl) demand.driveSlip += (0.1f - demand.driveSlip) * Mathf::Clamp01(tractionControlRatio);
    if (brakeAssist && brakeInput > handbrakeInput) {
        const float k = Mathf::Clamp01(brakeAssistRatio);
        demand.brakeSlip += (0.1f - demand.brakeSlip) * k;
        demand.brakeRatio += (0.1f * demand.brakeRatio - demand.brakeRatio) * k;
    }
}

void VehicleController::ComputeGroundForces(WheelData& wd, const TireDemand& demand) const
{
    wd.tireSlip = Vector2(wd.localVelocity.x, wd.localVelocity.y - wd.angularVelocity * wd.collider->radius);
    const float friction = WheelFriction(wd);
    const float minimum = MinimumSlip(wd, demand, friction);
    if (std::abs(wd.tireSlip.y) < minimum) wd.tireSlip.y = minimum * Mathf::Sign(wd.tireSlip.y);
    LimitTireForces(wd, demand.force, friction);
    const float drag = wd.groundMaterial ? wd.groundMaterial->drag : defaultGroundDrag;
    wd.dragForce = wd.localVelocity * (-0.001f * drag * friction * wd.localVelocity.magnitude());
}

// The friction limit of the wheel: ground grip, the tire's friction at the wheel's place, and its load.
float VehicleController::WheelFriction(const WheelData& wd) const
{
    const float grip = wd.groundMaterial ? wd.groundMaterial->grip : defaultGroundGrip;
    return grip * GetBalancedValue(tireFriction, tireFrictionBalance, wd.positionRatio) * wd.downforce;
}

// The least longitudinal slip the demanded force needs. A wheel with no friction limit (no load) gets the
// whole allowed slip instead of the 0/0 the ratio would give.
float VehicleController::MinimumSlip(const WheelData& wd, const TireDemand& demand, float friction)
{
    const float needed = friction > 0.0f ? std::abs(demand.force * wd.tireSlip.x) / friction : Mathf::Infinity;
    if (wd.isBraking) {
        return std::min(needed, std::max(std::abs(demand.brakeRatio * wd.localVelocity.y), demand.brakeSlip));
    }
    const float minimum = std::min(needed, demand.driveSlip);
    return minimum < 0.1f && demand.force != 0.0f ? 0.1f : minimum;
}

// The friction limit is split on the two directions by the slip; the lateral force and a brake's hold are
// what the car's own forces ask, within it.
void VehicleController::LimitTireForces(WheelData& wd, float force, float friction)
{
    const Vector2 direction = wd.tireSlip.normalized();
    wd.rawTireForce = Vector2(std::abs(direction.x) * friction, std::abs(direction.y) * friction);
    wd.tireForce.x = Mathf::Clamp(wd.localRigForce.x, -wd.rawTireForce.x, wd.rawTireForce.x);
    if (!wd.isBraking) {
        wd.tireForce.y = Mathf::Clamp(force, -wd.rawTireForce.y, wd.rawTireForce.y);
        return;
    }
    const float limit = std::min(force, wd.rawTireForce.y);
    wd.tireForce.y = Mathf::Clamp(wd.localRigForce.y, -limit, limit);
}

// Wheel spin: the force the tire cannot pass to the ground turns into slip.
void VehicleController::UpdateWheelSpin(WheelData& wd, const TireDemand& demand) const
{
    const float v = wd.localVelocity.y;
    const float excess = Mathf::Clamp01((std::abs(demand.force) - std::abs(wd.tireForce.y)) /
                                        (wd.isBraking ? brakeForceToMaxSlip : driveForceToMaxSlip));
    const float slip = wd.isBraking
                           ? Mathf::Clamp(-(demand.brakeRatio * excess * v), -demand.brakeSlip, demand.brakeSlip)
                           : Mathf::Sign(demand.force) * demand.driveSlip * excess;
    wd.angularVelocity = (slip + v) / wd.collider->radius;
}

void VehicleController::ApplyTireForces(WheelData& wd)
{
    if (!wd.grounded) return;
    if (!disallowRuntimeChanges) wd.forceDistance = ComputeForceDistance(wd);
    AddWheelForces(wd, wd.hit.forwardDir * (wd.tireForce.y + wd.dragForce.y),
                   wd.hit.sidewaysDir * (wd.tireForce.x + wd.dragForce.x));
}

// The longitudinal force acts at the contact, the lateral one at its raised point. A dynamic body under the
// wheel takes both back where they act, so a car pushes what it drives on.
void VehicleController::AddWheelForces(const WheelData& wd, const Vector3& longitudinal, const Vector3& lateral)
{
    const Vector3 lateralPoint = GetSidewaysForceAppPoint(wd, wd.hit.point);
    m_rigidbody->AddForceAtPosition(longitudinal, wd.hit.point);
    m_rigidbody->AddForceAtPosition(lateral, lateralPoint);
    Rigidbody* ground = wd.hit.collider ? wd.hit.collider->attachedRigidbody() : nullptr;
    if (!ground || ground->isKinematic()) return;
    ground->AddForceAtPosition(-longitudinal, wd.hit.point);
    ground->AddForceAtPosition(-lateral, lateralPoint);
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
