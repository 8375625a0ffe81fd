// The garage's form of the photo camera, for its free-camera screen: the same orbit rig round the display car,
// driving the garage camera's current placement (its virtual camera) instead of a gameplay camera. The pitch
// stays within localEulerClampMin..localEulerClampMax and nothing is swept. Closing eases the pivots back to
// where they started, then hands the placement back its own pose and the garage camera its tween.
#pragma once

#include "actionphase/photo/PhotoModeCamLogic.h"
#include "platform/virtual_camera.h"

class GarageCamera;

class PhotoModeCamLogic_Menu : public PhotoModeCamLogic {
public:
    static constexpr float kMenuMinZoom = -7.0f;
    static constexpr float kEaseInRate = 15.0f;      // the placement's share of the way to the camera per second
    static constexpr float kEaseBackRate = 5.0f;     // the pivots' share of the way home per second of game time
    static constexpr float kHomeDegrees = 90.0f;     // the ease back ends once the yaw pivot is this near home

    Ref<GarageCamera> garageCamera;
    Ref<VirtualCamera> virtualCam;
    Ref<VirtualCamera> last_virtualCam;
    Vector3 last_pos;
    Quaternion last_rot;
    Vector3 start_localEulerYaw;
    Vector3 start_localEulerPitch;
    float localEulerClampMin = -5.0f;
    float localEulerClampMax = 60.0f;
    float initTime = 0.0f;

    void ForceOnEnable();
    void Close() override;
    void RotateCam(Vector2 v) override;
    float ClampZoom() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine CloseRoutine();
    void PutVirtualCamAtCamera(float share);
    void RestoreVirtualCam();
};
