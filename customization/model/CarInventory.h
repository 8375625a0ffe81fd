// The car inventory: for every car, the items it may wear. One data asset, built on first use by the resource
// builder registered under "CarInventory" (content supplies it); without one the inventory is empty. Holds the
// lookups the saved car records need today; the remote refill and the other kinds come with the workshop.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "customization/model/CarInventoryItem.h"
#include "customization/model/CarMaterialPresetConversionMap.h"
#include "platform/run_wide_state.h"

namespace Customization {
class CarInventory {
public:
    static constexpr const char* kResourceName = "CarInventory";
    using Builder = std::function<CarInventory()>;

    static CarInventory& carInventory();
    // Content registers the asset's builder; a fresh run (tests, reload) forgets the loaded asset.
    static void RegisterResource(Builder newBuilder);
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(CarInventory);

    int Count() const { return static_cast<int>(carCustomizationItems.size()); }
    // The car's entry; else the last entry of car_000, which serves cars without one; else none.
    const CarInventoryItem* GetInventoryItem(CarID car) const;

    std::optional<CarMaterialPresetConversionMap> carMaterialPresetConversionMap;   // set in the asset, or none
    std::vector<CarInventoryItem> carCustomizationItems;

private:
    static inline Builder builder;
    static inline std::unique_ptr<CarInventory> _carInventory;
};
}  // namespace Customization
