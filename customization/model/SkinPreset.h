// A megaskin: a complete look of a car under one preset id. Its body paint is what the driving scene applies;
// wheels, details, add-on parts and lights come with the workshop's skin work.
#pragma once

#include <string>

#include "customization/model/CarMaterialPreset.h"

namespace Customization {
struct SkinPreset {
    std::string ID;
    std::string name;
    CarMaterialPreset bodyColor;
};
}  // namespace Customization
