// Grip by pedal: more tire friction while the throttle is past 0.1, less when coasting, set directly each
// physics step.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

namespace Tarmic {

class VehicleController;

class ZAV_QuillonsAdjustmentsv2Suspensions : public Component {
public:
    Ref<VehicleController> vehicleController;   // none: the controller on this object
    float tireFrictionSpeedUp = 2.5f;
    float tireFrictionNoSpeedUp = 1.75f;

protected:
    void Start() override;
    void FixedUpdate() override;
};

}   // namespace Tarmic
