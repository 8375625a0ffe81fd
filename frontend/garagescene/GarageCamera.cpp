/*
 * Moves one real camera between posed placements. Init classifies the screen, stores the
 * placements' original fields of view and picks the opening shot; later TweenTo calls only record
 * the new goal, and Update does the moving. Tween mode damps towards the placement, calls the
 * arrival callback once and then lets the rig drift, while Inmediate mode copies the pose each
 * frame. The two modes share the goal, the offset and the drift state.
 */
#include "frontend/garagescene/GarageCamera.h"

#include "frame/CoppaManager.h"
#include "frontend/menu/MainMenuLogic.h"
#include "platform/engine.h"
#include "platform/rendering.h"
#include "platform/transform.h"

namespace {
// Compared with a squared length, so vectors shorter than 1e-5 count as zero.
constexpr float kZeroTargetSqrLength = 1e-10f;
constexpr float kZeroDirectionLength = 1e-5f;
constexpr int kCoppaTransitionLengths = 3;   // the glide to the main shot has had time to end after 3 smooth times

bool IsZero(const Vector3& value) { return value.sqrMagnitude() < kZeroTargetSqrLength; }
}  // namespace

void GarageCamera::Init()
{
    if (inited) return;
    inited = true;
    // Removing before adding keeps the handler subscribed once.
    MainMenuLogic::CarSelected.Remove(this, &GarageCamera::OnCarSelected);
    MainMenuLogic::CarSelected.Add(this, &GarageCamera::OnCarSelected);
    // Has to come first: the opening shot looks up its placement by currentAspect, and
    // classification resets the mode that the opening shot then sets.
    ClassifyScreen();
    SetOpeningShot();
}

void GarageCamera::OnDisable()
{
    MainMenuLogic::CarSelected.Remove(this, &GarageCamera::OnCarSelected);
    CoppaManager::CoppaLoadingDisabled.Remove(this, &GarageCamera::OnCoppaLoadingDisabled);
}

void GarageCamera::ClassifyScreen()
{
    // Used when there is no render world: 1920 / 1080 is about 1.78, which selects the 16:9
    // placements.
    float width = 1920.0f;
    float height = 1080.0f;
    if (RenderWorld* world = RenderWorld::Of(engine())) {
        width = static_cast<float>(world->screen().width());
        height = static_cast<float>(world->screen().height());
    }
    // 1024 x 768 gives 1.33 and takes the 4:3 placements; 1280 x 720 gives 1.78 and takes the 16:9
    // ones.
    currentAspect = width / height < kWideAspect ? AspectRatio::AR_4_3 : AspectRatio::AR_16_9;
    currentCameras = GetCurrentCameras();
    virtualCamerasOriginalFOV.clear();
    for (const CameraSetup& setup : currentCameras) {
        // A setup without a camera still gets an entry, so index i means the same setup in both
        // lists when OnCarSelected pairs them.
        virtualCamerasOriginalFOV.push_back(setup.camera ? setup.camera->lens.fieldOfView : 0.0f);
    }
    mode = CameraMode::None;
}

void GarageCamera::SetOpeningShot()
{
    if (CoppaManager::CheckCoppaStatus()) {
        // The garage shot set by ForceGarage stays in place.
        if (forceInitState) return;
        mode = CameraMode::Tween;
        toVirtualCam = GetCameraByPlacement(Placement::Main).camera;
    } else {
        toVirtualCam = GetCameraByPlacement(Placement::Coppa).camera;
        mode = CameraMode::Tween;
        CoppaManager::CoppaLoadingDisabled.Remove(this, &GarageCamera::OnCoppaLoadingDisabled);
        CoppaManager::CoppaLoadingDisabled.Add(this, &GarageCamera::OnCoppaLoadingDisabled);
    }
    // Jumps there at once, so the first frames do not show a glide from wherever the camera stood
    // in the scene.
    if (VirtualCamera* placementCamera = toVirtualCam.get()) SnapTo(*placementCamera);
}

// Position and rotation of the placement without its offset, and its lens field of view.
void GarageCamera::SnapTo(const VirtualCamera& placementCamera)
{
    Camera* real = camera.get();
    if (!real) return;
    real->transform().SetPositionAndRotation(placementCamera.transform().position(), placementCamera.transform().rotation());
    real->SetFieldOfView(placementCamera.lens.fieldOfView);
}

void GarageCamera::OnCoppaLoadingDisabled()
{
    // Unsubscribes first, so the glide and its finishing event are started by one notification
    // only.
    CoppaManager::CoppaLoadingDisabled.Remove(this, &GarageCamera::OnCoppaLoadingDisabled);
    DoCoppaTransitionToMainMenu();
    StartRoutine(RaiseCoppaTransitionFinished());
}

