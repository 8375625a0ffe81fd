// Swings its object to and fro about its own vertical axis, `degrees` either side of where it started, one
// sweep every `maxTime` seconds of real time, along `curve`; it starts a quarter of the way along.
#pragma once

#include "platform/component.h"
#include "platform/curves.h"
#include "platform/math.h"

class GaragePaintOrbitCam : public Component {
public:
    // One frame of `unscaledSeconds`.
    void Step(float unscaledSeconds);

    AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float maxTime = 1.0f;
    float currentTime = 0.25f;
    int side = 1;
    float degrees = 25.0f;
    Quaternion initalRot, startRot, endRot;

protected:
    void Start() override;
    void Update() override;
};
