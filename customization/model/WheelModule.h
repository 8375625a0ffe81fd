// A car's wheel models.
#pragma once

#include "customization/model/ItemModule.h"
#include "customization/model/Wheel.h"

namespace Customization {
// Offers the wheel library's models as items, without needing the preset database for names or
// lookup.
class WheelModule : public ItemModule<Wheel> {
public:
    std::string Name() const override { return "Wheel"; }
    std::vector<std::string> AvailablePresets(const PresetDatabase*) const override { return Wheel::LibraryNames(); }
    std::optional<Wheel> GetFirstAvailableItem(const std::string& presetName, const PresetDatabase* db) override
    {
        Init(db);
        // An unknown name gives WHEEL_000, so the result here always holds an item.
        return Wheel(Wheel::FromName(presetName), 0);
    }
};
}  // namespace Customization
