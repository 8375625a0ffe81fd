// An element that turns in jumps of angleStep degrees, at the pace speed sets, on real time.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

class UIRotateStep : public Component {
public:
    Vector3 rotateDir{0.0f, 0.0f, 1.0f};
    float speed = 100.0f;      // degrees per second
    float angleStep = 30.0f;   // degrees
    float angle = 0.0f;
    float nextAngleStep = 0.0f;

protected:
    void Update() override;
};
