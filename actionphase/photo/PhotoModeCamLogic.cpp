/*
 * Runs an orbiting photo camera from activation to deactivation of its object. OnEnable places the
 * rig at the car, takes over the gameplay camera and announces the opening; OnDisable gives the
 * camera back. Input methods first move the pivots or the target point, test the way with Blocked
 * and restore the kept values if something is hit. Update then eases the real camera towards the
 * target in unscaled time. The rig must be placed before the pivots are aimed, since aiming
 * measures from the yaw pivot's position.
 */
#include "actionphase/photo/PhotoModeCamLogic.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/UIPause.h"
#include "actionphase/driving/UIPauseChallenge.h"
#include "actionphase/driving/ZAV_FindCamera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/renderer.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/InputControllerManager.h"
#include "world/quality/ShadowQualityController.h"

namespace {
// Gives null for an unset part, so callers can test one pointer.
Transform* Part(const Ref<GameObject>& object) { return object ? &object->transform() : nullptr; }

// The driving logic's current car comes first; a search of the scene is the fallback and may find
// none.
CarStatus* FindCar(Engine& engine)
{
    if (const ActionPhaseLogic* driver = ActionPhaseLogic::instance()) {
        if (CarStatus* current = driver->currentActionPhaseCarStatus.get()) return current;
    }
    return engine.FindObjectOfType<CarStatus>();
}

Vector3 CarCentre(const CarStatus& car)
{
    // The body's bounds give its visual middle; the transform's origin may lie elsewhere.
    if (const Renderer* body = car.colorMesh.get()) return body->bounds().center;
    return car.transform().position();
}

Vector3 Horizontal(Vector3 v)
{
    v.y = 0.0f;
    // A nearly vertical vector has no usable heading, so world forward replaces it and
    // LookRotation gets a valid direction.
    return v.sqrMagnitude() > 1e-8f ? v.normalized() : Vector3::forward();
}

// Local euler angles read 0..360; pitch limits are meant about 0.
float Signed(float degrees) { return Mathf::DeltaAngle(0.0f, degrees); }
}  // namespace

// These members are static and outlast a scene, so listeners and the open flag from an earlier run
// must be cleared.
void PhotoModeCamLogic::ResetForNewRun()
{
    Opened.Clear();
    Closed.Clear();
    isEnabled = false;
}

void PhotoModeCamLogic::OnEnable()
{
    UINavigationManager::ScreenShowed.Add(this, &PhotoModeCamLogic::OnScreenShowed);
    CarStatus* car = FindCar(engine());
    carStatus = car;
    // Without a car the mode does not open: no camera is taken and Opened is not raised.
    if (!car) return;
    car->ExitGameplayCamera();
    PlaceRig(CarCentre(*car), car->transform().forward());
    TakeGameplayCamera();
    isEnabled = true;
    if (ShadowQualityController::defaultShadowDistance != 0.0f) ShadowQualityController::SetShadowQuality(false);
    Opened.Raise(this);
}

void PhotoModeCamLogic::PlaceRig(const Vector3& centre, const Vector3& carForward)
{
    transform().SetPosition(centre);
    transform().SetRotation(Quaternion::LookRotation(Horizontal(carForward), Vector3::up()));
}

void PhotoModeCamLogic::AimPivotsFrom(const Vector3& cameraPosition)
{
    Transform* yaw = Part(yawAxis);
    Transform* pitch = Part(pitchAxis);
    if (!yaw || !pitch) return;
    const Vector3 toPivot = yaw->position() - cameraPosition;
    // With the camera on the pivot there is no direction to aim along, so the pivots and their
    // stored start rotations stay unchanged.
    if (toPivot.sqrMagnitude() < 1e-8f) return;
    yaw->SetRotation(Quaternion::LookRotation(toPivot));
    // Each pivot is turned fully and then stripped to its own axis. Yaw goes first because the
    // pitch angle is read relative to the yaw already set.
    yaw->SetLocalEulerAngles({0.0f, yaw->localEulerAngles().y, 0.0f});
    pitch->SetRotation(Quaternion::LookRotation(toPivot));
    pitch->SetLocalEulerAngles({pitch->localEulerAngles().x, 0.0f, 0.0f});
    // Close puts these rotations back.
    init_yaw_rot = yaw->localRotation();
    init_pitch_rot = pitch->localRotation();
    CopyPivots();
}

