// A body-paint preset, as far as ids go: the id that inventories, saved records and purchases use, and the
// authoring name. The paint values come with the paint presets.
#pragma once

#include <string>

namespace Customization {
struct CarMaterialPreset {
    std::string ID;
    std::string name;
};

// The data asset holding one body-paint preset.
struct CarMaterialPresetSO {
    CarMaterialPreset bodyColor;
};
}  // namespace Customization
