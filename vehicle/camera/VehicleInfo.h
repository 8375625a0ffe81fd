// The car's speed as the camera effects see it: m/s, and speedLerp, 0 at 10 m/s or less up to 1 at 80 m/s.
#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics_rigidbody.h"

struct VehicleInfo {
    static constexpr float minSpeed = 10.0f;
    static constexpr float maxSpeed = 80.0f;

    Ref<Rigidbody> rigidbody;
    float speed = 0.0f;
    float speedLerp = 0.0f;

    void UpdateInfo(Rigidbody* body, float newSpeed)
    {
        rigidbody = body;
        speed = newSpeed;
        speedLerp = GetSpeedLerp(newSpeed);
    }
    static float GetSpeedLerp(float value) { return Mathf::Clamp01((value - minSpeed) / (maxSpeed - minSpeed)); }
};
