// Classic mode's feel, on the chase camera's object: after each frame it sets the next frame's field of view,
// distance, height and pitch from a smoothed speed (wider and further back when fast, a little jitter near
// the top).
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "vehicle/camera/CameraParams.h"

class VehicleCamera;
class VehicleCameraValues;
class ActionPhaseLogic;
class GameObject;

class SpeedFeedback : public Component {
public:
    Ref<VehicleCamera> _vehicleCamera;
    Ref<ActionPhaseLogic> actionPhaseLogic;
    Ref<GameObject> effects;   // parents the camera in classic mode
    float minFOV = 60.0f;
    float maxFOV = 100.0f;
    float smoothness = 0.9f;
    float maxDollyDistance = 1.0f;   // metres
    float maxDollyAngle = 1.0f;      // degrees
    float verticalShaking = 0.2f;    // metres
    float fovShaking = 0.2f;         // degrees
    float fovShakingUmbral = 0.8f;
    float baseSpeed = 2.5f;
    float speedInterpolation = 2.0f;
    float actualSpeed = 0.0f;        // m/s
    float actualFOV = 0.0f;
    float actualHeight = 0.0f;
    float originalDistance = 0.0f;
    float originalAngle = 0.0f;
    float originalHeight = 0.0f;
    float lastDistance = 0.0f;

    void UpdateEffects(CameraParams& cameraParams);
    // The chase camera's distance, pitch and height become the resting values.
    void UpdateCameraValues();
    // With the remote camera switches on, the car's framing becomes the resting values.
    void ResetOriginalParameters(const VehicleCameraValues& cameraValues);

protected:
    void Start() override;
};
