// A window-tint item: names a window tint. The authoring tools match it by the data asset's name.
#pragma once

#include <string>
#include <vector>

#include "customization/model/GlassWindowTintPreset.h"
#include "customization/model/PresetDatabase.h"
#include "customization/model/PresetItem.h"

namespace Customization {
// Lets PresetItem work on window tints: Entries gives the assets, RecordOf the tint inside one,
// and FindByID the asset for a preset id.
struct GlassWindowTintKind {
    using Record = GlassWindowTintPreset;
    using Entry = GlassWindowTintPresetSO;
    // A reference into db, so it must not outlive the database.
    static const std::vector<Entry>& Entries(const PresetDatabase& db) { return db.colorsFile.glassWindowTintsSO; }
    static const Record& RecordOf(const Entry& entry) { return entry.glassWindowTintPreset; }
    // This is the asset's name and not glassWindowTintPreset.name, which may differ.
    static const std::string& AuthoringName(const Entry& entry) { return entry.name; }
    // Gives the wrapping asset, so the tint itself still has to be taken out with RecordOf.
    static const Entry* FindByID(const PresetDatabase& db, const std::string& id) { return db.GetGlassWindowTintByID(id); }
};

class GlassWindowTint : public PresetItem<GlassWindowTintKind> {
public:
    GlassWindowTint() = default;
    GlassWindowTint(std::string id, int itemTier) : PresetItem(std::move(id), itemTier) {}
    const GlassWindowTintPreset* glassWindowTintPreset() const { return preset(); }
};
}  // namespace Customization
