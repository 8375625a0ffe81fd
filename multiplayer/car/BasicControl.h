// The online mode's car control, as far as the steering controls reach it: they hand it the analogue steering
// value every frame, and the driving scene hands it the owner's vehicle controller. Driving the networked car
// with it comes with the online work.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace Tarmic {
class ZAV_VehicleControllerCustom;
}

class BasicControl : public Component {
public:
    // -1 left .. 1 right, stored as given.
    void Steer_Update(float value);
    float Steer() const { return steerValue; }

    Ref<Tarmic::ZAV_VehicleControllerCustom> vehicleController;

private:
    float steerValue = 0.0f;
};
