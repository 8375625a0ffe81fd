// The third-person camera of the driving scene. It follows the driven car's camera target every frame at a
// distance, height and pitch behind it and keeps clear of obstacles. Two modes:
//   classic (the default): the rig (this object) is moved; the camera hangs under SpeedFeedback's effects
//     transform, and SpeedFeedback sets the next frame's distance, height, pitch and field of view after each
//     frame;
//   action: the camera is detached and placed directly from a smoothed position, with a swing to the rear while
//     reversing, a roll from sideways lag, a look-ahead point and the four camera effects.
// The driving car object picks the mode with SetExteriorCamera; the driving scene points the camera at each new
// car with ChangeTarget, then announces the car's input (NewCarInput), whose respawns lift the camera too.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics_types.h"
#include "vehicle/camera/CamEffect.h"
#include "vehicle/camera/CameraParams.h"
#include "vehicle/camera/CollisionShake.h"
#include "vehicle/camera/LandingFX.h"
#include "vehicle/camera/SpeedFoV.h"
#include "vehicle/camera/SpeedShake.h"
#include "vehicle/camera/VehicleInfo.h"

class Camera;
class Rigidbody;
class SpeedFeedback;
class VehicleCameraValues;
class ZAV_CarInput;

class VehicleCamera : public Component {
public:
    VehicleCamera();
    ~VehicleCamera() override;

    Ref<GameObject> target;   // the car's camera target
    Rigidbody* targetRigidbody() const { return _targetRigidbody.get(); }
    float distance = 6.5f;
    float height = 1.5f;
    float xSmooth = 0.9f;   // seconds; 0 or less turns pitch following off
    float ySmooth = 0.3f;
    float xAngle = 5.0f;
    float yVelocity = 0.0f;
    float xVelocity = 0.0f;
    Ref<VehicleCameraValues> cameraSettings;
    Ref<SpeedFeedback> _speedFeedback;
    Ref<Camera> targetCamera;
    std::uint32_t collisionMask = 0;
    RaycastHit hit;
    std::uint32_t cullingMask = ~0u;
    CameraParams _cameraParams;
    CameraParams _actionCameraParams;
    VehicleInfo vehicleInfo;
    float timeToReverse = 1.2f;
    float timeToForward = 0.4f;
    float reverseRotationSpeed = 750.0f;   // degrees per second
    float lateralObstacleDistance = 2.5f;
    bool reverse = false;
    bool reversing = false;
    bool forwarding = false;
    float reverseDelay = 0.0f;
    float reverseAngleOffset = 0.0f;   // 0..180
    float reverseLerp = 0.0f;
    bool leftObstacle = false;
    float forwardDistanceSmooth = 0.5f;
    float minCameraPositionSmooth = 0.2f;
    float maxCameraPositionSmooth = 0.25f;
    float reverseDistanceCloseup = 4.5f;
    float forwardDistance = 0.0f;
    float forwardDistanceVelocity = 0.0f;
    float respawnFallingTime = 1.0f;
    float respawnFallingTimer = 0.0f;
    float maxHeightDiff = 1.0f;
    float maxPositionDiff = 1.0f;
    Vector3 targetCameraPosition;
    Vector3 smoothedCameraPosition;
    Vector3 cameraVelocity;
    float lookAheadDistance = 10.0f;
    float maxRollAngle = 6.0f;
    float rollSmooth = 0.5f;
    Quaternion targetCameraRotation;
    float actualRoll = 0.0f;
    Ref<GameObject> shakeTransform;
    SpeedFoV speedFoV;
    SpeedShake speedShake;
    CollisionShake collisionShake;
    LandingFX landingFX;
    std::vector<CamEffect*> camEffects;
    int effectCount = 0;
    Ref<ZAV_CarInput> carInput;
    bool mustTeleportCamera = false;
    bool useClassicCameras = true;

    static constexpr Vector3 vectorForward{0.0f, 0.0f, 1.0f};
    static constexpr Vector3 vectorUp{0.0f, 1.0f, 0.0f};

    void ChangeTarget(GameObject* t);
    void ApplyValuesFromCar(VehicleCameraValues* camValues);
    void SetExteriorCamera(bool classic);
    void SetCameraEnabled(bool enable);
    void SetCameraTeleport() { mustTeleportCamera = true; }
    void OnNewCarInput(ZAV_CarInput* newCarInput);
    GameObject* GetTarget() const { return target.get(); }
    Rigidbody* GetRigidbody() const { return _targetRigidbody.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ClassicFollow(float dt);
    void ClassicPlacement();
    void ActionRequest();
    void ApplyEffects();
    void ActionPlacement(float dt);
    void SmoothTowards(const Vector3& desired, const Vector3& viewDirection, float dt);
    void UpdateRoll(const Vector3& desired, float dt);
    void UpdateSwingInput(float dt, float throttle, float brake);
    void UpdateSwing(float dt);
    void ProbeLeftObstacle();
    void PlaceCameraFromAction();
    void EnterClassicMode();
    void EnterActionMode();
    void SetPhysicalCamera(bool on);
    bool ShouldFreeze() const;

    Ref<Rigidbody> _targetRigidbody;
};
