// The car inventory's lookups that the saved car records use, and the chosen-set value type.
#include <gtest/gtest.h>

#include "customization/model/CarCustomizationSet.h"
#include "customization/model/CarInventory.h"
#include "frame/remote_config/InventoryItemData.h"

using namespace Customization;

namespace {
// Exercises the inventory through small hand-built fixtures whose duplicate ids, mixed tiers and
// unsorted cars make first, last and sorted results distinguishable. The lookup and conversion
// tests register this builder through InventoryScope and read the shared inventory, while the
// refill and keyed-lookup tests work on a local one. Rows change the lists of existing cars only,
// and lookups then read those lists by car, kind and id. The chosen-set and item-hash tests stand
// alone and need no fixture.
CarInventory Inventory()
{
    CarInventory inventory;
    CarInventoryItem fallbackA(CarID::car_000);
    fallbackA.bodyModule.savedItems = {{"first_fallback", 0}};
    CarInventoryItem car4(CarID::car_004);
    // The id p2 stands at index 1 with tier 0 and at index 3 with tier 3, so a test can tell which
    // of the two an operation touched.
    car4.bodyModule.savedItems = {{"p1", 1}, {"p2", 0}, {"p3", 2}, {"p2", 3}};
    CarInventoryItem fallbackB(CarID::car_000);
    fallbackB.bodyModule.savedItems = {{"last_fallback", 0}};
    inventory.carCustomizationItems = {fallbackA, car4, fallbackB};
    CarMaterialPresetConversionMap map;
    // The first entry lists p3 before p1, the reverse of the car's own order, and starts with an
    // id the car does not have. The second entry shares the old id and names p2, which would show
    // up if entries were merged.
    map.carMaterialPresetMapList = {
        {"old", {{{"x", ""}}, {{"p3", ""}}, {{"p1", ""}}}},
        {"old", {{{"p2", ""}}}},
    };
    inventory.carMaterialPresetConversionMap = map;
    return inventory;
}

// Registers the builder for one test and clears it on leaving the scope, also when a failed ASSERT
// returns early. It must outlive the references a test takes from the shared inventory.
struct InventoryScope {
    InventoryScope() { CarInventory::RegisterResource(Inventory); }
    ~InventoryScope() { CarInventory::RegisterResource(nullptr); }
};
}  // namespace

TEST(CarInventory, ACarWithoutAnEntryGetsTheLastEntryOfCar000)
{
    InventoryScope scope;
    const CarInventory& inventory = CarInventory::carInventory();
    EXPECT_EQ(inventory.GetInventoryItem(CarID::car_004)->id, CarID::car_004);
    // Car 20 has no entry, so it gets the second car_000 entry; taking the first match would give
    // first_fallback.
    const CarInventoryItem* fallback = inventory.GetInventoryItem(CarID::car_020);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->bodyModule.GetItemIDs(false), std::vector<std::string>{"last_fallback"});
    // Without a car_000 entry there is nothing to fall back on and the result is null, so callers
    // have to test it.
    CarInventory empty;
    EXPECT_FALSE(empty.GetInventoryItem(CarID::car_004));
}

TEST(CarInventory, TheBodyModuleListsOrdersAndDefaultsItsItems)
{
    InventoryScope scope;
    const BodyModule& body = CarInventory::carInventory().GetInventoryItem(CarID::car_004)->bodyModule;
    EXPECT_EQ(body.GetItemIDs(false), (std::vector<std::string>{"p1", "p2", "p3", "p2"}));
    // Sorting the tiers 1, 0, 2, 3 downwards gives 3, 2, 1, 0, hence the later p2 first and the
    // earlier one last.
    EXPECT_EQ(body.GetItemIDs(true), (std::vector<std::string>{"p2", "p3", "p1", "p2"})) << "by tier, highest first";
    ASSERT_TRUE(body.GetDefaultItem());
    EXPECT_EQ(body.GetDefaultItem()->PresetID(), "p2") << "the first item of tier 0";
    // Works on a copy because the registered inventory is only reachable as const here.
    BodyModule copy = body;
    copy.AddItem(CarColor("p2", 9));
    EXPECT_EQ(copy.SavedCount(), 4) << "the first p2 is replaced in place";
    EXPECT_EQ(copy.savedItems[1].tier, 9);
    EXPECT_EQ(copy.savedItems[3].tier, 3);
}

TEST(CarMaterialPresetConversionMap, TheFirstEntryOfAnOldIdGivesTheCarsFirstListedSuccessor)
{
    InventoryScope scope;
    const CarMaterialPresetConversionMap& map = *CarInventory::carInventory().carMaterialPresetConversionMap;
    std::string newId = "unchanged";
    // The first entry offers x, p3 and p1. Walking the car's list p1, p2, p3, p2, the first id
    // among those is p1, although the map names p3 earlier.
    EXPECT_TRUE(map.GetCarMaterialConversion("old", CarID::car_004, newId));
    EXPECT_EQ(newId, "p1") << "the car's order decides, not the map's";
    // newId still holds p1 from the call above, so the empty string afterwards shows that a failed
    // conversion clears its output.
    EXPECT_FALSE(map.GetCarMaterialConversion("old", CarID::car_020, newId)) << "later entries are not consulted";
    EXPECT_TRUE(newId.empty());
    EXPECT_FALSE(map.GetCarMaterialConversion("other", CarID::car_004, newId));
}

