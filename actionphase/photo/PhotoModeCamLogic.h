// The free camera of photo mode: it orbits the car on a rig of two pivots (yaw, then pitch and roll) with the
// target point at (0, 0, zoom) under the pitch pivot. The pivots' mirrors (yaw_T, pitch_T) copy each move that
// is kept, and the real camera, under the mirrors, eases after the target. While open it is the driving scene's
// gameplay camera; closing hands the registry's own camera back.
//
// Every move (turn, twist, zoom) is undone when a 0.25 m sphere swept from the camera to its new target hits
// anything, so the camera never swings through a wall. The pitch turns about the yaw pivot's own right axis, so
// a vertical drag tilts the view whichever way the rig faces. The rig's parts are objects; their transforms move.
#pragma once

#include "frame/Singleton.h"
#include "platform/camera.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"

class CarStatus;
class NavScreen;
class Transform;

class PhotoModeCamLogic : public ZUNO::SceneSingleton<PhotoModeCamLogic> {
public:
    static constexpr float kStartZoom = -7.0f;        // metres behind the pivot
    static constexpr float kMinZoom = -9.0f;          // farthest, at kWideFov
    static constexpr float kMaxZoom = -4.0f;          // nearest, at kNarrowFov
    static constexpr float kWideFov = 60.0f;
    static constexpr float kNarrowFov = 30.0f;
    static constexpr float kSweepRadius = 0.25f;
    static constexpr float kTurnDegrees = 10.0f;      // per unit of the turn vector and second of real time
    static constexpr float kStickDegrees = 60.0f;     // per second of unscaled game time at full stick
    static constexpr float kFollowRate = 10.0f;       // the camera's share of the way to its target per second
    static constexpr float kMaxRoll = 30.0f;          // twist roll either way

    bool zavCam = false;
    Ref<CarStatus> carStatus;
    Ref<Camera> cam;
    Ref<GameObject> yawAxis;
    Ref<GameObject> pitchAxis;
    Ref<GameObject> camTransform;
    Ref<GameObject> yaw_T;
    Ref<GameObject> pitch_T;
    Ref<GameObject> camera_T;
    float zoom = kStartZoom;
    float fov = kWideFov;
    Quaternion init_yaw_rot;
    Quaternion init_pitch_rot;
    bool isDragging = false;

    static inline Event<PhotoModeCamLogic*> Opened;
    static inline Event<PhotoModeCamLogic*> Closed;
    static inline bool isEnabled = false;

    RoutineHandle closeRoutine;   // the menu variant's ease back
    bool isCameraRotating = false;

    virtual void Close();
    virtual void RotateCam(Vector2 v);
    virtual void ZoomCam(float z);
    virtual float ClampZoom();
    virtual void ApplyFOV() {}

    // A roll slider's value 0..1 to -45..45 degrees.
    void RollCam(float f);
    // Twist roll by degrees, kept within kMaxRoll either way.
    void RollCamDelta(float degrees);
    void SetDragging(bool dragging) { isDragging = dragging; }

    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(PhotoModeCamLogic);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // True when the sweep from the camera to its target hits something.
    bool Blocked() const;
    void TurnPivots(Vector2 v);
    void CopyPivots();
    void FollowTarget(float realDelta);
    // The rig at the car, facing the car's horizontal forward, the pivots pointed from cameraPose at it.
    void PlaceRig(const Vector3& centre, const Vector3& carForward);
    void AimPivotsFrom(const Vector3& cameraPosition);
    void StopCloseRoutine();

private:
    void OnScreenShowed(NavScreen* screen);
    void TakeGameplayCamera();
    void GamepadTurn(float realDelta);
    void SetTargetAtZoom();
};
