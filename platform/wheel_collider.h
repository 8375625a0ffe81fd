// platform/wheel_collider.h: a wheel as a suspension spring and ground probe on a rigid body, with an optional
// tire-friction model of its own.
//
// The wheel lives on the body's hierarchy (its attachedRigidbody). Its centre (transform point of `center`)
// is the fully compressed wheel centre; its up axis is the suspension axis; its forward axis, turned by
// steerAngle about up, is the rolling direction. Once per physics step, after the game's physics-step hooks
// and before the solver, every enabled wheel of an awake body is solved:
//
//   Probe: from the centre along -up, a ray of suspensionDistance + radius (castMode Ray), or a sphere of the
//   wheel's radius swept over suspensionDistance (castMode Sphere). It hits no trigger, nothing of the wheel's
//   own body, and no layer the collision matrix keeps apart from the wheel's layer. It goes through the
//   broadphase like any cast.
//
//   Compression q = 1 - (d - radius) / suspensionDistance, with d the distance along -up from the centre to the
//   hit point (0 fully extended, 1 fully compressed). A sphere hit is reported at the point below the centre
//   (centre - up * (drop + radius)) so that the game, which recomputes q from the hit point, gets the same q.
//   q is used unclamped: a wheel pushed past full travel keeps pushing, like a bump stop.
//
//   Sprung mass m of each wheel: the shares w_i >= 0 of the body's mass over its enabled wheels with sum w_i =
//   mass whose moments balance about the centre of mass in the body's x-z plane, the most even such split
//   (least squares). Four wheels symmetric about the centre of mass get a quarter each; moving the centre of
//   mass towards the front axle loads the front wheels.
//
//   Force, with k = spring, c = damper, x = (q - targetPosition) * suspensionDistance (m), v = the rate at
//   which the drop shrinks (m/s: the contact's approach along the ground normal, over up · normal) and dt the step:
//       v' = (v - dt * k * x / m) / (1 + dt * (c + k * dt) / m)
//       F  = m * |g| + k * x + (c + k * dt) * v'
//   That is the spring and damper force at the end of the step (implicit Euler on the sprung mass), so no
//   spring rate, damper or mass can make the step oscillate or blow up: at 0.02 s it settles cars of 800 to
//   2,500 kg on their springs without jitter. At rest F = m * |g| and the wheel sits at targetPosition.
//   F is reported as the hit's force (negative while the damper pulls); max(F, 0) pushes the body at the
//   contact point along the wheel's up. Airborne wheels report nothing and push nothing.
//
//   Spin and tire friction: when forward or sideways friction stiffness is 0 (the player's car computes its
//   own tire forces) the wheel applies no tire force in that direction and, grounded, turns with the ground.
//   Otherwise the forward force is the forward curve of the slip ratio (wheel surface speed minus ground
//   speed, over the ground speed, at least 1 m/s) times stiffness times the hit force, integrated with the
//   wheel spin in sub-steps (ConfigureVehicleSubsteps); the sideways force is the sideways curve of the
//   lateral speed over the forward speed (at least 1 m/s), never more than stops the lateral sliding in one
//   step. Both act forceAppPointDistance above the contact. Motor torque spins the wheel up, brake torque
//   down to rest, wheelDampingRate slows it.
//
//   Sleep: a body whose wheels all have a motor torque of exactly 0 may fall asleep when slow; any other motor
//   torque (1e-5 is enough) keeps it awake. Wheels of a sleeping body are skipped and keep their last hit.
#pragma once

#include "platform/physics_collider.h"

namespace physics_detail {
struct WheelState;
}

// Force factor over slip: rises from (0, 0) to the extremum, falls to the asymptote, then stays flat.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;   // 0: no tire force

    float Evaluate(float slip) const;   // of |slip|, before stiffness
};

struct JointSpring {
    float spring = 35000.0f;        // N/m
    float damper = 4500.0f;         // N·s/m
    float targetPosition = 0.5f;    // rest point along the travel: 0 extended .. 1 compressed
};

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;    // unit, in the contact plane, along the steered wheel
    Vector3 sidewaysDir;   // unit, in the contact plane, to the wheel's right
    float force = 0.0f;    // suspension force of this step, N; negative while the damper pulls
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;
};

enum class WheelCastMode { Ray, Sphere };

class WheelCollider final : public Collider {
public:
    // Read at every step.
    Vector3 center;
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    float mass = 20.0f;                 // kg of wheel, for its spin inertia (mass * radius² / 2)
    float wheelDampingRate = 0.25f;     // N·m·s of spin damping
    // Height above the contact point where this wheel's own tire forces act; raising it towards the centre of
    // mass height takes out the pitch and roll they would cause.
    float forceAppPointDistance = 0.0f;
    float steerAngle = 0.0f;            // degrees about up
    float motorTorque = 0.0f;           // N·m
    float brakeTorque = 0.0f;           // N·m, at least 0
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    WheelCastMode castMode = WheelCastMode::Ray;

    ~WheelCollider() override;

    bool isWheelCollider() const override { return true; }

    bool isGrounded() const;
    bool GetGroundHit(WheelHit& hit) const;   // false while airborne
    float rpm() const;
    float sprungMass() const;
    // The visual wheel's pose from the last solve: the centre moved down the travel, rotation turned by the
    // steer angle and the spin.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // For every wheel of this wheel's body: the tire friction runs in stepsBelowThreshold sub-steps while the
    // body is slower than speedThreshold (m/s), else in stepsAboveThreshold.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);

private:
    friend class physics_detail::WorldCore;
    float substepThreshold = 5.0f;
    int substepsBelow = 12;
    int substepsAbove = 15;
    physics_detail::WheelState* wheel = nullptr;
};