TEST(CarCustomizationSet, EveryKindHasAnEntryAndEmptyMeansNotChosen)
{
    CarCustomizationSet set;
    // All nine entries exist from construction, so IsEmpty has to judge the values and not the
    // number of entries. Setting a value back to the empty string therefore makes the set empty
    // again.
    EXPECT_EQ(set.ids.size(), 9u);
    EXPECT_TRUE(set.IsEmpty());
    set[CustomizationModule::NEON] = "neon_1";
    EXPECT_EQ(set.GetValue(CustomizationModule::NEON), "neon_1");
    EXPECT_FALSE(set.IsEmpty());
    set.SetValue(CustomizationModule::NEON, "");
    EXPECT_TRUE(set.IsEmpty());
}

TEST(Item, TheHashIsComputedOnceFromThePresetId)
{
    CarColor item("paint_a", 0);
    // The first call fixes the hash. A later SetPresetID leaves it alone, so an item renamed after
    // its hash was read keeps the hash of its old id.
    const int first = item.Hash();
    EXPECT_NE(first, -1);
    item.SetPresetID("paint_b");
    EXPECT_EQ(item.Hash(), first);
    EXPECT_NE(CarColor("paint_b", 0).Hash(), first);
}

namespace {
// Builds lists that already hold items before any rows arrive, among them asset_paint and
// cal_asset_only, which no row names. The cars stand in the order 12, 3, 7 so that a sorted car
// list differs from the stored one.
CarInventory RefillFixture()
{
    CarInventory inventory;
    CarInventoryItem car12(CarID::car_012);
    car12.bodyModule.savedItems = {{"asset_paint", 0}};
    car12.caliperModule.savedItems = {{"cal_red", 0}, {"cal_asset_only", 1}};
    CarInventoryItem car3(CarID::car_003);
    CarInventoryItem car7(CarID::car_007);
    inventory.carCustomizationItems = {car12, car3, car7};
    return inventory;
}

// Mixes rows that fit with rows that do not: a repeated id, wheel ids that are unknown or bare
// numbers, cars without an entry and a kind given as a number. The last row names its car by
// number, which is accepted.
const std::vector<InventoryItemData> kRows = {
    {"car_012", "BodyModule", "paint_a", 0},   {"car_012", "BodyModule", "paint_b", 1},
    {"car_012", "BodyModule", "paint_a", 2},   {"car_012", "CaliperModule", "cal_red", 3},
    {"car_012", "CaliperModule", "cal_new", 1}, {"car_012", "WheelModule", "WHEEL_004", 0},
    {"car_012", "WheelModule", "WHEEL_999", 0}, {"car_012", "WheelModule", "4", 0},
    {"car_099", "BodyModule", "paint_x", 0},   {"car_020", "BodyModule", "paint_x", 0},
    {"car_012", "ExtraMeshModule", "kit", 0},  {"car_012", "9", "paint_x", 0},
    {"12", "SkinModule", "skin_by_number", 0},
};
}  // namespace

TEST(CarInventory, TheRowsRefillTheListsAndSkipWhatTheyCannotPlace)
{
    CarInventory inventory = RefillFixture();
    // The second pass feeds the same rows into the lists the first pass filled; the results must
    // be identical, so a refill neither piles up duplicates nor loses items.
    for (int run = 0; run < 2; ++run) {
        inventory.PopulateFromRows(kRows);
        const CarInventoryItem& car = *inventory.GetInventoryItem(CarID::car_012);
        EXPECT_EQ(car.bodyModule.GetItemIDs(false), (std::vector<std::string>{"paint_a", "paint_b"})) << "run " << run;
        EXPECT_EQ(car.bodyModule.savedItems[0].tier, 2) << "the second row of an id replaces the first in place";
        // Unlike the body list, which drops asset_paint, the caliper list keeps its earlier items.
        // The row for cal_red raises its tier from 0 to 3 in place, cal_asset_only stays, and
        // cal_new goes to the end.
        EXPECT_EQ(car.caliperModule.GetItemIDs(false), (std::vector<std::string>{"cal_red", "cal_asset_only", "cal_new"}));
        EXPECT_EQ(car.caliperModule.savedItems[0].tier, 3);
        EXPECT_EQ(car.wheelModule.GetItemIDs(false), std::vector<std::string>{"WHEEL_004"}) << "wheel ids must be names";
        EXPECT_EQ(car.skinModule.GetItemIDs(false), std::vector<std::string>{"skin_by_number"}) << "a car by its number";
        EXPECT_TRUE(inventory.GetInventoryItem(CarID::car_003)->bodyModule.GetItemIDs(false).empty());
    }
    // The rows for cars 99 and 20 are dropped, leaving the three cars of the fixture.
    EXPECT_EQ(inventory.Count(), 3) << "rows never create entries";
    EXPECT_EQ(inventory.GetCarList(), (std::vector<CarID>{CarID::car_003, CarID::car_007, CarID::car_012}));
}

TEST(CarInventory, KeyedLookupsFindTheStoredItemOfAKind)
{
    CarInventory inventory = RefillFixture();
    const Item* found = inventory.GetItemByKey(CarID::car_012, Module::CaliperModule, "cal_asset_only");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->tier, 1);
    // cal_red exists on this car, but only among the calipers; the search stays inside the kind
    // asked for.
    EXPECT_FALSE(inventory.GetItemByKey(CarID::car_012, Module::BodyModule, "cal_red")) << "another kind's id";
    EXPECT_FALSE(inventory.GetItemByKey(CarID::car_012, static_cast<Module>(8), "cal_red"));
    EXPECT_FALSE(inventory.GetItemByKey(CarID::car_012, Module::CaliperModule, "missing"));
}
