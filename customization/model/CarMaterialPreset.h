// A body-paint preset: the id that inventories, saved records and purchases use, the authoring name and the two
// paint colours (the second one derived from the first when generateColorB is set). The finish, occlusion and
// reflection values come with the paint presets.
#pragma once

#include <string>

#include "platform/color.h"

namespace Customization {
struct CarMaterialPreset {
    std::string ID;
    std::string name;
    Color colorA{1.0f, 1.0f, 1.0f, 1.0f};
    Color colorB{1.0f, 1.0f, 1.0f, 1.0f};
    bool generateColorB = false;
};

// The data asset holding one body-paint preset.
struct CarMaterialPresetSO {
    CarMaterialPreset bodyColor;
};
}  // namespace Customization
