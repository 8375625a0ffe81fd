// A tire-smoke colour, given to the smoke of the ground whose physic material the preset names.
#pragma once

#include <memory>
#include <string>

#include "customization/model/ThumbnailPreset.h"
#include "platform/color.h"

class PhysicMaterial;

namespace Customization {
struct TireSmokePreset {
    std::string ID;
    std::string name;
    Color smokeColor;
    std::shared_ptr<PhysicMaterial> physicsMaterial;
    ThumbnailPreset thumbnail;

    TireSmokePreset Close() const { return *this; }
};

struct TireSmokePresetSO {
    TireSmokePreset tireSmokePreset;
    std::string name;
};
}  // namespace Customization
