/*
 * Follows a target in one of two modes picked by useClassicCameras. Classic mode eases yaw and
 * pitch and places this object's own transform, with the lens parented under SpeedFeedback's
 * effects object if there is one. Action mode unparents the lens, builds a new pose request,
 * passes it through the effects and smooths a world position for it. _cameraParams carries over
 * between classic frames because SpeedFeedback writes the next frame's values into it, whereas
 * _actionCameraParams starts afresh. ChangeTarget reloads the framing after a change of car or
 * mode.
 */
#include "vehicle/camera/VehicleCamera.h"

#include <cmath>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/TimeManager.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "vehicle/camera/CurrentCar.h"
#include "vehicle/camera/SpeedFeedback.h"
#include "vehicle/camera/VehicleCameraValues.h"
#include "vehicle/input/IngamePadController.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/physics/VehicleController.h"

namespace {
// Below this time scale (the driving scene's pause sets 0.00001) the camera stands still.
constexpr float kFrozenTimeScale = 0.0001f;
// Classic mode ignores obstacles closer than this to the pivot.
constexpr float kClassicMinHitDistance = 0.5f;
// SpeedFoV replaces this in action mode; classic mode starts from it when there is no lens to ask.
constexpr float kActionFov = 60.0f;
constexpr float kRespawnLift = 3.0f;
constexpr VehicleCameraValues::CameraValues kDefaultFraming{};

Vector3 Horizontal(Vector3 v)
{
    v.y = 0.0f;
    return v;
}
}   // namespace

VehicleCamera::VehicleCamera()
    : camEffects{&speedFoV, &speedShake, &collisionShake, &landingFX},
      effectCount(static_cast<int>(camEffects.size()))
{
}

VehicleCamera::~VehicleCamera()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &VehicleCamera::OnNewCarInput);
}

void VehicleCamera::Awake()
{
    // Has to precede the first Apply: an unbound effect reads a frame time of 0, so its trauma
    // would not fade.
    for (CamEffect* effect : camEffects) effect->Bind(engine());
}

void VehicleCamera::OnEnable()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &VehicleCamera::OnNewCarInput);
    ActionPhaseLogic::NewCarInput.Add(this, &VehicleCamera::OnNewCarInput);
    _speedFeedback = GetComponent<SpeedFeedback>();
    if (SpeedFeedback* feedback = _speedFeedback.get()) {
        if (!useClassicCameras) feedback->SetEnabled(false);
        if (useClassicCameras && cameraSettings) feedback->ResetOriginalParameters(*cameraSettings);
    }
    // Runs in both modes, though the effects are applied in action mode alone.
    for (CamEffect* effect : camEffects) effect->Init();
}

void VehicleCamera::OnDisable()
{
    for (CamEffect* effect : camEffects) effect->Disable();
    ActionPhaseLogic::NewCarInput.Remove(this, &VehicleCamera::OnNewCarInput);
    if (carInput) carInput->OnCarRespawn.Remove(this, &VehicleCamera::SetCameraTeleport);
}

void VehicleCamera::Start()
{
    // Content may add the feel after the camera on the same object.
    if (!_speedFeedback) _speedFeedback = GetComponent<SpeedFeedback>();
    // Saved before ChangeTarget, which writes it back to the lens; LateUpdate sets the lens's mask
    // to 0 while there is no target.
    if (Camera* camera = targetCamera.get()) cullingMask = camera->cullingMask();
    // Also loads distance, height and xAngle, which the starting pose below reads.
    ChangeTarget(target.get());
    // Until SpeedFeedback writes its first values, classic mode frames the car at the resting values.
    _cameraParams = {distance, height, xAngle, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                     targetCamera ? targetCamera->fieldOfView() : kActionFov};
    _actionCameraParams = {};
    vehicleInfo = {};
    if (useClassicCameras) {
        SetPhysicalCamera(false);
    } else {
        EnterActionMode();
    }
}

// ---- target and mode ----

void VehicleCamera::ChangeTarget(GameObject* t)
{
    target = t;
    // A null target is still stored, and LateUpdate then shows plain black.
    if (!t) return;
    if (auto* values = t->GetComponent<VehicleCameraValues>()) {
        ApplyValuesFromCar(values);
    } else {
        // A target without framing values keeps the current distance, height and pitch, and its
        // body is looked up through its parents.
        _targetRigidbody = t->GetComponentInParent<Rigidbody>();
    }
    // Comes after the new framing is loaded, since SpeedFeedback copies these fields as its
    // resting values.
    if (useClassicCameras && _speedFeedback) _speedFeedback->UpdateCameraValues();
    const Transform& followed = t->transform();
    // Snaps the rig to the target. ClassicFollow eases from the rig's present rotation, so it
    // would otherwise swing round from the old heading.
    transform().SetPosition(followed.position() + vectorUp * height);
    transform().SetRotation(Quaternion::LookRotation(followed.forward()));
    if (Camera* camera = targetCamera.get()) {
        camera->SetCullingMask(cullingMask);
        camera->SetClearFlags(CameraClearFlags::Skybox);
    }
}

