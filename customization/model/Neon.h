// A neon item: names an underglow kit. The authoring tools match it by the data asset's name.
#pragma once

#include <string>
#include <vector>

#include "customization/model/NeonPreset.h"
#include "customization/model/PresetDatabase.h"
#include "customization/model/PresetItem.h"

namespace Customization {
struct NeonKind {
    using Record = NeonPreset;
    using Entry = NeonPresetSO;
    static const std::vector<Entry>& Entries(const PresetDatabase& db) { return db.colorsFile.neonPresetsSO; }
    static const Record& RecordOf(const Entry& entry) { return entry.neonPreset; }
    static const std::string& AuthoringName(const Entry& entry) { return entry.name; }
    static const Entry* FindByID(const PresetDatabase& db, const std::string& id) { return db.GetNeonByID(id); }
};

class Neon : public PresetItem<NeonKind> {
public:
    Neon() = default;
    Neon(std::string id, int itemTier) : PresetItem(std::move(id), itemTier) {}
    const NeonPreset* neonPreset() const { return preset(); }
};
}  // namespace Customization
