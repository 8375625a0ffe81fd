// A car's caliper colours.
#pragma once

#include "customization/model/Caliper.h"
#include "customization/model/PresetDatabase.h"
#include "customization/model/PresetModule.h"

namespace Customization {
// Label and name source for PresetModule. The label "Caliper" differs in case from the enum
// spelling CALIPER, so one cannot replace the other.
struct CaliperModuleNames {
    static constexpr const char* kName = "Caliper";
    static std::vector<std::string> Of(const PresetDatabase& db) { return db.GetCaliperNames(); }
};

class CaliperModule : public PresetModule<Caliper, CaliperModuleNames> {};
}  // namespace Customization
