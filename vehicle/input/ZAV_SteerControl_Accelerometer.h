// Tilt steering: the device's sideways acceleration (in g) times accelerometerFactor, clamped to -1..1. The
// keyboard or gamepad value wins while it is not 0.
#pragma once

#include "vehicle/input/ZAV_SteerControl.h"

class UIHUD;
class BasicControl;

class ZAV_SteerControl_Accelerometer : public ZAV_SteerControl {
public:
    Ref<UIHUD> uihud;
    Ref<BasicControl> basicControl;   // the online mode's control, found at start
    float accelerometerFactor = 1.3f;
    float steerValue = 0.0f;

    // Stores the clamped tilt value in steerValue without sending it.
    void UpdateAccelerometerControl();

protected:
    void Start() override;
    void Update() override;
};
