// Fog of a graphics profile: on or off, its mode, and the distances (linear) or the density (exponential).
#pragma once

#include "platform/render_settings.h"
#include "world/quality/ProfileModule.h"

class FogModule : public ProfileModule {
public:
    void Apply() override;

    bool fogEnabled = false;
    FogMode fogMode = FogMode::Linear;
    float fogStartDistance = 0.0f;   // metres
    float fogEndDistance = 300.0f;
    float fogDensity = 0.01f;
};
