// Action mode: a landing shakes the camera. When contact begins (grounded wheels or a body contact), trauma
// grows by the downward speed over maxDownwardsSpeed, up to 1, and dies away at reduceTraumaFactor per second.
#pragma once

#include "platform/object.h"
#include "vehicle/camera/CamEffect.h"
#include "vehicle/camera/CameraShake.h"

class ZAV_CarInput;
namespace ZAVVP {
class ZAVVP_CarVisuals;
}

class LandingFX : public CamEffect {
public:
    ~LandingFX() override;

    float xMaxShake = 8.0f, yMaxShake = 2.0f, zMaxShake = 1.0f;
    float xScale = 7.0f, yScale = 7.0f, zScale = 5.0f;
    float maxDownwardsSpeed = 10.0f;   // m/s that gives full trauma
    float reduceTraumaFactor = 1.2f;   // per second
    float trauma = 0.0f;
    bool grounded = false;             // contact in the last frame
    bool collideFlag = false;          // a body contact is going on
    Ref<ZAVVP::ZAVVP_CarVisuals> carVisuals;

    void Init() override;
    void Disable() override;
    void Apply(CameraParams& cameraParams, VehicleInfo vehicleInfo) override;
    void OnNewCarInput(ZAV_CarInput* carInput);

private:
    void OnCollisionEnter() { collideFlag = true; }
    void OnCollisionExit() { collideFlag = false; }
    void Unhook();
    CameraShake Shape() const;
};
