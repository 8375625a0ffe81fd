// Puts the graphics profile's camera values on the camera of its object, and gives the scene its one audio
// listener: the first such camera without a listener anywhere in the loaded scenes takes it. Re-applies on every
// profile change while active. Without a profile in force the camera keeps its scene values.
#pragma once

#include "platform/camera.h"
#include "platform/component.h"

class CameraSettingsInstance : public Component {
public:
    void UpdateCameraSettings();
    // Back to a new camera's settings, keeping what the scene set: clear flags, background, culling mask, field
    // of view, clip planes and depth; then the profile's camera values.
    void ResetCamera();

    Ref<Camera> cam;   // looked up again on every apply

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void CameraSettings();
    // A profile without shadows needs no depth texture, whatever its camera values ask; the reset keeps this.
    void CameraShadows();
    void FlareLayer();
    void PostProcessing();
    void AddAudioListener();
    bool AlreadyAudioListener() const;
    void ResetAndUpdate();
};
