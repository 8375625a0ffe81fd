// A brake-caliper item: names a caliper colour. The authoring tools match it by the data asset's name.
#pragma once

#include <string>
#include <vector>

#include "customization/model/CaliperPreset.h"
#include "customization/model/PresetDatabase.h"
#include "customization/model/PresetItem.h"

namespace Customization {
struct CaliperKind {
    using Record = CaliperPreset;
    using Entry = CaliperPresetSO;
    static const std::vector<Entry>& Entries(const PresetDatabase& db) { return db.colorsFile.calipersSO; }
    static const Record& RecordOf(const Entry& entry) { return entry.caliper; }
    static const std::string& AuthoringName(const Entry& entry) { return entry.name; }
    static const Entry* FindByID(const PresetDatabase& db, const std::string& id) { return db.GetCaliperByID(id); }
};

class Caliper : public PresetItem<CaliperKind> {
public:
    Caliper() = default;
    Caliper(std::string id, int itemTier) : PresetItem(std::move(id), itemTier) {}
    const CaliperPreset* caliperPreset() const { return preset(); }
};
}  // namespace Customization
