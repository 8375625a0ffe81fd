// A car's wheel colours.
#pragma once

#include "customization/model/WheelColor.h"
#include "customization/model/PresetDatabase.h"
#include "customization/model/PresetModule.h"

namespace Customization {
// Gives the generic preset module the title and name list it needs for wheel colours;
// WheelColorModule adds no behaviour of its own.
struct WheelColorModuleNames {
    static constexpr const char* kName = "WheelColor";
    static std::vector<std::string> Of(const PresetDatabase& db) { return db.GetWheelColorNames(); }
};

class WheelColorModule : public PresetModule<WheelColor, WheelColorModuleNames> {};
}  // namespace Customization
