// Texture detail of a graphics profile: the first mip level textures are drawn from and anisotropic filtering.
#pragma once

#include "platform/render_settings.h"
#include "world/quality/ProfileModule.h"

class TextureModule : public ProfileModule {
public:
    enum class TextureQuality { FullRes = 0, HalfRes = 1, QuarterRes = 2, EighthRes = 3 };

    void Apply() override;

    TextureQuality textureQuality = TextureQuality::FullRes;
    AnisotropicFiltering anisotropicSetup = AnisotropicFiltering::Enable;
    int anisotropicLevel = 1;   // not read
};
