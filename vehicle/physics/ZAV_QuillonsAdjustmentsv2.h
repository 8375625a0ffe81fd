// Two-state handling: with the throttle past half the tire friction, handling bias and friction balance ease
// toward their speed-up targets, otherwise toward the coasting ones, each physics step.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

namespace Tarmic {

class VehicleController;

class ZAV_QuillonsAdjustmentsv2 : public Component {
public:
    Ref<VehicleController> vehicleController;   // none: the controller on this object
    float lerpMultiplierSpeedUp = 100.0f;
    float lerpMultiplierNoSpeedUp = 100.0f;
    float tireFrictionSpeedUp = 2.5f;
    float handlingBiasSpeedUp = 0.4f;
    float frictionBalanceSpeedUp = 0.475f;
    float tireFrictionNoSpeedUp = 1.0f;
    float handlingBiasNoSpeedUp = 0.55f;
    float frictionBalanceNoSpeedUp = 0.55f;

protected:
    void Start() override;
    void FixedUpdate() override;
};

}   // namespace Tarmic
