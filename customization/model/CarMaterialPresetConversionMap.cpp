/*
 * Finds the successor of a retired paint by matching the old id's new presets against the paints
 * the car offers. It reads the shared inventory, so a call may build it.
 */
#include "customization/model/CarMaterialPresetConversionMap.h"

#include <algorithm>

#include "customization/model/CarInventory.h"

namespace Customization {
bool CarMaterialPresetConversionMap::GetCarMaterialConversion(const std::string& paintId, CarID carId,
                                                              std::string& newPaintId) const
{
    // Cleared first, so each false return leaves an empty id. newPaintId must not be the same
    // string as paintId.
    newPaintId.clear();
    const auto entry = std::find_if(carMaterialPresetMapList.begin(), carMaterialPresetMapList.end(),
                                    [&](const CarMaterialPresetMap& map) { return map.oldPresetId == paintId; });
    if (entry == carMaterialPresetMapList.end()) return false;
    const CarInventoryItem* car = CarInventory::carInventory().GetInventoryItem(carId);
    if (!car) return false;
    // The car's paints form the outer loop, so their order decides: with car paints b, a and new
    // presets a, b the answer is b.
    for (const std::string& carPaint : car->bodyModule.GetItemIDs(false)) {
        for (const CarMaterialPresetSO& preset : entry->newPresets) {
            if (preset.bodyColor.ID != carPaint) continue;
            newPaintId = carPaint;
            return true;
        }
    }
    return false;
}
}  // namespace Customization
