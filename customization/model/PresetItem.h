// The item of a kind whose presets live in the preset database: a stored id and, once resolved, the record.
// Kind describes the kind: its record and entry types, where the database keeps the entries, the lookup by id
// and the name the authoring tools match.
#pragma once

#include <string>
#include <utility>

#include "customization/model/Item.h"

namespace Customization {
template <class Kind>
class PresetItem : public Item {
public:
    using Record = typename Kind::Record;

    PresetItem() = default;
    PresetItem(std::string id, int itemTier) : presetID(std::move(id)) { tier = itemTier; }

    std::string PresetID() const override { return record ? record->ID : presetID; }
    void SetPresetID(std::string id) override { presetID = std::move(id); }
    std::string PresetName() const override { return record ? record->name : std::string(); }

    void UpdateContentsOnLoad(const PresetDatabase* db) override
    {
        if (!db) return;
        if (const auto* entry = Kind::FindByID(*db, presetID)) Resolve(Kind::RecordOf(*entry));
    }

    void UpdateItemReference(const std::string& presetName, const PresetDatabase* db) override
    {
        if (!db || presetName.empty() || (record && presetName == record->name)) return;
        for (const auto& entry : Kind::Entries(*db)) {
            if (Kind::AuthoringName(entry) != presetName) continue;
            Resolve(Kind::RecordOf(entry));
            return;
        }
    }

    // Resolves to the record whose name is presetName; false when none has it.
    bool ResolveByRecordName(const std::string& presetName, const PresetDatabase& db)
    {
        for (const auto& entry : Kind::Entries(db)) {
            if (Kind::RecordOf(entry).name != presetName) continue;
            Resolve(Kind::RecordOf(entry));
            return true;
        }
        return false;
    }

    // The resolved record, or none. Records live in the loaded database for the run.
    const Record* preset() const { return record; }

    std::string presetID;

private:
    void Resolve(const Record& found)
    {
        record = &found;
        presetID = found.ID;
    }

    const Record* record = nullptr;
};
}  // namespace Customization
