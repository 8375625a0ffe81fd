// The camera values of a graphics profile; data only, put on the scene's cameras by CameraSettingsInstance.
#pragma once

#include "platform/camera.h"
#include "world/quality/ProfileModule.h"

class CameraSettings : public ProfileModule {
public:
    float FarClipDistance = 200.0f;   // metres
    DepthTextureMode depthTexture = DepthTextureMode::None;
    bool allowMSAA = false;
    bool useOcclusionCulling = false;
    bool allowHDR = false;
    bool allowDynamicResolution = false;
};
