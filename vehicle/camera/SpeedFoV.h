// Action mode: the field of view widens with speed towards maxFov, and the camera comes closer and lower.
#pragma once

#include "vehicle/camera/CamEffect.h"

class SpeedFoV : public CamEffect {
public:
    float minFov = 40.0f;
    float maxFov = 110.0f;
    float timeToTargetFov = 0.1f;      // seconds
    float minForwardDistance = 3.7f;   // metres, at full speed
    float maxDownHeight = 0.7f;        // metres lower at full speed
    float actualFov = 0.0f;

    void Init() override { actualFov = minFov; }
    void Apply(CameraParams& cameraParams, VehicleInfo vehicleInfo) override;
};
