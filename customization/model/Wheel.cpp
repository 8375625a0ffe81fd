/*
 * Converts between a wheel's enum value, its id and its name, using the WheelID name table for all
 * three.
 */
#include "customization/model/Wheel.h"

#include <algorithm>

namespace Customization {
std::string Wheel::PresetID() const
{
    return std::string(EnumName(wheel).value_or(""));
}

std::string Wheel::PresetName() const
{
    const std::vector<std::string> names = LibraryNames();
    const auto index = static_cast<std::size_t>(wheel);
    // A value outside the table, negative ones included since the cast makes them huge, gives an
    // empty name.
    return index < names.size() ? names[index] : std::string();
}

void Wheel::UpdateItemReference(const std::string& presetName, const PresetDatabase* refCustomizationData)
{
    if (!refCustomizationData || presetName.empty()) return;
    wheel = FromName(presetName);
}

std::vector<std::string> Wheel::LibraryNames()
{
    std::vector<std::string> names;
    for (const auto& [member, name] : EnumNames<WheelID>::kNames) names.emplace_back(name);
    return names;
}

WheelID Wheel::FromName(const std::string& presetName)
{
    const std::vector<std::string> names = LibraryNames();
    const auto found = std::find(names.begin(), names.end(), presetName);
    // The position becomes the enum value, so WHEEL_003 at position 3 gives value 3.
    return found == names.end() ? WheelID::WHEEL_000 : static_cast<WheelID>(found - names.begin());
}
}  // namespace Customization
