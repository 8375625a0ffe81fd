// Action mode: a shake that grows with the square of speedLerp while the car is on the ground.
#pragma once

#include "vehicle/camera/CamEffect.h"
#include "vehicle/camera/CameraShake.h"

class SpeedShake : public CamEffect {
public:
    float xMaxShake = 1.25f, yMaxShake = 1.25f, zMaxShake = 0.1f;
    float xScale = 20.0f, yScale = 20.0f, zScale = 5.0f;

    void Apply(CameraParams& cameraParams, VehicleInfo vehicleInfo) override;

private:
    CameraShake Shape() const;
};
