// A car's body colours.
#pragma once

#include "customization/model/CarColor.h"
#include "customization/model/PresetDatabase.h"
#include "customization/model/PresetModule.h"

namespace Customization {
// Passed to PresetModule as its second argument; the names are read from the database handed in on
// each call, so nothing is cached here.
struct BodyModuleNames {
    static constexpr const char* kName = "FullBody";
    static std::vector<std::string> Of(const PresetDatabase& db) { return db.GetBodyColorNames(); }
};

class BodyModule : public PresetModule<CarColor, BodyModuleNames> {};
}  // namespace Customization
