// The online mode's car control, as far as the steering controls reach it: they hand it the analogue steering
// value every frame. Driving the networked car with it comes with the online work.
#pragma once

#include "platform/component.h"

class BasicControl : public Component {
public:
    // -1 left .. 1 right, stored as given.
    void Steer_Update(float value);
    float Steer() const { return steerValue; }

private:
    float steerValue = 0.0f;
};
