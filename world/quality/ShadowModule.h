// Real-time shadows of a graphics profile: which shadows, the shadowmask mode, the map resolution and the
// distance.
#pragma once

#include "platform/render_settings.h"
#include "world/quality/ProfileModule.h"

class ShadowModule : public ProfileModule {
public:
    void Apply() override;

    ShadowQuality shadows = ShadowQuality::All;
    ShadowmaskMode shadowmaskMode = ShadowmaskMode::Shadowmask;
    ShadowResolution shadowResolution = ShadowResolution::Medium;
    float shadowDistance = 150.0f;   // metres
};