void VehicleCamera::ApplyValuesFromCar(VehicleCameraValues* camValues)
{
    if (!camValues) return;
    _targetRigidbody = camValues->targetRigidbody;
    // Starting from the defaults keeps a car without an override for this mode from inheriting the
    // previous car's framing.
    const VehicleCameraValues::CameraValues* values = &kDefaultFraming;
    if (useClassicCameras && camValues->overrideOldCameraValues) values = &camValues->oldCameraValues;
    if (!useClassicCameras && camValues->overrideCameraValues) values = &camValues->cameraValues;
    distance = values->distance;
    height = values->height;
    xAngle = values->xAngle;
}

void VehicleCamera::SetExteriorCamera(bool classic)
{
    if (classic == useClassicCameras) return;
    useClassicCameras = classic;
    if (classic) {
        EnterClassicMode();
    } else {
        EnterActionMode();
    }
    // The framing depends on the mode, so it is reloaded after useClassicCameras has changed.
    ChangeTarget(target.get());
}

void VehicleCamera::EnterClassicMode()
{
    SpeedFeedback* feedback = _speedFeedback.get();
    if (feedback && cameraSettings) {
        feedback->SetEnabled(true);
        feedback->ResetOriginalParameters(*cameraSettings);
    }
    for (CamEffect* effect : camEffects) effect->Disable();
    SetPhysicalCamera(false);
    Camera* camera = targetCamera.get();
    if (!camera) return;
    Transform* effects = feedback && feedback->effects ? &feedback->effects->transform() : nullptr;
    camera->transform().SetParent(effects, false);
    camera->transform().SetLocalPosition(Vector3::zero());
    camera->transform().SetLocalRotation(Quaternion::identity());
}

void VehicleCamera::EnterActionMode()
{
    if (_speedFeedback) _speedFeedback->SetEnabled(false);
    for (CamEffect* effect : camEffects) effect->Init();
    SetPhysicalCamera(true);
    Camera* camera = targetCamera.get();
    if (!camera) return;
    Transform& placed = camera->transform();
    placed.SetParent(nullptr, true);
    // Seeds the smoothing with the lens's current pose. This also gives PlaceCameraFromAction
    // something valid to write if the first action frame is frozen.
    targetCameraPosition = placed.position();
    smoothedCameraPosition = targetCameraPosition;
    targetCameraRotation = placed.rotation();
    placed.SetPositionAndRotation(targetCameraPosition, targetCameraRotation);
}

void VehicleCamera::SetPhysicalCamera(bool on)
{
    Camera* camera = targetCamera.get();
    if (!camera) return;
    camera->SetUsePhysicalProperties(on);
    if (on) camera->SetGateFit(GateFitMode::Vertical);
}

void VehicleCamera::SetCameraEnabled(bool enable)
{
    Camera* camera = targetCamera.get();
    if (!camera) return;
    camera->SetEnabled(enable);
    if (AudioListener* listener = camera->GetComponent<AudioListener>()) listener->SetEnabled(enable);
}

void VehicleCamera::OnNewCarInput(ZAV_CarInput* newCarInput)
{
    // Lets go of the old car first, so its respawns no longer reach this camera.
    if (carInput) carInput->OnCarRespawn.Remove(this, &VehicleCamera::SetCameraTeleport);
    carInput = newCarInput;
    if (!newCarInput) return;
    newCarInput->OnCarRespawn.Remove(this, &VehicleCamera::SetCameraTeleport);
    newCarInput->OnCarRespawn.Add(this, &VehicleCamera::SetCameraTeleport);
}

// ---- each frame ----

bool VehicleCamera::ShouldFreeze() const
{
    if (TimeManager::TimeScale() < kFrozenTimeScale) return true;
    const Rigidbody* body = _targetRigidbody.get();
    // A target without a body is not frozen by this test.
    return body && body->isKinematic();
}

