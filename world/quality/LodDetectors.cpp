/*
 * Keeps a rig of trigger spheres hanging under the current gameplay or photo mode camera and sizes
 * them from the profile in force. Start finds the car, detaches the rig from it and hangs it under
 * the car's camera; from then on camera and photo mode events move it through HangUnder, while
 * profile changes resize it through UpdateProfiles.
 */
#include "world/quality/LodDetectors.h"

#include "actionphase/photo/PhotoModeCamLogic.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "world/quality/PerformanceManager.h"

void LodDetectors::Start()
{
    engine().log().Info("LodDetectrs Start ");
    // The car is looked up before the rig is detached below, since a search through the parents
    // finds nothing once there is no parent.
    if (!carStatus) carStatus = GetComponentInParent<CarStatus_ActionPhase>();
    // Tells a rig that lost its car from one that never had one; LateUpdate destroys just the
    // former.
    hadCar = static_cast<bool>(carStatus);
    transform().SetParent(nullptr);
    if (!GetComponent<Rigidbody>()) gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
    if (CarStatus_ActionPhase* car = carStatus.get()) {
        // OnEnable may have subscribed already if carStatus was set beforehand, so removing first
        // keeps a single registration.
        car->GameplayCameraChanged.Remove(this, &LodDetectors::OnCameraChange);
        car->GameplayCameraChanged.Add(this, &LodDetectors::OnCameraChange);
        if (Camera* camera = car->currentCameraREF.get()) HangUnder(&camera->transform());
    }
    for (const Ref<SphereCollider>& sphere : {low_Collider, lod1_Collider, lod0_Collider, visibilityTrigger}) {
        if (sphere) sphere->gameObject().SetActive(true);
    }
}

void LodDetectors::OnEnable()
{
    if (CarStatus_ActionPhase* car = carStatus.get()) {
        car->GameplayCameraChanged.Remove(this, &LodDetectors::OnCameraChange);
        car->GameplayCameraChanged.Add(this, &LodDetectors::OnCameraChange);
    }
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &LodDetectors::UpdateProfiles);
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &LodDetectors::UpdateProfiles);
    PhotoModeCamLogic::Opened.Remove(this, &LodDetectors::PhtoModeOpened);
    PhotoModeCamLogic::Opened.Add(this, &LodDetectors::PhtoModeOpened);
    PhotoModeCamLogic::Closed.Remove(this, &LodDetectors::PhtoModeClosed);
    PhotoModeCamLogic::Closed.Add(this, &LodDetectors::PhtoModeClosed);
    UpdateProfiles();
}

void LodDetectors::OnDisable()
{
    if (CarStatus_ActionPhase* car = carStatus.get()) car->GameplayCameraChanged.Remove(this, &LodDetectors::OnCameraChange);
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &LodDetectors::UpdateProfiles);
    PhotoModeCamLogic::Opened.Remove(this, &LodDetectors::PhtoModeOpened);
    PhotoModeCamLogic::Closed.Remove(this, &LodDetectors::PhtoModeClosed);
}

// The rig leaves its car when it starts; once that car is gone, its spheres must not go on counting for props.
void LodDetectors::LateUpdate()
{
    if (hadCar && !carStatus) engine().Destroy(gameObject());
}

void LodDetectors::UpdateProfiles()
{
    const PerformanceManager* performance = PerformanceManager::instance();
    if (!performance) return;
    const auto profile = static_cast<PerfomanceProfiles>(performance->actualProfileIndex);
    for (const PerfomanceConfig& row : perfomanceConfig) {
        if (row.profile != profile) continue;
        // Without the low sphere none of the four is placed, while a missing other sphere is
        // skipped on its own by Place.
        if (!low_Collider) return;
        // With a low_distance of 60 the centre lies 57 ahead, so the sphere spans from 3 behind
        // the camera to 117 ahead.
        Place(low_Collider.get(), row.low_distance, kAheadShare * row.low_distance);
        Place(lod1_Collider.get(), row.lod1_distance, kAheadShare * row.lod1_distance);
        // Placed a full radius ahead, unlike the two above: at 15 it spans from the camera itself
        // to 30 ahead.
        Place(lod0_Collider.get(), row.lod0_distance, row.lod0_distance);
        // Independent of the profile; the default radius 40 at distance 50 covers 10 to 90 ahead.
        Place(visibilityTrigger.get(), visibilityRadius, visibilityDistance);
        return;
    }
}

void LodDetectors::Place(SphereCollider* sphere, float radius, float ahead)
{
    if (!sphere) return;
    sphere->SetRadius(radius);
    sphere->SetCenter({0.0f, 0.0f, ahead});
}

void LodDetectors::OnCameraChange(Camera* camera)
{
    if (camera) HangUnder(&camera->transform());
}

void LodDetectors::PhtoModeOpened(PhotoModeCamLogic* photoMode)
{
    Transform* parent = transform().parent();
    // Remembered before the move, as HangUnder replaces the parent that PhtoModeClosed needs to
    // return to.
    lastParent = parent ? &parent->gameObject() : nullptr;
    if (Camera* camera = photoMode ? photoMode->cam.get() : nullptr) HangUnder(&camera->transform());
}

void LodDetectors::PhtoModeClosed(PhotoModeCamLogic* photoMode)
{
    (void)photoMode;
    GameObject* parent = lastParent.get();
    HangUnder(parent ? &parent->transform() : nullptr);
}

void LodDetectors::HangUnder(Transform* parent)
{
    // The local pose is reset after the parent changes, so the rig sits exactly on its new parent.
    // With a null parent it becomes a root object at the world origin.
    transform().SetParent(parent, false);
    transform().SetLocalPosition(Vector3{});
    transform().SetLocalRotation(Quaternion::identity());
}