// No snap: the frame update carries the camera over.
void GarageCamera::DoCoppaTransitionToMainMenu()
{
    if (forceInitState) return;
    mode = CameraMode::Tween;
    toVirtualCam = GetCameraByPlacement(Placement::Main).camera;
}

Routine GarageCamera::RaiseCoppaTransitionFinished()
{
    // With the default smooth time of 0.25 s this waits 0.75 s. Real time is used, so a changed
    // time scale does not stretch the wait.
    co_await WaitForSecondsRealtime{currentTimeTransition * kCoppaTransitionLengths};
    CoppaTransitionFinished.Raise();
}

std::vector<GarageCamera::CameraSetup> GarageCamera::GetCurrentCameras() const
{
    std::vector<CameraSetup> setups;
    for (const CameraSetup& setup : camerasSetup) {
        if (setup.aspect == currentAspect || setup.aspect == AspectRatio::Common) setups.push_back(setup);
    }
    return setups;
}

GarageCamera::CameraSetup GarageCamera::GetCameraByPlacement(Placement wanted) const
{
    for (const CameraSetup& setup : camerasSetup) {
        if (setup.placement != wanted) continue;
        if (setup.aspect == currentAspect || setup.aspect == AspectRatio::Common) return setup;
    }
    return {};
}

GameObject* GarageCamera::WorkshopTarget(Placement wanted) const
{
    switch (wanted) {
    case Placement::Workshop_body: return bodyWorkshopTarget.get();
    case Placement::Workshop_wheel: return wheelTarget.get();
    case Placement::Workshop_skin: return skinTarget.get();
    case Placement::Workshop_smoke: return smokeTarget.get();
    case Placement::Workshop_window: return windowTarget.get();
    case Placement::Workshop_neon: return neonTarget.get();
    default: return nullptr;
    }
}

// Records the new goal without touching the camera's pose. The damping velocities are kept as
// well, so a tween begun during another bends smoothly into the new direction.
void GarageCamera::TweenTo(Placement wanted, Vector3 lookAt, std::function<void()> onReached)
{
    mode = CameraMode::Tween;
    reachedTarget = false;
    const CameraSetup setup = GetCameraByPlacement(wanted);
    speed = setup.speed;
    randomSphereMultiplier = setup.sphereMovementIntensity;
    currentTimeTransition = setup.timeTransition;
    offset = setup.offset;
    toVirtualCam = setup.camera;
    placement = wanted;
    // Zero marks the absence of a look-at point, so the offset must not be added to it; otherwise
    // the camera would turn to a point near the world origin.
    target = IsZero(lookAt) ? Vector3::zero() : lookAt + setup.offset;
    // A workshop placement with a target object looks at that object, whatever point the caller
    // passed, and without the setup's offset.
    if (GameObject* workshop = WorkshopTarget(wanted)) target = workshop->transform().position();
    // Replaces a callback still waiting from an earlier tween, which then never runs.
    onTargetReached = std::move(onReached);
    smoothRoll = false;
}

void GarageCamera::ForceGarage()
{
    // With consent stored, this flag keeps SetOpeningShot from choosing the main placement; it
    // also stops the glide that follows the consent popup.
    forceInitState = true;
    mode = CameraMode::Tween;
    toVirtualCam = GetCameraByPlacement(Placement::Garage).camera;
    if (VirtualCamera* placementCamera = toVirtualCam.get()) SnapTo(*placementCamera);
}

// Per car the placements widen or narrow from their stored values, so multipliers never compound.
void GarageCamera::OnCarSelected(CarStatus* car)
{
    // A car without an entry gets 1, which restores the stored values.
    float multiplier = 1.0f;
    for (const FOVCars& entry : fov_Cars) {
        if (car && entry.carid == car->carID) {
            multiplier = entry.fovMultiplier;
            break;
        }
    }
    for (std::size_t i = 0; i < currentCameras.size() && i < virtualCamerasOriginalFOV.size(); ++i) {
        if (VirtualCamera* placementCamera = currentCameras[i].camera.get()) {
            // A stored 40 degrees with a multiplier of 1.25 becomes 50, and the next car with 1
            // brings back 40. The setups in currentCameras refer to the same virtual cameras as
            // camerasSetup, so the frame update sees the change.
            placementCamera->lens.fieldOfView = virtualCamerasOriginalFOV[i] * multiplier;
        }
    }
}

