// A wheel-model item: one of the wheel library's models. The library lists its models under the WheelID member
// names, so the id and the display name of a wheel are both its member name.
#pragma once

#include <string>
#include <vector>

#include "customization/model/Item.h"
#include "customization/model/WheelID.h"

namespace Customization {
class Wheel : public Item {
public:
    Wheel() = default;
    Wheel(WheelID id, int itemTier) : wheel(id) { tier = itemTier; }

    std::string PresetID() const override;
    void SetPresetID(std::string) override {}
    std::string PresetName() const override;
    void UpdateItemReference(const std::string& presetName, const PresetDatabase* refCustomizationData) override;
    void UpdateContentsOnLoad(const PresetDatabase*) override {}

    // The wheel library's model names, in WheelID order.
    static std::vector<std::string> LibraryNames();
    // The position of the name among the library's names; WHEEL_000 when absent.
    static WheelID FromName(const std::string& presetName);

    WheelID wheel = WheelID::WHEEL_000;
};
}  // namespace Customization
