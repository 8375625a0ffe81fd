// Couples two wheels of a simple car: the more one is compressed than the other, the harder each is pushed
// towards the other's compression, so the body rolls less in turns.
#pragma once

#include "platform/component.h"

class TSSimpleCar_Wheel;

class TSAntiRollBar : public Component {
public:
    TSSimpleCar_Wheel* wheel1 = nullptr;
    TSSimpleCar_Wheel* wheel2 = nullptr;
    float coefficient = 6000.0f;

protected:
    void FixedUpdate() override;
};
