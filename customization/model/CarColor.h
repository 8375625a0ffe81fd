// A body-colour item: names a body-paint preset. The authoring tools match it by the record's name.
#pragma once

#include <string>
#include <vector>

#include "customization/model/CarMaterialPreset.h"
#include "customization/model/PresetDatabase.h"
#include "customization/model/PresetItem.h"

namespace Customization {
// Tells PresetItem where body paints live: Entries lists the wrapping assets, RecordOf takes the
// paint out of one, and FindByID finds an asset by preset id.
struct CarColorKind {
    using Record = CarMaterialPreset;
    using Entry = CarMaterialPresetSO;
    static const std::vector<Entry>& Entries(const PresetDatabase& db) { return db.colorsFile.bodyColorsSO; }
    static const Record& RecordOf(const Entry& entry) { return entry.bodyColor; }
    // Unlike CaliperKind and GlassWindowTintKind, this returns the name inside the record and not
    // entry.name, so renaming only the asset does not change the match.
    static const std::string& AuthoringName(const Entry& entry) { return entry.bodyColor.name; }
    static const Entry* FindByID(const PresetDatabase& db, const std::string& id) { return db.GetBodyColorByID(id); }
};

class CarColor : public PresetItem<CarColorKind> {
public:
    CarColor() = default;
    CarColor(std::string id, int itemTier) : PresetItem(std::move(id), itemTier) {}
    const CarMaterialPreset* materialPreset() const { return preset(); }
};
}  // namespace Customization
