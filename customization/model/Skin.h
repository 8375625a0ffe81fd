// A skin item: names a megaskin. The authoring tools match it by the record's name.
#pragma once

#include <string>
#include <vector>

#include "customization/model/SkinPreset.h"
#include "customization/model/PresetDatabase.h"
#include "customization/model/PresetItem.h"

namespace Customization {
// Ties skins to the shared preset-item code: SkinKind tells PresetItem where skin entries are
// stored, how to reach the record inside an entry and how to look one up by id, and Skin adds a
// typed accessor.
struct SkinKind {
    using Record = SkinPreset;
    using Entry = SkinPresetSO;
    static const std::vector<Entry>& Entries(const PresetDatabase& db) { return db.colorsFile.skinsSO; }
    static const Record& RecordOf(const Entry& entry) { return entry.skin; }
    // Reads the name inside the record, not the entry's own name field beside it.
    static const std::string& AuthoringName(const Entry& entry) { return entry.skin.name; }
    static const Entry* FindByID(const PresetDatabase& db, const std::string& id) { return db.GetSkinByID(id); }
};

class Skin : public PresetItem<SkinKind> {
public:
    Skin() = default;
    Skin(std::string id, int itemTier) : PresetItem(std::move(id), itemTier) {}
    const SkinPreset* skinPreset() const { return preset(); }
};
}  // namespace Customization
