// A camera-facing flare quad on a car light: lit while the car's front lights are on, its opacity following
// how straight the light points at the camera (full when straight at it, fading out as it turns away).
// BrakeLight and ReverseLight ask the car instead.
#pragma once

#include "platform/color.h"
#include "platform/component.h"
#include "platform/object.h"

class Camera;
class CarStatus_ActionPhase;
class Renderer;

class FrontFlareLight : public Component {
public:
    Ref<CarStatus_ActionPhase> carStatus;
    Ref<Renderer> render;
    Ref<Camera> cam;
    bool shouldEnable = false;
    bool isBack = false;
    Color _color;

    // The flare's opacity for the facing value v (the light's heading against the camera's): v × 0.5 below
    // 0.5, v from there up.
    static float AlphaFor(float v) { return v < 0.5f ? v * 0.5f : v; }

    virtual void OnFrontLightsChanged(bool state);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FlareStep();

private:
    void OnCameraChanged(Camera* camera);
};

class BrakeLight : public FrontFlareLight {
public:
    void OnFrontLightsChanged(bool state) override { (void)state; }

protected:
    void Update() override;
};

class ReverseLight : public FrontFlareLight {
public:
    void OnFrontLightsChanged(bool state) override { (void)state; }

protected:
    void Update() override;
};
