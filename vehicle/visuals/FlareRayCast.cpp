/*
 * Runs a timed line-of-sight test from the flare towards the camera and passes its result to Show.
 * OnEnable fetches the current camera and subscribes to later changes, but only under a
 * CarStatus_ActionPhase. Until cam is set, Update leaves the renderers as they are.
 */
#include "vehicle/visuals/FlareRayCast.h"

#include "actionphase/driving/ZAV_FindCamera.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "vehicle/car/CarStatus_ActionPhase.h"

void FlareRayCast::OnEnable()
{
    if (!dynamic_cast<CarStatus_ActionPhase*>(GetComponentInParent<CarStatus>())) return;
    if (ZAV_FindCamera* finder = ZAV_FindCamera::instance()) cam = finder->GetCamera();
    ZAV_FindCamera::CameraChanged.Add(this, &FlareRayCast::CameraChanged);
    listening = true;
}

void FlareRayCast::OnDisable()
{
    if (!listening) return;
    ZAV_FindCamera::CameraChanged.Remove(this, &FlareRayCast::CameraChanged);
    listening = false;
}

void FlareRayCast::Update()
{
    const Camera* camera = cam.get();
    if (!camera) return;
    waitCount += engine().time().deltaTime();
    if (waitCount <= waitBetweenStates) return;
    waitCount = 0.0f;
    const Vector3 from = transform().position();
    const Vector3 towards = (camera->transform().position() - from).normalized();
    const bool blocked = Physics::Raycast(engine(), from, towards, kReach, raycast_mask, QueryTriggerInteraction::Ignore);
    // Equal values mean the renderers are out of step with the ray: blocked while shown hides
    // them, clear while hidden shows them.
    if (blocked == switch_state) Show(!blocked);
}

void FlareRayCast::Show(bool visible)
{
    switch_state = visible;
    for (const Ref<Renderer>& render : renders) {
        if (Renderer* renderer = render.get()) renderer->SetEnabled(visible);
    }
}
