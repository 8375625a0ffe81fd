// A body-colour item: the id of a body-paint preset. Resolving the id to the preset record comes with the
// preset database.
#pragma once

#include <string>

#include "customization/model/Item.h"

namespace Customization {
class CarColor : public Item {
public:
    CarColor() = default;
    CarColor(std::string id, int itemTier) : presetID(std::move(id)) { tier = itemTier; }

    std::string PresetID() const override { return presetID; }
    void SetPresetID(std::string id) override { presetID = std::move(id); }

    std::string presetID;
};
}  // namespace Customization
