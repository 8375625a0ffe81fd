// The base of the action camera's effects. Each frame the chase camera hands its pose request to every effect
// in a fixed order; an effect adjusts it in place. Effects are plain objects owned by the camera, which binds
// them to its engine for the clock.
#pragma once

#include "vehicle/camera/CameraParams.h"
#include "vehicle/camera/VehicleInfo.h"

class Engine;

class CamEffect {
public:
    virtual ~CamEffect() = default;

    virtual void Init() {}
    virtual void Disable() {}
    virtual void Apply(CameraParams& cameraParams, VehicleInfo vehicleInfo)
    {
        (void)cameraParams;
        (void)vehicleInfo;
    }

    void Bind(Engine& engine) { owner = &engine; }

protected:
    // Scaled frame time and scaled time since the game began; 0 before the camera binds the effect.
    float DeltaTime() const;
    float GameTime() const;
    Engine* owner = nullptr;
};
