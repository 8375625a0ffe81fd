// The car inventory: for every car, the items it may wear per kind with their price tiers. One data asset,
// built on first use by the resource builder registered under "CarInventory" (content supplies it); without one
// the inventory is empty. Every read of carInventory makes sure the refill from the remote configuration's
// inventory rows runs on the next RemoteConfigReaded.
#pragma once

#include <functional>
#include <unordered_map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "customization/model/CarInventoryItem.h"
#include "customization/model/CarMaterialPresetConversionMap.h"
#include "customization/model/ModuleRow.h"
#include "platform/run_wide_state.h"

struct InventoryItemData;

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
    // Every entry's car, by ascending id.
    std::vector<CarID> GetCarList() const;
    // The first car (in entry order) that offers the skin; CarID::none when none does.
    CarID GetCarIDFromSkinID(const std::string& skinID) const;
    // The car's stored item of that kind whose id hashes like key; none for an unknown module or no match.
    const Item* GetItemByKey(CarID carID, Module module, const std::string& key);
    // Refills the lists from the inventory rows of the configuration in use, then stops listening.
    void PopulateFromJson();
    // Applies rows: body colours, skins, wheel colours and wheels become exactly the rows; the other kinds
    // take the rows over the asset's items (same id replaced, new id appended). Bad rows are skipped.
    void PopulateFromRows(const std::vector<InventoryItemData>& rows);
    void ClearItems();
    // Inventory tools: every first item at tier 0 and the rest at 1; every skin at tier 1.
    void SerAllTiersTo1();

    std::optional<CarMaterialPresetConversionMap> carMaterialPresetConversionMap;   // set in the asset, or none
    std::vector<CarInventoryItem> carCustomizationItems;

private:
    static void Initialize();
    void ApplyRow(const InventoryItemData& row);

    std::unordered_map<std::string, int> itemSearchHash;   // looked up only, never walked

    static inline Builder builder;
    static inline std::unique_ptr<CarInventory> _carInventory;
};
}  // namespace Customization
