// One car's entry of the car inventory: its nine item lists.
#pragma once

#include <string>
#include <vector>

#include "customization/model/BodyModule.h"
#include "customization/model/CaliperModule.h"
#include "customization/model/ExtraMeshModule.h"
#include "customization/model/GlassWindowTintModule.h"
#include "customization/model/NeonModule.h"
#include "customization/model/SkinModule.h"
#include "customization/model/TireSmokeModule.h"
#include "customization/model/WheelColorModule.h"
#include "customization/model/WheelModule.h"
#include "playerdata/CarID.h"

namespace Customization {
class CarInventoryItem {
public:
    CarInventoryItem() = default;
    explicit CarInventoryItem(CarID newId) : id(newId) { skinModule.car = newId; }

    // The stored items of eight kinds (no extra meshes): body colours, wheels, wheel colours, calipers, window
    // tints, skins, tire smokes, neons.
    std::vector<const Item*> GetAllItems() const;
    // Inventory tools: the module of that name, given a first item when empty; none for an unknown name.
    IModule* AddModule(const std::string& moduleName, const PresetDatabase* refCustomizationData);

    CarID id = CarID::car_000;
    BodyModule bodyModule;
    WheelColorModule wheelColorModule;
    WheelModule wheelModule;
    SkinModule skinModule;
    ExtraMeshModule extraMeshModule;
    CaliperModule caliperModule;
    GlassWindowTintModule glassWindowTintModule;
    TireSmokeModule tireSmokeModule;
    NeonModule neonModule;
};
}  // namespace Customization
