// Action mode: impacts of the car's contact visuals build trauma (lastCarSpeed / 60 per frame with an impact,
// up to 1), which shakes the camera and dies away at reduceTraumaFactor per second.
#pragma once

#include "platform/object.h"
#include "vehicle/camera/CamEffect.h"
#include "vehicle/camera/CameraShake.h"

class ZAV_CarInput;
namespace ZAVVP {
class ZAVVP_CarVisuals;
}

class CollisionShake : public CamEffect {
public:
    ~CollisionShake() override;

    float xMaxShake = 4.0f, yMaxShake = 4.0f, zMaxShake = 4.0f;
    float xScale = 7.0f, yScale = 7.0f, zScale = 1.0f;
    float reduceTraumaFactor = 1.2f;   // per second
    float trauma = 0.0f;               // 0..1
    Ref<ZAVVP::ZAVVP_CarVisuals> carVisuals;

    void Init() override;
    void Disable() override;
    void Apply(CameraParams& cameraParams, VehicleInfo vehicleInfo) override;
    void OnNewCarInput(ZAV_CarInput* carInput);

private:
    CameraShake Shape() const;
};
