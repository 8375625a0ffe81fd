// A car's extra-mesh kits.
#pragma once

#include "customization/model/ExtraMesh.h"
#include "customization/model/PresetDatabase.h"
#include "customization/model/PresetModule.h"

namespace Customization {
// The label "Extra Mesh" is written with a space, unlike the enum spelling EXTRA_MESH, so text
// meant for one does not match the other.
struct ExtraMeshModuleNames {
    static constexpr const char* kName = "Extra Mesh";
    static std::vector<std::string> Of(const PresetDatabase& db) { return db.GetExtraMeshNames(); }
};

class ExtraMeshModule : public PresetModule<ExtraMesh, ExtraMeshModuleNames> {};
}  // namespace Customization
