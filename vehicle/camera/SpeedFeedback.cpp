/*
 * Eases a speed value, maps it to a field of view, and uses that view's place between its limits
 * to shift distance and pitch from stored resting values. VehicleCamera calls UpdateEffects after
 * placing the rig, so the results show in the next frame. The resting values come from the chase
 * camera or, with a remote switch on, from the car's framing.
 */
#include "vehicle/camera/SpeedFeedback.h"

#include <cmath>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManager.h"
#include "platform/engine.h"
#include "vehicle/camera/VehicleCamera.h"
#include "vehicle/camera/VehicleCameraValues.h"
#include "vehicle/input/ZAV_CarInput.h"

namespace {
// Below these time scales the game counts as paused: the dolly keeps its distance, then the lens its angle.
constexpr float kDollyPausedTimeScale = 0.001f;
constexpr float kFovPausedTimeScale = 0.00001f;

bool CameraSwitchesOn()
{
    const RemoteConfig* config = RemoteConfig::instance();
    // Before the remote data exists both switches count as off.
    if (!config || !config->inGameData) return false;
    const Cameras& cameras = config->inGameData->abtest_cameras.cameras;
    return cameras.camera_new_logic_enabled || cameras.camera_effects_enabled;
}
}   // namespace

void SpeedFeedback::Start()
{
    if (!actionPhaseLogic) actionPhaseLogic = ActionPhaseLogic::instance();
    _vehicleCamera = GetComponent<VehicleCamera>();
    UpdateCameraValues();
}

void SpeedFeedback::UpdateCameraValues()
{
    const VehicleCamera* camera = _vehicleCamera.get();
    if (!camera) return;
    originalDistance = camera->distance;
    originalAngle = camera->xAngle;
    originalHeight = camera->height;
}

void SpeedFeedback::ResetOriginalParameters(const VehicleCameraValues& cameraValues)
{
    if (!CameraSwitchesOn()) return;
    const VehicleCameraValues::CameraValues* chosen = nullptr;
    // The newer framing wins when a car overrides both; with neither, the resting values stay as
    // they are.
    if (cameraValues.overrideCameraValues) {
        chosen = &cameraValues.cameraValues;
    } else if (cameraValues.overrideOldCameraValues) {
        chosen = &cameraValues.oldCameraValues;
    }
    if (!chosen) return;
    originalDistance = chosen->distance;
    originalAngle = chosen->xAngle;
    originalHeight = chosen->height;
}

void SpeedFeedback::UpdateEffects(CameraParams& cameraParams)
{
    const ActionPhaseLogic* logic = actionPhaseLogic ? actionPhaseLogic.get() : ActionPhaseLogic::instance();
    ZAV_CarInput* input = logic ? logic->currentCarInput.get() : nullptr;
    const VehicleCamera* camera = _vehicleCamera.get();
    if (!input || !camera) return;
    // A kinematic body holds the smoothed speed and the last request unchanged.
    if (camera->targetRigidbody() && camera->targetRigidbody()->isKinematic()) return;

    // Once per frame, not scaled by time: the lens eases towards the speed even while the game is paused.
    actualSpeed += (std::fabs(input->Get_CurrentSpeed()) * 0.5f - actualSpeed) / speedInterpolation;
    // With the defaults the view stays at 60 degrees up to a speed of 2.5, since 60 x (0.9 + 0.1)
    // = 60. A speed of 10 gives 60 x 1.3 = 78, and about 19 reaches the maximum of 100.
    actualFOV = Mathf::Clamp(minFOV * (smoothness + (1.0f - smoothness) * actualSpeed / baseSpeed), minFOV, maxFOV);
    // Jitter starts at 80 degrees with the defaults. It comes after the clamp, so the view may
    // pass maxFOV by up to fovShaking.
    if (actualFOV >= maxFOV * fovShakingUmbral) actualFOV += engine().random().Range(-fovShaking, fovShaking);
    const float f = (actualFOV - minFOV) / (maxFOV - minFOV);

    const float timeScale = TimeManager::TimeScale();
    if (timeScale > kDollyPausedTimeScale) {
        // At 78 degrees f is 0.45, so the camera sits 0.45 m nearer than its resting distance.
        cameraParams.actualForwardDistance = originalDistance - maxDollyDistance * f;
        lastDistance = cameraParams.actualForwardDistance;
    } else {
        cameraParams.actualForwardDistance = lastDistance;
    }
    // The rig's pitch (0..360) over the resting pitch raises or lowers the pivot by up to verticalShaking.
    const float pitchRatio = camera->xAngle != 0.0f ? camera->transform().eulerAngles().x / camera->xAngle : 1.0f;
    // A ratio of 1 gives the resting height, 0 gives 0.2 m less, and 2 or more stops at 0.2 m
    // above it.
    actualHeight = Mathf::Clamp(originalHeight - verticalShaking + pitchRatio * verticalShaking, 0.0f,
                                originalHeight + verticalShaking);
    cameraParams.actualHeight = actualHeight;
    cameraParams.actualXAngle = originalAngle + maxDollyAngle * f;
    if (timeScale > kFovPausedTimeScale) cameraParams.actualFov = actualFOV;
}
