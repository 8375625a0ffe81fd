// An extra-mesh item: names a kit of add-on parts. The authoring tools match it by the data asset's name.
#pragma once

#include <string>
#include <vector>

#include "customization/model/ExtraMeshPreset.h"
#include "customization/model/PresetDatabase.h"
#include "customization/model/PresetItem.h"

namespace Customization {
struct ExtraMeshKind {
    using Record = ExtraMeshPreset;
    using Entry = ExtraMeshPresetSO;
    static const std::vector<Entry>& Entries(const PresetDatabase& db) { return db.colorsFile.extraMeshes; }
    static const Record& RecordOf(const Entry& entry) { return entry.extraMesh; }
    static const std::string& AuthoringName(const Entry& entry) { return entry.name; }
    static const Entry* FindByID(const PresetDatabase& db, const std::string& id) { return db.GetExtraMeshByID(id); }
};

class ExtraMesh : public PresetItem<ExtraMeshKind> {
public:
    ExtraMesh() = default;
    ExtraMesh(std::string id, int itemTier) : PresetItem(std::move(id), itemTier) {}
    const ExtraMeshPreset* extraMeshPreset() const { return preset(); }
};
}  // namespace Customization
