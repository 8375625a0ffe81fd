// Maps retired body-paint ids to their successors, so that saved cars that bought or chose a retired paint
// get the paint that replaced it for that car.
#pragma once

#include <string>
#include <vector>

#include "customization/model/CarMaterialPreset.h"
#include "playerdata/CarID.h"

namespace Customization {
class CarMaterialPresetConversionMap {
public:
    struct CarMaterialPresetMap {
        std::string oldPresetId;
        std::vector<CarMaterialPresetSO> newPresets;
    };

    // The first entry for paintId decides: its first new preset that is among the car's body colours (in the
    // car's order) is the answer. Later entries with the same old id are not consulted.
    bool GetCarMaterialConversion(const std::string& paintId, CarID carId, std::string& newPaintId) const;

    std::vector<CarMaterialPresetMap> carMaterialPresetMapList;
};
}  // namespace Customization
