/*
 * Fades a flare by the angle between a car light and the camera. Events from the car and the
 * camera finder keep shouldEnable and cam current, and FlareStep turns them into the material's
 * alpha once per frame. The two subclasses ignore the front-light event and set shouldEnable from
 * the car in their own Update before running the same step.
 */
#include "world/lighting/FrontFlareLight.h"

#include "actionphase/driving/ZAV_FindCamera.h"
#include "actionphase/photo/PhotoModeCamLogic.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/renderer.h"
#include "vehicle/car/CarStatus_ActionPhase.h"

void FrontFlareLight::OnEnable()
{
    carStatus = GetComponentInParent<CarStatus_ActionPhase>();
    if (carStatus) {
        carStatus->FrontLightsChanged.Remove(this, &FrontFlareLight::OnFrontLightsChanged);
        carStatus->FrontLightsChanged.Add(this, &FrontFlareLight::OnFrontLightsChanged);
    }
    ZAV_FindCamera::CameraChanged.Remove(this, &FrontFlareLight::OnCameraChanged);
    ZAV_FindCamera::CameraChanged.Add(this, &FrontFlareLight::OnCameraChanged);
    // CameraChanged reports later changes only, so the current camera is fetched here; FlareStep
    // does nothing while there is none.
    ZAV_FindCamera* finder = ZAV_FindCamera::instance();
    cam = finder ? finder->GetCamera() : nullptr;
    render = GetComponent<Renderer>();
    if (Renderer* renderer = render.get()) {
        renderer->SetEnabled(false);
        // FlareStep starts from this stored colour and replaces its alpha, so the fading does not
        // build up over frames.
        if (auto material = renderer->sharedMaterial()) _color = material->color();
    }
    shouldEnable = false;
}

void FrontFlareLight::OnDisable()
{
    if (carStatus) carStatus->FrontLightsChanged.Remove(this, &FrontFlareLight::OnFrontLightsChanged);
    ZAV_FindCamera::CameraChanged.Remove(this, &FrontFlareLight::OnCameraChanged);
}

void FrontFlareLight::OnCameraChanged(Camera* camera)
{
    cam = camera;
}

void FrontFlareLight::OnFrontLightsChanged(bool state)
{
    if (render) render->SetEnabled(state);
    shouldEnable = state;
}

void FrontFlareLight::Update()
{
    FlareStep();
}

void FrontFlareLight::FlareStep()
{
    Renderer* renderer = render.get();
    Camera* camera = cam.get();
    if (!shouldEnable || !renderer || !camera) return;
    Vector3 flat = transform().forward();
    flat.y = 0.0f;
    const float length = flat.magnitude();
    // A light pointing almost straight up or down has no flat heading; the zero vector gives
    // facing 0 and avoids dividing by nearly 0.
    flat = length > 1e-5f ? flat / length : Vector3{};
    const float facing = Vector3::Dot(flat, camera->transform().forward());
    // A light aimed at the camera has a dot product near -1, hence the sign change; isBack uses
    // the opposite direction. A v of 0.4 gives alpha 0.2, a v of 0.8 gives 0.8.
    const float v = isBack ? facing : -facing;
    renderer->SetEnabled(true);
    Color colour = _color;
    colour.a = AlphaFor(v);
    if (auto material = renderer->material()) material->SetColor(colour);
}

// While photo mode is open the flare keeps the look it had when the picture was framed.
void BrakeLight::Update()
{
    if (CarStatus_ActionPhase* car = carStatus.get()) {
        if (PhotoModeCamLogic::isEnabled) return;
        shouldEnable = car->IsBraking();
        // FlareStep returns early when shouldEnable is false and never switches the renderer off,
        // so that happens here.
        if (!shouldEnable && render) render->SetEnabled(false);
    }
    FlareStep();
}

// While photo mode is open the flare keeps the look it had when the picture was framed.
void ReverseLight::Update()
{
    if (CarStatus_ActionPhase* car = carStatus.get()) {
        if (PhotoModeCamLogic::isEnabled) return;
        shouldEnable = car->IsReversing();
        if (!shouldEnable && render) render->SetEnabled(false);
    }
    FlareStep();
}
