/*
 * Eases the field of view towards a target set by speedLerp, while distance and height follow
 * speedLerp directly with no easing of their own.
 */
#include "vehicle/camera/SpeedFoV.h"

void SpeedFoV::Apply(CameraParams& cameraParams, VehicleInfo vehicleInfo)
{
    const float a = Mathf::Clamp01(vehicleInfo.speedLerp);
    // Half speed asks for 40 + 0.5 x 70 = 75 degrees.
    const float wantedFov = minFov + a * (maxFov - minFov);
    actualFov += DeltaTime() * (wantedFov - actualFov) / timeToTargetFov;
    // Stops a frame longer than timeToTargetFov from overshooting the range.
    actualFov = Mathf::Clamp(actualFov, minFov, maxFov);
    cameraParams.actualFov = actualFov;
    cameraParams.actualForwardDistance = Mathf::LerpUnclamped(cameraParams.actualForwardDistance, minForwardDistance, a);
    cameraParams.actualHeight -= a * maxDownHeight;
}
