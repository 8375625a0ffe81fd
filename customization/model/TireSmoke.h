// A tire-smoke item: names a smoke colour. The authoring tools match it by the data asset's name.
#pragma once

#include <string>
#include <vector>

#include "customization/model/TireSmokePreset.h"
#include "customization/model/PresetDatabase.h"
#include "customization/model/PresetItem.h"

namespace Customization {
// Ties tire smokes to the shared preset-item code: TireSmokeKind tells PresetItem where smoke
// entries are stored, how to reach the record inside an entry and how to look one up by id, and
// TireSmoke adds a typed accessor.
struct TireSmokeKind {
    using Record = TireSmokePreset;
    using Entry = TireSmokePresetSO;
    static const std::vector<Entry>& Entries(const PresetDatabase& db) { return db.colorsFile.tireSmokesSO; }
    static const Record& RecordOf(const Entry& entry) { return entry.tireSmokePreset; }
    // The entry's own name, not the name inside the record; the two are separate fields and may
    // differ.
    static const std::string& AuthoringName(const Entry& entry) { return entry.name; }
    static const Entry* FindByID(const PresetDatabase& db, const std::string& id) { return db.GetTireSmokeByID(id); }
};

class TireSmoke : public PresetItem<TireSmokeKind> {
public:
    TireSmoke() = default;
    TireSmoke(std::string id, int itemTier) : PresetItem(std::move(id), itemTier) {}
    const TireSmokePreset* tireSmokePreset() const { return preset(); }
};
}  // namespace Customization