void VehicleCamera::LateUpdate()
{
    Camera* camera = targetCamera.get();
    if (!target) {
        if (camera) {
            camera->SetCullingMask(0);
            camera->SetClearFlags(CameraClearFlags::SolidColor);
            camera->SetBackgroundColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
        }
        return;
    }
    if (!ShouldFreeze()) {
        const float dt = engine().time().deltaTime();
        if (useClassicCameras) {
            ClassicFollow(dt);
            ClassicPlacement();
        } else {
            // The order matters: the request overwrites the pose, the effects adjust it in place,
            // and the placement reads the result.
            ActionRequest();
            ApplyEffects();
            ActionPlacement(dt);
        }
    }
    // After the frame's placement: the next classic frame's values, or the action camera's pose.
    if (useClassicCameras) {
        // Runs in frozen frames too, which is why UpdateEffects checks the time scale and the body
        // itself.
        if (_speedFeedback && _speedFeedback->enabled()) _speedFeedback->UpdateEffects(_cameraParams);
    } else {
        // After a frozen frame this writes the last pose again, as nothing has changed the stored
        // targets.
        PlaceCameraFromAction();
    }
}

void VehicleCamera::ClassicFollow(float dt)
{
    const Transform& followed = target->transform();
    const Transform& rig = transform();
    float wantedYaw = followed.eulerAngles().y;
    const Rigidbody* body = _targetRigidbody.get();
    // While the pad's right stick turns the camera target, the view follows the stick, not the slide.
    if (body && body->velocity().sqrMagnitude() > 1.0f && !IngamePadController::isCameraRotating) {
        // Height is dropped from both vectors so that slopes and falls do not turn the view.
        const Vector3 v = Horizontal(body->velocity());
        const Vector3 f = Horizontal(followed.forward());
        // Unsigned: a slide to either side turns the view the same way; backwards turns it about 180 degrees.
        if (v.magnitude() * f.magnitude() >= 1e-15f) {
            const float angle = Vector3::Angle(v, f);
            // Moving 30 degrees off the nose adds 30 to the yaw; 170 degrees off subtracts 170.
            wantedYaw += Vector3::Dot(v, f) >= 0.0f ? angle : -angle;
        }
    }
    _cameraParams.actualYAngle = Mathf::SmoothDampAngle(rig.eulerAngles().y, wantedYaw, yVelocity, ySmooth, dt);
    // With pitch smoothing off, the pitch SpeedFeedback wrote after the last frame stays in use.
    if (xSmooth <= 0.0f) return;
    const float pitch = Mathf::SmoothDampAngle(rig.eulerAngles().x, followed.eulerAngles().x + xAngle, xVelocity,
                                               xSmooth, dt);
    // With xAngle at 12 the pitch stays between 6 and 18 degrees, however steep the road.
    _cameraParams.actualXAngle = Mathf::Clamp(pitch, 0.5f * xAngle, 1.5f * xAngle);
}

void VehicleCamera::ClassicPlacement()
{
    const CameraParams& p = _cameraParams;
    const Quaternion rotation = Quaternion::Euler(p.actualXAngle, p.actualYAngle, p.actualZAngle);
    if (shakeTransform) {
        // The shake goes on a transform of its own. ClassicFollow reads the rig's rotation back
        // next frame and would otherwise ease from a shaken angle.
        shakeTransform->transform().SetLocalRotation(Quaternion::Euler(p.shakeXAngle, p.shakeYAngle, p.shakeZAngle));
    }
    const Vector3 pivot = target->transform().position() + vectorUp * p.actualHeight;
    const Vector3 wanted = pivot + rotation * Vector3(0.0f, 0.0f, -1.0f) * p.actualForwardDistance;
    const bool blocked = Physics::Linecast(engine(), pivot, wanted, hit, collisionMask) &&
                         hit.distance >= kClassicMinHitDistance;
    // The rig jumps straight to the hit point and back again, as classic mode does not smooth
    // position.
    transform().SetPositionAndRotation(blocked ? hit.point : wanted, rotation);
    if (targetCamera) targetCamera->SetFieldOfView(p.actualFov);
}

void VehicleCamera::ActionRequest()
{
    // Rebuilt from the resting framing because the effects add to the shake angles and subtract
    // from the height; leftovers would pile up frame by frame.
    _actionCameraParams = {distance, height, xAngle, target->transform().eulerAngles().y, 0.0f, 0.0f, 0.0f, 0.0f,
                           kActionFov};
}

