// A wheel-colour item: names a wheel-paint preset. The authoring tools match it by the record's name.
#pragma once

#include <string>
#include <vector>

#include "customization/model/WheelMaterialPreset.h"
#include "customization/model/PresetDatabase.h"
#include "customization/model/PresetItem.h"

namespace Customization {
// Ties wheel paints to the shared preset-item code: WheelColorKind tells PresetItem where paint
// entries are stored, how to reach the record inside an entry and how to look one up by id, and
// WheelColor adds a typed accessor.
struct WheelColorKind {
    using Record = WheelMaterialPreset;
    using Entry = WheelMaterialPresetSO;
    static const std::vector<Entry>& Entries(const PresetDatabase& db) { return db.colorsFile.wheelColorsSO; }
    static const Record& RecordOf(const Entry& entry) { return entry.wheelColor; }
    // Reads the name inside the record; the entry's own name field beside it is not used here.
    static const std::string& AuthoringName(const Entry& entry) { return entry.wheelColor.name; }
    static const Entry* FindByID(const PresetDatabase& db, const std::string& id) { return db.GetWheelColorByID(id); }
};

class WheelColor : public PresetItem<WheelColorKind> {
public:
    WheelColor() = default;
    WheelColor(std::string id, int itemTier) : PresetItem(std::move(id), itemTier) {}
    const WheelMaterialPreset* materialPreset() const { return preset(); }
};
}  // namespace Customization
