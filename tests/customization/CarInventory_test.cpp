// The car inventory's lookups that the saved car records use, and the chosen-set value type.
#include <gtest/gtest.h>

#include "customization/model/CarCustomizationSet.h"
#include "customization/model/CarInventory.h"

using namespace Customization;

namespace {
CarInventory Inventory()
{
    CarInventory inventory;
    CarInventoryItem fallbackA(CarID::car_000);
    fallbackA.bodyModule.savedItems = {{"first_fallback", 0}};
    CarInventoryItem car4(CarID::car_004);
    car4.bodyModule.savedItems = {{"p1", 1}, {"p2", 0}, {"p3", 2}, {"p2", 3}};
    CarInventoryItem fallbackB(CarID::car_000);
    fallbackB.bodyModule.savedItems = {{"last_fallback", 0}};
    inventory.carCustomizationItems = {fallbackA, car4, fallbackB};
    CarMaterialPresetConversionMap map;
    map.carMaterialPresetMapList = {
        {"old", {{{"x", ""}}, {{"p3", ""}}, {{"p1", ""}}}},
        {"old", {{{"p2", ""}}}},
    };
    inventory.carMaterialPresetConversionMap = map;
    return inventory;
}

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
    const CarInventoryItem* fallback = inventory.GetInventoryItem(CarID::car_020);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->bodyModule.GetItemIDs(false), std::vector<std::string>{"last_fallback"});
    CarInventory empty;
    EXPECT_FALSE(empty.GetInventoryItem(CarID::car_004));
}

TEST(CarInventory, TheBodyModuleListsOrdersAndDefaultsItsItems)
{
    InventoryScope scope;
    const BodyModule& body = CarInventory::carInventory().GetInventoryItem(CarID::car_004)->bodyModule;
    EXPECT_EQ(body.GetItemIDs(false), (std::vector<std::string>{"p1", "p2", "p3", "p2"}));
    EXPECT_EQ(body.GetItemIDs(true), (std::vector<std::string>{"p2", "p3", "p1", "p2"})) << "by tier, highest first";
    ASSERT_TRUE(body.GetDefaultItem());
    EXPECT_EQ(body.GetDefaultItem()->PresetID(), "p2") << "the first item of tier 0";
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
    EXPECT_TRUE(map.GetCarMaterialConversion("old", CarID::car_004, newId));
    EXPECT_EQ(newId, "p1") << "the car's order decides, not the map's";
    EXPECT_FALSE(map.GetCarMaterialConversion("old", CarID::car_020, newId)) << "later entries are not consulted";
    EXPECT_TRUE(newId.empty());
    EXPECT_FALSE(map.GetCarMaterialConversion("other", CarID::car_004, newId));
}

TEST(CarCustomizationSet, EveryKindHasAnEntryAndEmptyMeansNotChosen)
{
    CarCustomizationSet set;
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
    const int first = item.Hash();
    EXPECT_NE(first, -1);
    item.SetPresetID("paint_b");
    EXPECT_EQ(item.Hash(), first);
    EXPECT_NE(CarColor("paint_b", 0).Hash(), first);
}
