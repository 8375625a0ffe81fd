// Steering-wheel steering: the wheel widget (ZAV_SteeringWheel) runs this control's keyboard and gamepad steps
// and sends either their value or its own.
#pragma once

#include "vehicle/input/ZAV_SteerControl.h"

class UIHUD;

class ZAV_SteerControl_SteeringWheel : public ZAV_SteerControl {
public:
    Ref<UIHUD> uihud;

    // Hands the value to the HUD.
    void Steer_Update(float value);
};
