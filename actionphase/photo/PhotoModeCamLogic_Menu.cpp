/*
 * Lends the garage camera's placement to the orbit rig while the display car is viewed and gives
 * it back afterwards. ForceOnEnable saves the placement's pose, sets the rig round the car and
 * records the pivots' opening angles. RotateCam then turns the pivots, and Update carries the
 * resulting camera pose over to the placement. Close relies on those recorded angles: its routine
 * turns the pivots back, restores the saved pose and switches the object off.
 */
#include "actionphase/photo/PhotoModeCamLogic_Menu.h"

#include "frontend/garagescene/GarageCamera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "vehicle/car/CarStatus.h"

namespace {
Transform* TransformOf(const Ref<GameObject>& object) { return object ? &object->transform() : nullptr; }

Vector3 BoxCentre(const CarStatus& car)
{
    if (const BoxCollider* box = car.GetComponentInChildren<BoxCollider>()) return box->bounds().center;
    return car.transform().position();
}
}  // namespace

void PhotoModeCamLogic_Menu::OnEnable() { ForceOnEnable(); }

void PhotoModeCamLogic_Menu::ForceOnEnable()
{
    initTime = 0.0f;
    garageCamera = GarageCamera::instance();
    GarageCamera* garage = garageCamera.get();
    virtualCam = garage ? garage->GetVirtualCamera() : nullptr;
    if (garage) garage->SetInmediate();
    // An ease back still running from an earlier Close would switch this object off at its end, so
    // it is stopped first.
    StopCloseRoutine();
    // The placement of the last close is not saved again: reopened during the ease back, it still
    // stands where the rig left it, and saving that would lose its own pose.
    if (VirtualCamera* placement = virtualCam.get(); placement && placement != last_virtualCam.get()) {
        last_pos = placement->transform().localPosition();
        last_rot = placement->transform().localRotation();
    }
    zoom = kStartZoom;
    CarStatus* car = engine().FindObjectOfType<CarStatus>();
    carStatus = car;
    if (!car) return;
    PlaceRig(BoxCentre(*car), car->transform().forward());
    Transform* follower = TransformOf(camera_T);
    const Camera* real = garage ? garage->camera.get() : nullptr;
    // The follower takes the real camera's pose just long enough to aim the pivots from there;
    // below it goes back on the rig's axis at the zoom distance.
    if (follower && real) follower->SetPositionAndRotation(real->transform().position(), real->transform().rotation());
    AimPivotsFrom(follower ? follower->position() : transform().position());
    if (follower) {
        follower->SetLocalPosition({0.0f, 0.0f, zoom});
        follower->SetLocalRotation(Quaternion::identity());
    }
    if (Transform* yaw = TransformOf(yawAxis)) start_localEulerYaw = yaw->localEulerAngles();
    if (Transform* pitch = TransformOf(pitchAxis)) start_localEulerPitch = pitch->localEulerAngles();
    Opened.Raise(this);
}

void PhotoModeCamLogic_Menu::OnDisable()
{
    RestoreVirtualCam();
    if (GarageCamera* garage = garageCamera.get()) garage->SetTransition();
}

void PhotoModeCamLogic_Menu::RestoreVirtualCam()
{
    VirtualCamera* placement = last_virtualCam ? last_virtualCam.get() : virtualCam.get();
    if (!placement) return;
    placement->transform().SetLocalPosition(last_pos);
    placement->transform().SetLocalRotation(last_rot);
}

void PhotoModeCamLogic_Menu::RotateCam(Vector2 v)
{
    Transform* pitch = TransformOf(pitchAxis);
    if (!pitch || !yawAxis) return;
    const Quaternion keptPitch = pitch->localRotation();
    TurnPivots(v);
    const float pitchDegrees = Mathf::DeltaAngle(0.0f, pitch->localEulerAngles().x);
    // DeltaAngle reads 350 as -10, so angles just under 360 compare as negatives. A step out of
    // range is undone, not cut to the limit: going from 58 to 63 leaves the pitch at 58, while the
    // yaw keeps its turn.
    if (pitchDegrees < localEulerClampMin || pitchDegrees > localEulerClampMax) pitch->SetLocalRotation(keptPitch);
    CopyPivots();
}

float PhotoModeCamLogic_Menu::ClampZoom() { return Mathf::Clamp(zoom, kMenuMinZoom, kMaxZoom); }

void PhotoModeCamLogic_Menu::Update()
{
    PhotoModeCamLogic::Update();
    if (initTime < 1.0f) {
        initTime += engine().time().deltaTime();
        // A frame of 1/60 s covers 15 / 60 = 0.25 of the remaining way; one longer than 1/15 s is
        // clamped to the whole way.
        PutVirtualCamAtCamera(Mathf::Clamp01(engine().time().unscaledDeltaTime() * kEaseInRate));
        return;
    }
    if (!closeRoutine.IsRunning()) PutVirtualCamAtCamera(1.0f);
}

void PhotoModeCamLogic_Menu::PutVirtualCamAtCamera(float share)
{
    VirtualCamera* placement = virtualCam.get();
    const Transform* follower = TransformOf(camera_T);
    if (!placement || !follower) return;
    Transform& pose = placement->transform();
    pose.SetPosition(Vector3::Lerp(pose.position(), follower->position(), share));
    pose.SetRotation(Quaternion::Slerp(pose.rotation(), follower->rotation(), share));
}

void PhotoModeCamLogic_Menu::Close()
{
    StopCloseRoutine();
    closeRoutine = StartRoutine(CloseRoutine());
    Closed.Raise(this);
}

Routine PhotoModeCamLogic_Menu::CloseRoutine()
{
    Transform* yaw = TransformOf(yawAxis);
    Transform* pitch = TransformOf(pitchAxis);
    if (!yaw || !pitch) co_return;
    const Quaternion yawHome = Quaternion::Euler(start_localEulerYaw);
    const Quaternion pitchHome = Quaternion::Euler(start_localEulerPitch);
    last_virtualCam = virtualCam;
    for (bool first = true;; first = false) {
        // The first pass skips the test, so even a yaw near home eases for one frame. At 60 frames
        // a second a pass takes off 1/12: a yaw 170 degrees away stops after eight passes, near
        // 85, and the restored pose covers the rest.
        if (!first && Quaternion::Angle(yaw->localRotation(), yawHome) <= kHomeDegrees) break;
        if (GarageCamera* garage = garageCamera.get()) garage->SetInmediate();
        const float share = engine().time().deltaTime() * kEaseBackRate;
        yaw->SetLocalRotation(Quaternion::Slerp(yaw->localRotation(), yawHome, share));
        pitch->SetLocalRotation(Quaternion::Slerp(pitch->localRotation(), pitchHome, share));
        CopyPivots();
        PutVirtualCamAtCamera(1.0f);
        co_await NextFrame{};
    }
    if (GarageCamera* garage = garageCamera.get()) garage->SetTransition();
    RestoreVirtualCam();
    gameObject().SetActive(false);
}
