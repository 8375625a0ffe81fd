/*
 * Places a label over its target each frame, using a camera and a height that may both arrive
 * late. Init sets the target, looks for the chase camera and starts the height routine; the
 * NewCarInput event triggers one more camera search. Until a ray hits, the default up_offset
 * applies, and LateUpdate does nothing while camera or target is missing.
 */
#include "multiplayer/car/RotateToCamera.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/transform.h"
#include "vehicle/camera/VehicleCamera.h"

void RotateToCamera::Init(Transform* followed)
{
    target = followed ? &followed->gameObject() : nullptr;
    TakeChaseCamera();
    // Removing first keeps a single subscription, since OnEnable may already have added one.
    ActionPhaseLogic::NewCarInput.Remove(this, &RotateToCamera::OnNewCarInput);
    ActionPhaseLogic::NewCarInput.Add(this, &RotateToCamera::OnNewCarInput);
    // A repeated Init must not leave two measurements running.
    StopRoutine(heightRoutine);
    heightRoutine = StartRoutine(MeasureHeight());
}

void RotateToCamera::OnEnable()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &RotateToCamera::OnNewCarInput);
    ActionPhaseLogic::NewCarInput.Add(this, &RotateToCamera::OnNewCarInput);
}

void RotateToCamera::OnDisable()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &RotateToCamera::OnNewCarInput);
}

void RotateToCamera::TakeChaseCamera()
{
    ActionPhaseLogic* driver = engine().FindObjectOfType<ActionPhaseLogic>();
    VehicleCamera* chase = driver ? driver->vehicleCamera.get() : nullptr;
    // When no chase camera is found, the one already set stays in use.
    if (chase && chase->targetCamera) cam = chase->targetCamera;
}

void RotateToCamera::OnNewCarInput(ZAV_CarInput*)
{
    // One event is enough; the next OnEnable or Init subscribes again.
    ActionPhaseLogic::NewCarInput.Remove(this, &RotateToCamera::OnNewCarInput);
    TakeChaseCamera();
}

Routine RotateToCamera::MeasureHeight()
{
    // Tries again each physics step until the ray hits, also waiting while there is no target.
    // Once raycasted is set, a later Init keeps the measured height.
    while (!raycasted) {
        GameObject* followed = target.get();
        RaycastHit hit;
        const Vector3 start = followed ? followed->transform().position() + Vector3::up() * kRayStartHeight : Vector3{};
        const bool hits = followed && Physics::Raycast(engine(), start, Vector3::down(), hit, kRayLength,
                                                       1u << kCarBodyLayer, QueryTriggerInteraction::Ignore);
        if (hits) {
            engine().log().Info("RayCastToCar");
            // A roof hit 1.4 m above the target's position gives an offset of 1.4.
            up_offset = Vector3::Distance(followed->transform().position(), hit.point);
            raycasted = true;
            break;
        }
        co_await WaitForFixedUpdate{};
    }
}

void RotateToCamera::LateUpdate()
{
    Camera* camera = cam.get();
    GameObject* followed = target.get();
    if (!camera || !followed) return;
    Transform& own = transform();
    own.SetPosition(followed->transform().position() + Vector3::up() * (up_offset + up_offset_B));
    own.SetRotation(camera->transform().rotation());
    // Uses the position set above. At the default factor a depth of 20 m gives scale 1; a label
    // behind the camera has negative depth and is held at min.
    const float depth = camera->transform().InverseTransformPoint(own.position()).z;
    float scale = depth * scaleFactor;
    if (scale < min) scale = min;
    else if (scale > max) scale = max;
    own.SetLocalScale({scale, scale, scale});
}