void GarageCamera::Update()
{
    Camera* real = camera.get();
    const VirtualCamera* virtualCamera = toVirtualCam.get();
    if (!real || !virtualCamera || mode == CameraMode::None) return;
    const float deltaTime = engine().time().deltaTime();
    if (mode == CameraMode::Inmediate) {
        UpdateInmediate(*real, *virtualCamera);
        MoveCameraParent(deltaTime);
        return;
    }
    UpdateTween(*real, *virtualCamera, deltaTime);
}

// The drift point is drawn anew every frame in this mode.
void GarageCamera::UpdateInmediate(Camera& real, const VirtualCamera& virtualCamera)
{
    real.transform().SetPositionAndRotation(virtualCamera.transform().position() + offset,
                                            virtualCamera.transform().rotation());
    NewRandomPos();
}

void GarageCamera::UpdateTween(Camera& real, const VirtualCamera& virtualCamera, float deltaTime)
{
    Transform& pose = real.transform();
    const Vector3 wanted = virtualCamera.transform().position() + offset;
    // The goal is read from the placement again each frame, so a placement that moves is followed.
    pose.SetPosition(Vector3::SmoothDamp(pose.position(), wanted, positionVelocity, currentTimeTransition, deltaTime));
    RotateTowards(pose, virtualCamera, deltaTime);
    real.SetFieldOfView(
        Mathf::SmoothDamp(real.fieldOfView(), virtualCamera.lens.fieldOfView, fovVelocity, currentTimeTransition, deltaTime));
    // Damping goes on after arrival, and the idle drift of the rig is added to it.
    if (reachedTarget) {
        MoveCameraParent(deltaTime);
        return;
    }
    // Arrival looks at the position only; the orientation may still be turning.
    if ((wanted - pose.position()).sqrMagnitude() > distanceToReachTargetPos) return;
    reachedTarget = true;
    if (onTargetReached) {
        // Moved out and cleared before the call, because the callback may itself call TweenTo.
        // Clearing afterwards would throw away the callback that the new tween has just stored.
        auto reached = std::move(onTargetReached);
        onTargetReached = nullptr;
        reached();
    }
    NewRandomPos();
}

void GarageCamera::RotateTowards(Transform& pose, const VirtualCamera& virtualCamera, float deltaTime)
{
    // Damped on each call but used only with smoothRoll; otherwise world up keeps the horizon
    // level.
    const Vector3 smoothedUp =
        Vector3::SmoothDamp(pose.up(), virtualCamera.transform().up(), upVelocity, kDirectionSmoothTime, deltaTime);
    const Vector3 up = smoothRoll ? smoothedUp : Vector3::up();
    // Without a look-at point the camera turns to the placement's own forward direction.
    if (IsZero(target)) {
        const Vector3 forward = Vector3::SmoothDamp(pose.forward(), virtualCamera.transform().forward(), forwardVelocity,
                                                    kDirectionSmoothTime, deltaTime);
        pose.SetRotation(Quaternion::LookRotation(forward, up));
        return;
    }
    // Measured from the position already damped this frame, so the view stays on the target while
    // the camera travels.
    Vector3 direction = target - pose.position();
    direction = direction.magnitude() <= kZeroDirectionLength ? Vector3::zero() : direction.normalized();
    // The factor is a share of the remaining turn: a 0.02 s frame at the default rate of 10 covers
    // 0.2 of it.
    pose.SetRotation(Quaternion::Slerp(pose.rotation(), Quaternion::LookRotation(direction, up), deltaTime * transitionVel));
}

void GarageCamera::NewRandomPos()
{
    Vector3 point = engine().random().insideUnitSphere();
    // Normalizing moves the point from inside the unit sphere onto its surface, so each drift goal
    // lies a full radius from the rig's local origin.
    point = point.magnitude() <= kZeroDirectionLength ? Vector3::zero() : point.normalized();
    nextRandomPos = point * randomSphereMultiplier;
}

// The rig object drifts towards the point until it is within the sphere's radius, then a new point is drawn
// and it rests for that frame.
void GarageCamera::MoveCameraParent(float deltaTime)
{
    GameObject* rigObject = cameraParent.get();
    if (!rigObject) return;
    Transform* rig = &rigObject->transform();
    distance = (nextRandomPos - rig->localPosition()).sqrMagnitude();
    // The field distance holds a squared length, hence the squared radius. With a drift intensity
    // of 0 the drawn points are zero, and the rig stays where it is.
    if (distance > randomSphereMultiplier * randomSphereMultiplier && !IsZero(nextRandomPos)) {
        rig->SetLocalPosition(
            Vector3::SmoothDamp(rig->localPosition(), nextRandomPos, driftVelocity, timeToReachTargetPos, deltaTime, speed));
        return;
    }
    NewRandomPos();
}