void VehicleCamera::ApplyEffects()
{
    ZAV_CarInput* input = CurrentCar::Input();
    // Falls back to the car last announced when the driving logic has none.
    if (!input) input = carInput.get();
    const float speed = input ? std::fabs(input->Get_CurrentSpeed()) * 0.5f : 0.0f;
    // Must precede the effects, which read speedLerp and the body from vehicleInfo.
    vehicleInfo.UpdateInfo(_targetRigidbody.get(), speed);
    for (CamEffect* effect : camEffects) effect->Apply(_actionCameraParams, vehicleInfo);
}

void VehicleCamera::UpdateSwingInput(float dt, float throttle, float brake)
{
    // Throttle must be held until reverseDelay passes the limit before a swing begins. The reverse
    // flag tells which end the view rests at, while reversing and forwarding mark a swing under
    // way, during which the delay is left alone.
    if (throttle < 0.0f && brake == 0.0f && !reverse && !reversing) {
        reverseDelay += dt;
        if (reverseDelay > timeToReverse) {
            reversing = true;
            // Probed once as the swing starts, so the camera keeps to the same side until it ends.
            ProbeLeftObstacle();
        }
    } else if (throttle >= 1.0f && brake == 0.0f && reverse && !forwarding) {
        reverseDelay += dt;
        if (reverseDelay > timeToForward) {
            forwarding = true;
            ProbeLeftObstacle();
        }
    } else if (!reversing && !forwarding) {
        // Letting go drains the delay at the rate it filled: 0.3 s held and then 0.1 s released
        // leaves 0.2 s.
        reverseDelay = Mathf::Max(reverseDelay - dt, 0.0f);
    }
}

void VehicleCamera::ProbeLeftObstacle()
{
    const Vector3 origin = target->transform().position() + Vector3(0.0f, 0.5f, 0.0f);
    // Flattened so that a rolled car does not aim the ray into the road or the sky.
    const Vector3 left = Horizontal(-target->transform().right()).normalized();
    leftObstacle = Physics::Raycast(engine(), origin, left, lateralObstacleDistance, collisionMask);
}

void VehicleCamera::UpdateSwing(float dt)
{
    if (reversing) {
        // The swing slows as it nears 180: at 90 degrees it turns at half of reverseRotationSpeed.
        // It would only creep up on 180, so the last tenth of a degree is snapped.
        reverseAngleOffset += dt * reverseRotationSpeed * (1.0f - reverseAngleOffset / 180.0f);
        if (reverseAngleOffset > 179.9f) {
            reverseAngleOffset = 180.0f;
            reverse = true;
            reversing = false;
            // Clearing the side here causes no jump, since yaw offsets of 180 and -180 point the
            // same way.
            leftObstacle = false;
        }
    }
    if (forwarding) {
        // Mirrors the way out: full speed at 180 degrees, slowing towards 0, with a snap below
        // 0.1.
        reverseAngleOffset -= dt * reverseRotationSpeed * reverseAngleOffset / 180.0f;
        if (reverseAngleOffset < 0.1f) {
            reverseAngleOffset = 0.0f;
            forwarding = false;
            reverse = false;
            leftObstacle = false;
        }
    }
}

void VehicleCamera::ActionPlacement(float dt)
{
    const Tarmic::VehicleController* controller = CurrentCar::Controller();
    // Without a controller both inputs read as 0, so a partly filled delay drains away.
    UpdateSwingInput(dt, controller ? controller->throttleInput : 0.0f, controller ? controller->brakeInput : 0.0f);
    UpdateSwing(dt);
    // The share of the wait already served, 0 to 1, measured against the limit for the end the
    // view rests at. It stays at 1 during a swing because the delay is held above that limit.
    reverseLerp = Mathf::Clamp01(reverseDelay / (reverse ? timeToForward : timeToReverse));

    const CameraParams& p = _actionCameraParams;
    // With an obstacle on the left the swing passes the car's right side.
    const float yaw = p.actualYAngle + (leftObstacle ? -reverseAngleOffset : reverseAngleOffset);
    const Vector3 d = Quaternion::Euler(p.actualXAngle, yaw, p.actualZAngle) * vectorForward;
    const bool swinging = reversing || forwarding;
    // While the wait builds, the distance moves towards reverseDistanceCloseup; once the swing
    // starts it heads back to the requested distance.
    const float wantedDistance =
        swinging ? p.actualForwardDistance : Mathf::Lerp(p.actualForwardDistance, reverseDistanceCloseup, reverseLerp);
    forwardDistance = Mathf::SmoothDamp(forwardDistance, wantedDistance, forwardDistanceVelocity,
                                        forwardDistanceSmooth, dt);
    const Vector3 pivot = target->transform().position() + vectorUp * p.actualHeight;
    const Vector3 desired = pivot - d * forwardDistance;
    SmoothTowards(desired, d, dt);

    RaycastHit obstacle;
    const bool blocked = Physics::Linecast(engine(), pivot, smoothedCameraPosition, obstacle, collisionMask);
    // The blocked point is kept apart from smoothedCameraPosition, so a wall does not disturb the
    // smoothing and the view returns to its path once the line is clear.
    targetCameraPosition = blocked ? obstacle.point : smoothedCameraPosition;
    // Needs the position SmoothTowards has just updated.
    UpdateRoll(desired, dt);

    // Uses the swung yaw without pitch, so the view aims at a point level with the target's
    // origin, lookAheadDistance away.
    const Vector3 lookPoint =
        target->transform().position() + Quaternion::Euler(0.0f, yaw, 0.0f) * vectorForward * lookAheadDistance;
    const Vector3 view = lookPoint - targetCameraPosition;
    // Applied from right to left: the shake turns the lens about its own axes, then it is aimed at
    // the look point, then rolled about the line of sight.
    targetCameraRotation = Quaternion::AngleAxis(actualRoll, view) * Quaternion::LookRotation(view) *
                           Quaternion::Euler(p.shakeXAngle, p.shakeYAngle, p.shakeZAngle);
    if (targetCamera) targetCamera->SetFieldOfView(p.actualFov);
}

