// A car's neon kits.
#pragma once

#include "customization/model/Neon.h"
#include "customization/model/PresetDatabase.h"
#include "customization/model/PresetModule.h"

namespace Customization {
// Gives PresetModule its label and name list; neons without a name appear there under the
// database's "Unnamed_" placeholders, not as empty strings.
struct NeonModuleNames {
    static constexpr const char* kName = "Neon";
    static std::vector<std::string> Of(const PresetDatabase& db) { return db.GetNeonNames(); }
};

class NeonModule : public PresetModule<Neon, NeonModuleNames> {};
}  // namespace Customization
