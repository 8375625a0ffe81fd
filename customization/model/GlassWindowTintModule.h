// A car's window tints.
#pragma once

#include "customization/model/GlassWindowTint.h"
#include "customization/model/PresetDatabase.h"
#include "customization/model/PresetModule.h"

namespace Customization {
// Label and name source that PresetModule takes as its second argument. Both members are static,
// so no object of this struct is needed.
struct GlassWindowTintModuleNames {
    static constexpr const char* kName = "Glass Window Tint";
    static std::vector<std::string> Of(const PresetDatabase& db) { return db.GetGlassWindowTintNames(); }
};

class GlassWindowTintModule : public PresetModule<GlassWindowTint, GlassWindowTintModuleNames> {};
}  // namespace Customization
