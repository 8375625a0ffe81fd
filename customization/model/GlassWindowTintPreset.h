// A window tint: the common colour and amount of the glass program.
#pragma once

#include <string>

#include "customization/model/ThumbnailPreset.h"
#include "platform/color.h"

namespace Customization {
struct GlassWindowTintPreset {
    std::string ID;
    std::string name;
    Color commonTint{0.1273585f, 0.1698113f, 0.166526f, 0.3607843f};
    float commonAmount = 0.5f;
    ThumbnailPreset thumbnail;
};

struct GlassWindowTintPresetSO {
    GlassWindowTintPreset glassWindowTintPreset;
    std::string name;
};
}  // namespace Customization
