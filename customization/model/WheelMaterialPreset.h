// A wheel-paint preset: the three tints of the wheel program, emission, surface values and an optional caliper
// colour.
#pragma once

#include <string>

#include "customization/model/ThumbnailPreset.h"
#include "platform/color.h"

namespace Customization {
struct WheelMaterialPreset {
    std::string ID;
    std::string name;
    Color tintR;
    Color tintG;
    Color tintB;
    Color emission;
    float occlusionIntensity = 0.0f;
    float ambientIntensity = 0.0f;
    float shininess = 0.0f;
    float specIntensity = 0.0f;
    float fresnelSurface = 0.0f;
    float fresnelIntensity = 0.0f;
    float metallicAmount = 0.0f;
    float metallicIntensity = 0.0f;
    bool customCaliperColor = false;
    Color caliperColor;
    ThumbnailPreset thumbnail;

    WheelMaterialPreset Clone() const { return *this; }
};

struct WheelMaterialPresetSO {
    WheelMaterialPreset wheelColor;
    std::string name;
};
}  // namespace Customization
