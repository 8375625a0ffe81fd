// The garage scene's one real camera. Every menu view has a placement: a posed, switched-off virtual camera whose
// pose and lens field of view are all that is used. The real camera is never cut between placements: each frame it
// smooth-damps position, orientation and field of view towards the current one, so a change of screen is one
// continuous move. On top: placements chosen by screen aspect, a per-car field-of-view multiplier, and an idle
// drift of the rig object `cameraParent` about random points on a sphere once the camera has arrived.
//
// The opening shot depends on the stored consent: the main placement when it is stored, else the consent
// placement, from which the camera glides to the main one when the consent popup has gone.
#pragma once

#include <functional>
#include <vector>

#include "frame/Singleton.h"
#include "platform/camera.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/run_wide_state.h"
#include "platform/virtual_camera.h"
#include "playerdata/CarID.h"
#include "vehicle/car/CarStatus.h"

class GarageCamera : public ZUNO::SceneSingleton<GarageCamera> {
public:
    enum class Placement {
        Coppa = 0,
        Main = 1,
        Garage = 2,
        Workshop_body = 3,
        Workshop_wheel = 4,
        Workshop_wheelPaint = 5,
        Garage_purchase = 6,
        Workshop_skin = 7,
        Workshop_smoke = 8,
        Workshop_window = 9,
        Workshop_neon = 10,
    };
    enum class AspectRatio { Common = 0, AR_4_3 = 1, AR_16_9 = 2 };
    enum class CameraMode { None = 0, Tween = 1, Inmediate = 2 };

    struct CameraSetup {
        Ref<VirtualCamera> camera;   // the placement: pose and lens field of view; switched off
        Placement placement = Placement::Coppa;
        AspectRatio aspect = AspectRatio::Common;
        Vector3 offset;                  // m, world; added to the placement and to a caller's look-at point
        float timeTransition = 0.0f;     // s, smooth time of position and field of view towards it
        float sphereMovementIntensity = 0.0f;   // m, idle drift radius
        float speed = 0.0f;              // m/s, idle drift maximum speed
    };
    struct FOVCars {
        CarID carid = CarID::none;
        float fovMultiplier = 1.0f;
    };

    static constexpr float kWideAspect = 1.7f;   // this wide and wider is 16:9

    static inline Event<> CoppaTransitionFinished;

    // Once: classifies the screen and sets the opening shot.
    void Init();
    void TweenTo(Placement placement, Vector3 target, std::function<void()> onTargetReached);
    void ForceGarage();
    void SetInmediate() { mode = CameraMode::Inmediate; }
    void SetTransition() { mode = CameraMode::Tween; }
    void SetSmootRoll(bool toogle) { smoothRoll = toogle; }
    VirtualCamera* GetVirtualCamera() const { return toVirtualCam.get(); }
    Vector3 GetTarget() const { return target; }
    std::vector<CameraSetup> GetCurrentCameras() const;
    // The first setup of that placement for the current aspect or Common; an empty setup when none.
    CameraSetup GetCameraByPlacement(Placement placement) const;
    void OnCarSelected(CarStatus* car);

    // Editor data.
    Ref<Camera> camera;
    std::vector<CameraSetup> camerasSetup;   // order matters: the first match wins
    std::vector<FOVCars> fov_Cars;
    Ref<GameObject> bodyWorkshopTarget, wheelTarget, skinTarget, smokeTarget, windowTarget, neonTarget;
    Ref<GameObject> cameraParent;   // the rig object the idle drift moves, in its local space
    float distanceToReachTargetPos = 0.0001f;   // squared: arrival within 1 cm
    float transitionVel = 10.0f;                // rotation slerp rate per second with a look-at point
    float timeToReachTargetPos = 4.0f;          // s, drift smooth time
    float randomSphereMultiplier = 5.0f;        // m
    float speed = 2.0f;                         // m/s
    float currentTimeTransition = 0.25f;        // s
    bool forceInitState = false;

    // Run-time state.
    AspectRatio currentAspect = AspectRatio::Common;
    std::vector<CameraSetup> currentCameras;
    std::vector<float> virtualCamerasOriginalFOV;
    CameraMode mode = CameraMode::None;
    Ref<VirtualCamera> toVirtualCam;
    Placement placement = Placement::Coppa;
    Vector3 target;   // zero: no look-at point
    Vector3 offset;
    std::function<void()> onTargetReached;
    bool reachedTarget = false;
    bool smoothRoll = false;
    bool inited = false;
    Vector3 nextRandomPos;
    float distance = 0.0f;

    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun() { CoppaTransitionFinished.Clear(); }
    TORVANE_RUN_WIDE_STATE(GarageCamera);

protected:
    void Update() override;
    void OnDisable() override;

private:
    static constexpr float kDirectionSmoothTime = 0.25f;

    void ClassifyScreen();
    void SetOpeningShot();
    void SnapTo(const VirtualCamera& placementCamera);
    void OnCoppaLoadingDisabled();
    void DoCoppaTransitionToMainMenu();
    Routine RaiseCoppaTransitionFinished();
    void UpdateInmediate(Camera& real, const VirtualCamera& virtualCamera);
    void UpdateTween(Camera& real, const VirtualCamera& virtualCamera, float deltaTime);
    void RotateTowards(Transform& real, const VirtualCamera& virtualCamera, float deltaTime);
    void NewRandomPos();
    void MoveCameraParent(float deltaTime);
    GameObject* WorkshopTarget(Placement placement) const;

    Vector3 positionVelocity;
    Vector3 forwardVelocity;
    Vector3 upVelocity;
    float fovVelocity = 0.0f;
    Vector3 driftVelocity;
};
