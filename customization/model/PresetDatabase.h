// The read-only table of the game's presets, looked up by id. It holds the skins the game ships; the paint,
// wheel and part presets come with the workshop.
#pragma once

#include <string>
#include <vector>

#include "customization/model/SkinPreset.h"

namespace Customization {
class PresetDatabase {
public:
    // The skin preset of an id, or none.
    static const SkinPreset* GetSkinByID(const std::string& id);
    static const std::vector<SkinPreset>& Skins();
};
}  // namespace Customization
