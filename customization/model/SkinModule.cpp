/*
 * Builds a car's skin id list by putting bought skins ahead of the inventory's.
 */
#include "customization/model/SkinModule.h"

#include <algorithm>

namespace Customization {
std::vector<std::string> SkinModule::GetItemIDs(bool ordered) const
{
    std::vector<std::string> ids = PresetModule::GetItemIDs(ordered);
    const std::optional<OpenCar> open = openWorkshopCar ? openWorkshopCar() : std::nullopt;
    if (!open || open->car != car || car == CarID::none) return ids;
    // With ids A, B and purchases C, A, D the result is D, C, A, B.
    for (const std::string& skin : open->purchasedSkins) {
        if (skin == "CUSTOM_SKIN" || std::find(ids.begin(), ids.end(), skin) != ids.end()) continue;
        ids.insert(ids.begin(), skin);
    }
    return ids;
}
}  // namespace Customization