void PhotoModeCamLogic::TakeGameplayCamera()
{
    ZAV_FindCamera* registry = ZAV_FindCamera::instance();
    Transform* follower = Part(camera_T);
    if (!registry || !follower) return;
    // The camera's own pose serves when the registry has no gameplay camera.
    Vector3 position = follower->position();
    Quaternion rotation = follower->rotation();
    if (const Camera* gameplay = registry->GetCamera()) {
        position = gameplay->transform().position();
        rotation = gameplay->transform().rotation();
    }
    registry->ToggleCam(false);
    // Records the takeover; OnDisable hands the camera back only when this is set.
    zavCam = true;
    AimPivotsFrom(position);
    // After the mirrors turned: the camera starts where the player was looking from and eases onto the orbit.
    follower->SetPositionAndRotation(position, rotation);
    zoom = kStartZoom;
    cam = camera_T->GetComponent<Camera>();
    if (Camera* photo = cam.get()) {
        photo->SetEnabled(true);
        registry->SetNewCamera(photo, false);
        // The view keeps the camera's own field of view until the first zoom, when ClampZoom
        // derives it from the distance.
        fov = photo->fieldOfView();
    }
}

void PhotoModeCamLogic::OnDisable()
{
    UINavigationManager::ScreenShowed.Remove(this, &PhotoModeCamLogic::OnScreenShowed);
    isEnabled = false;
    if (ShadowQualityController::ingameShadowDistance != 0.0f) ShadowQualityController::SetShadowQuality(true);
    ZAV_FindCamera* registry = ZAV_FindCamera::instance();
    // Skips the hand-back when the camera was never taken, as after an enable without a car.
    if (!zavCam || !registry) return;
    registry->SetNewCamera(nullptr, true);
    registry->ToggleCam(true);
    zavCam = false;
}

void PhotoModeCamLogic::OnScreenShowed(NavScreen* screen)
{
    // Other screens may appear without ending photo mode.
    if (!dynamic_cast<UIPause*>(screen) && !dynamic_cast<UIPauseChallenge*>(screen)) return;
    // A running ease back must not go on once the mode is closed directly.
    StopCloseRoutine();
    Close();
}

void PhotoModeCamLogic::StopCloseRoutine()
{
    if (closeRoutine.IsRunning()) StopRoutine(closeRoutine);
    closeRoutine = {};
}

void PhotoModeCamLogic::Close()
{
    if (Transform* yaw = Part(yawAxis)) yaw->SetLocalRotation(init_yaw_rot);
    if (Transform* pitch = Part(pitchAxis)) pitch->SetLocalRotation(init_pitch_rot);
    // Deactivating runs OnDisable, so the camera is handed back before Closed is raised.
    gameObject().SetActive(false);
    Closed.Raise(this);
}

void PhotoModeCamLogic::TurnPivots(Vector2 v)
{
    const float delta = engine().time().unscaledDeltaTime();
    Transform* yaw = Part(yawAxis);
    Transform* pitch = Part(pitchAxis);
    // A v.x of 1 held for 0.1 s turns the rig by -1 degree about world up. Unscaled time keeps
    // this working while game time is stopped.
    if (yaw) yaw->SetRotation(Quaternion::AngleAxis(v.x * delta * -kTurnDegrees, Vector3::up()) * yaw->rotation());
    if (pitch && yaw) {
        // Yaw has already turned, so its right axis here is the new one.
        pitch->SetRotation(Quaternion::AngleAxis(v.y * delta * kTurnDegrees, yaw->right()) * pitch->rotation());
    }
    SetTargetAtZoom();
}

void PhotoModeCamLogic::RotateCam(Vector2 v)
{
    Transform* yaw = Part(yawAxis);
    Transform* pitch = Part(pitchAxis);
    if (!yaw || !pitch) return;
    const Quaternion keptYaw = yaw->localRotation();
    const Quaternion keptPitch = pitch->localRotation();
    TurnPivots(v);
    // The turn is tried on the pivots alone; the mirrors, and the camera under them, still hold
    // the old pose while the way is tested.
    if (Blocked()) {
        yaw->SetLocalRotation(keptYaw);
        pitch->SetLocalRotation(keptPitch);
    }
    // After a blocked turn this copies the restored rotations, so pivots and mirrors agree either
    // way.
    CopyPivots();
}

void PhotoModeCamLogic::RollCam(float f)
{
    Transform* pitch = Part(pitchAxis);
    if (!pitch) return;
    const Vector3 angles = pitch->localEulerAngles();
    // A value of 0.5 is level and 0.75 gives 22.5 degrees; input outside 0..1 stops at the ends.
    pitch->SetLocalEulerAngles({angles.x, angles.y, Mathf::Clamp01(f) * 90.0f - 45.0f});
}

void PhotoModeCamLogic::RollCamDelta(float degrees)
{
    Transform* pitch = Part(pitchAxis);
    if (!pitch) return;
    const Quaternion kept = pitch->localRotation();
    const Vector3 angles = pitch->localEulerAngles();
    float roll = Mathf::Repeat(angles.z + degrees, 360.0f);
    // Euler angles read 0..360, so a roll to the negative side appears as 330..360. From 350, a
    // twist of -25 gives 325 and is held at 330, which is -30; from 20, a twist of 15 is held at
    // 30.
    roll = roll > 180.0f ? Mathf::Clamp(roll, 360.0f - kMaxRoll, 360.0f) : Mathf::Clamp(roll, 0.0f, kMaxRoll);
    pitch->SetLocalEulerAngles({angles.x, angles.y, roll});
    if (Blocked()) pitch->SetLocalRotation(kept);
    CopyPivots();
}

