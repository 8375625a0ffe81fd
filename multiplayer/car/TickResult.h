// One state sample of a networked car: wheels 0-3 angular velocity (rad/s), wheel 0's steer angle (degrees),
// and the body's linear (m/s) and angular (rad/s) velocity in world space. Wire order: wheels, steer, velocity,
// angular velocity.
#pragma once

#include "platform/math.h"

struct TickResult {
    Vector4 wheelAngularVelocity;
    float wheelSteerAngle = 0;
    Vector3 velocity;
    Vector3 angularVelocity;

    friend bool operator==(const TickResult&, const TickResult&) = default;
};
