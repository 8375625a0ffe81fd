// The add-on parts of a look: built-in parts to hide, parts to add, and how the added parts are painted.
#pragma once

#include <string>
#include <vector>

#include "customization/model/AssetReference.h"
#include "customization/model/GlassMaterialPreset.h"
#include "customization/model/SkinColors.h"

namespace Customization {
struct ExtraMeshPreset {
    std::string ID;
    std::string name;
    std::vector<std::string> notRequiredDefaultExtraMeshes;   // guids of the car's built-in parts to hide
    std::vector<AssetReference> extraMeshes;                  // templates carrying a CarExtraMesh
    bool useExtraMeshBodyColor = false;
    SkinBodyColor extraMeshBodyColor;
    SkinDetailsColor extraMeshDetailsColor;
    GlassMaterialPreset extraMeshGlassColor;

    ExtraMeshPreset Clone() const { return *this; }
};

struct ExtraMeshPresetSO {
    ExtraMeshPreset extraMesh;
    std::string name;
};
}  // namespace Customization