void PhotoModeCamLogic::ZoomCam(float z)
{
    Transform* target = Part(camTransform);
    if (!target) return;
    const Vector3 keptPosition = target->localPosition();
    const float keptFov = fov;
    const float keptZoom = zoom;
    // Zoom is negative, so a positive z moves away: -7 with z = 1 becomes -8.
    zoom -= z;
    zoom = ClampZoom();
    SetTargetAtZoom();
    if (!Blocked()) return;
    // The field of view is restored too, because ClampZoom has already changed it.
    target->SetLocalPosition(keptPosition);
    fov = keptFov;
    zoom = keptZoom;
}

float PhotoModeCamLogic::ClampZoom()
{
    const float clamped = Mathf::Clamp(zoom, kMinZoom, kMaxZoom);
    // Also sets the field of view as a side effect: -9 gives 60 degrees, -6.5 gives 45 and -4
    // gives 30.
    fov = Mathf::Lerp(kWideFov, kNarrowFov, (clamped - kMinZoom) / (kMaxZoom - kMinZoom));
    return clamped;
}

void PhotoModeCamLogic::SetTargetAtZoom()
{
    if (Transform* target = Part(camTransform)) target->SetLocalPosition({0.0f, 0.0f, zoom});
}

bool PhotoModeCamLogic::Blocked() const
{
    const Transform* from = Part(camera_T);
    const Transform* to = Part(camTransform);
    if (!from || !to) return false;
    const Vector3 path = to->position() - from->position();
    const float distance = path.magnitude();
    // Avoids dividing by zero below; a camera already at its target has nothing to cross.
    if (distance < 1e-6f) return false;
    RaycastHit hit;
    // The mask covers all layers, while trigger volumes do not count as obstacles.
    return Physics::SphereCast(engine(), from->position(), kSweepRadius, path / distance, hit, distance, ~0u,
                               QueryTriggerInteraction::Ignore);
}

// The camera hangs under the mirrors, so a copied rotation swings it at once; FollowTarget eases
// only its local offset, rotation and field of view.
void PhotoModeCamLogic::CopyPivots()
{
    if (Transform* mirror = Part(yaw_T); mirror && yawAxis) mirror->SetLocalRotation(yawAxis->transform().localRotation());
    if (Transform* mirror = Part(pitch_T); mirror && pitchAxis) mirror->SetLocalRotation(pitchAxis->transform().localRotation());
}

void PhotoModeCamLogic::Update()
{
    const InputControllerManager* pads = InputControllerManager::instance();
    if (pads && pads->gamepadConnected) GamepadTurn(engine().time().unscaledDeltaTime());
    FollowTarget(engine().time().unscaledDeltaTime());
}

void PhotoModeCamLogic::FollowTarget(float realDelta)
{
    Transform* follower = Part(camera_T);
    if (!follower) return;
    // At 0.02 s the camera covers 0.2 of what remains; from 0.1 s upwards it arrives in one frame.
    const float share = Mathf::Clamp01(realDelta * kFollowRate);
    follower->SetLocalPosition(Vector3::Lerp(follower->localPosition(), {0.0f, 0.0f, zoom}, share));
    // Identity under the mirrors looks along their forward axis, towards the pivot, because zoom
    // is negative.
    follower->SetLocalRotation(Quaternion::Slerp(follower->localRotation(), Quaternion::identity(), share));
    if (Camera* photo = cam.get()) photo->SetFieldOfView(Mathf::Lerp(photo->fieldOfView(), fov, share));
}

void PhotoModeCamLogic::GamepadTurn(float realDelta)
{
    const Input* input = Input::Of(engine());
    const Gamepad* pad = input ? input->currentGamepad() : nullptr;
    Transform* pitch = Part(pitchAxis);
    if (!pad || !pitch) return;
    const Vector2 stick = pad->rightStick();
    // Ignores the small readings of a stick at rest.
    if (stick.magnitude() < InputControllerManager::kStickRestMagnitude) return;
    const Vector2 turn = stick * (kStickDegrees * realDelta);
    const Quaternion kept = pitch->localRotation();
    const Vector3 angles = pitch->localEulerAngles();
    // Signed turns a reading of 350 into -10, which the clamp lifts to 0; unconverted, it would
    // jump to 90. Full stick for 0.1 s adds 6 degrees. The zero also removes any roll.
    pitch->SetLocalEulerAngles({Mathf::Clamp(Signed(angles.x) + turn.y, 0.0f, 90.0f), angles.y + turn.x, 0.0f});
    // Like a drag, a stick turn never swings the camera into a wall.
    if (Blocked()) pitch->SetLocalRotation(kept);
}