void VehicleCamera::SmoothTowards(const Vector3& desired, const Vector3& viewDirection, float dt)
{
    // The time falls from maxCameraPositionSmooth at rest to minCameraPositionSmooth at full
    // speedLerp. The last factor brings it to 0 during a swing, so the camera keeps to its arc
    // without lag.
    const float smoothTime = (maxCameraPositionSmooth + (minCameraPositionSmooth - maxCameraPositionSmooth) *
                                                            vehicleInfo.speedLerp) * (1.0f - reverseLerp);
    smoothedCameraPosition = Vector3::SmoothDamp(smoothedCameraPosition, desired, cameraVelocity, smoothTime, dt);
    if (mustTeleportCamera) {
        mustTeleportCamera = false;
        smoothedCameraPosition.y += kRespawnLift;
        // Resetting the timer cuts the height allowance to almost nothing. Unless the camera
        // lagged more than 3 m below its point, the lift puts it above, and the limit below then
        // sets it close to the desired height at once.
        respawnFallingTimer = 0.0f;
    }
    // Lag along the viewing direction is removed; sideways and vertical lag remain.
    const Vector3 normal = Vector3(-viewDirection.x, 0.0f, -viewDirection.z).normalized();
    smoothedCameraPosition -= normal * Vector3::Dot(smoothedCameraPosition - desired, normal);
    // After a respawn the camera may lag above its point only by an allowance that grows back over a second.
    respawnFallingTimer = Mathf::Min(respawnFallingTimer + dt, respawnFallingTime);
    // Halfway through the time this is half of maxHeightDiff. Once the timer is full the limit
    // stays at maxHeightDiff; lag below the point is not limited.
    const float allowance = maxHeightDiff * respawnFallingTimer / respawnFallingTime;
    if (smoothedCameraPosition.y > desired.y + allowance) smoothedCameraPosition.y = desired.y + allowance;
}

void VehicleCamera::UpdateRoll(const Vector3& desired, float dt)
{
    // Sideways lag rolls the view away from it, more with speed.
    const Vector3 offset = Horizontal(smoothedCameraPosition - desired);
    const float lag = offset.sqrMagnitude() / (maxPositionDiff * maxPositionDiff);
    // At full speedLerp, a lag of half maxPositionDiff gives 0.25 here and a sine of about 0.38; a
    // lag of maxPositionDiff gives the full roll.
    const float s = Mathf::Clamp01(std::sin(lag * vehicleInfo.speedLerp * Mathf::kPI / 2.0f));
    float wantedRoll = s * maxRollAngle;
    if (Vector3::Dot(offset, target->transform().right()) >= 0.0f) wantedRoll = -wantedRoll;
    // Closes dt / rollSmooth of the remaining gap, so the roll also eases back to level once the
    // lag is gone.
    actualRoll += dt * (wantedRoll - actualRoll) / rollSmooth;
}

void VehicleCamera::PlaceCameraFromAction()
{
    if (Camera* camera = targetCamera.get()) {
        camera->transform().SetPositionAndRotation(targetCameraPosition, targetCameraRotation);
    }
}
