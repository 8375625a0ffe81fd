// A body-paint preset: two colours blended by colorLerp (the second derived from the first when generateColorB
// is set), the finish, occlusion, specular, fresnel and metallic values and the reflection cubemap. Texture
// references are held resolved; a null texture clears its property when the paint is written.
#pragma once

#include <memory>
#include <string>

#include "customization/model/PaintFinish.h"
#include "customization/model/ThumbnailPreset.h"
#include "platform/color.h"

class Texture;

namespace Customization {
struct CarMaterialPreset {
    std::string ID;
    std::string name;
    PaintFinish paintFinish = PaintFinish::solid;
    float occlusionIntensity = 0.0f;
    bool useCustomOcclusion = false;
    std::shared_ptr<Texture> occlusionTexture;
    Color colorA{1.0f, 1.0f, 1.0f, 1.0f};
    Color colorB{1.0f, 1.0f, 1.0f, 1.0f};
    bool generateColorB = false;
    float colorLerp = 0.0f;
    float ambientIntensity = 0.0f;
    float shininess = 0.0f;
    float specIntensity = 0.0f;
    float fresnelSurface = 0.0f;
    float fresnelIntensity = 0.0f;
    float metallicAmount = 0.0f;
    float metallicIntensity = 0.0f;
    std::shared_ptr<Texture> cubemap;
    ThumbnailPreset thumbnail;

    CarMaterialPreset Clone() const { return *this; }
};

// The data asset holding one body-paint preset.
struct CarMaterialPresetSO {
    CarMaterialPreset bodyColor;
    std::string name;   // the asset's name
};
}  // namespace Customization
