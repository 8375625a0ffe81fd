/*
 * Keeps one preset id per kind in a map that the constructor fills with empty strings, so an empty
 * string rather than a missing key marks a kind as not chosen.
 */
#include "customization/model/CarCustomizationSet.h"

#include <algorithm>

namespace Customization {
CarCustomizationSet::CarCustomizationSet()
{
    for (CustomizationModule module : kAllCustomizationModules) ids.emplace(module, std::string());
}

const std::string& CarCustomizationSet::GetValue(CustomizationModule key) const
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    const auto found = ids.find(key);
    return found == ids.end() ? kNone : found->second;
}

void CarCustomizationSet::SetValue(CustomizationModule key, std::string value)
{
    ids[key] = std::move(value);
}

bool CarCustomizationSet::IsEmpty() const
{
    return std::all_of(ids.begin(), ids.end(), [](const auto& entry) { return entry.second.empty(); });
}
}  // namespace Customization
