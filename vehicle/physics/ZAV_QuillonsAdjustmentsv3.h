// Speed-graded handling: accelerating from standstill aims at tire friction 3.5 and handling bias 0.55 and
// slides to the speed-up values by half of info_maxSpeed (a km/h read-out); coasting eases toward the coasting
// values. The controller follows its aim at lerpMultiplier... per second.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

namespace Tarmic {

class VehicleController;

class ZAV_QuillonsAdjustmentsv3 : public Component {
public:
    static constexpr float kStandstillTireFriction = 3.5f;
    static constexpr float kStandstillHandlingBias = 0.55f;
    static constexpr float kStandstillFrictionBalance = 0.55f;

    Ref<VehicleController> vehicleController;   // none: the controller on this object
    float info_maxSpeed = 300.0f;
    float lerpMultiplierSpeedUp = 100.0f;
    float tireFrictionSpeedUp = 2.5f;
    float handlingBiasSpeedUp = 0.4f;
    float lerpMultiplierNoSpeedUp = 100.0f;
    float tireFrictionNoSpeedUp = 1.0f;
    float handlingBiasNoSpeedUp = 0.55f;
    float frictionBalanceNoSpeedUp = 0.55f;
    float _tireFrictionSpeedUp = 0.0f;
    float _handlingBiasSpeedUp = 0.0f;
    float _frictionBalanceNoSpeedUp = 0.0f;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void AimBySpeed(float readoutKmh);
    void EaseTowards(VehicleController& vc, float tireFriction, float handlingBias, float balance, float k) const;
};

}   // namespace Tarmic
