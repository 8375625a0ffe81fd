// A test mover: pushes its physics body forward every physics step until it reaches the speed limit.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

class Rigidbody;

class ZAV_MOVE_BOX : public Component {
public:
    static constexpr const char* kTooFastError = "MUCH FUST FREND!";

    Vector3 force;   // carried, not read
    Ref<Rigidbody> rb;
    float squareVelocityLimit = 5000.0f;   // m²/s², about 70.7 m/s
    float forceIncrement = 1.0f;

protected:
    void FixedUpdate() override;
};
