// The module of a kind whose presets live in the preset database. Kind names the module and the database's
// name list of the kind.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "customization/model/ItemModule.h"

namespace Customization {
template <class T, class Names>
class PresetModule : public ItemModule<T> {
public:
    std::string Name() const override { return Names::kName; }
    std::vector<std::string> AvailablePresets(const PresetDatabase* db) const override
    {
        return db ? Names::Of(*db) : std::vector<std::string>{};
    }
    // A new tier-0 item for the first preset whose record name is presetName; none without a match.
    std::optional<T> GetFirstAvailableItem(const std::string& presetName, const PresetDatabase* db) override
    {
        this->Init(db);
        if (!db) return std::nullopt;
        T item;
        if (!item.ResolveByRecordName(presetName, *db)) return std::nullopt;
        return item;
    }
};
}  // namespace Customization
