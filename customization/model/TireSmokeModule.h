// A car's tire smokes.
#pragma once

#include "customization/model/TireSmoke.h"
#include "customization/model/PresetDatabase.h"
#include "customization/model/PresetModule.h"

namespace Customization {
// Gives the generic preset module the title and name list it needs for tire smokes;
// TireSmokeModule adds no behaviour of its own.
struct TireSmokeModuleNames {
    static constexpr const char* kName = "Tire Smoke";
    static std::vector<std::string> Of(const PresetDatabase& db) { return db.GetTireSmokeNames(); }
};

class TireSmokeModule : public PresetModule<TireSmoke, TireSmokeModuleNames> {};
}  // namespace Customization
