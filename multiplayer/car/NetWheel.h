// One wheel of a remote car as its visuals see it: the visible wheel and calliper, the body's wheel collider, and
// the spin and steer last streamed for it.
#pragma once

#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/wheel_collider.h"

struct NetWheel {
    Ref<GameObject> wheelTransform;
    Ref<GameObject> caliperTransform;
    Ref<WheelCollider> wheelCollider;
    bool steer = false;             // wheels 0 and 1
    float angularVelocity = 0.0f;   // rad/s
    float angularPosition = 0.0f;   // rad, within one turn
    float tiltAngle = 0.0f;         // degrees: the wheel's camber when set up
    float steerAngle = 0.0f;        // degrees
};
