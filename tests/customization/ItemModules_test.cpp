// A car's item lists: the workshop's tier order, the stored list the remote rows change, the tools' working copy,
// wheel items, and the bought skins of the car open in the workshop.
#include <gtest/gtest.h>

#include "customization/model/CarInventory.h"
#include "customization/model/PresetDatabase.h"

using namespace Customization;

namespace {
// Fills the item lists of car modules by hand and checks what sorting, adding, moving and
// resolving do to them. The simpler cases need a lone module and compare ids in stored order, read
// through Ids. The working-copy case adds a local PresetDatabase that ids are resolved against.
// The bought-skin case goes through static state instead: a registered CarInventory builder and
// the SkinModule::openWorkshopCar hook, both of which are cleared again so that later tests start
// without them.
std::vector<std::string> Ids(const BodyModule& module)
{
    return module.GetItemIDs(false);
}

BodyModule Abcd()
{
    BodyModule module;
    module.savedItems = {{"a", 0}, {"b", 2}, {"c", 1}, {"d", 2}};
    return module;
}

// Holds the static hook for one scope. The lambda keeps its own copy of the car, so the
// constructor argument may go away, and the destructor empties the hook even when an assertion
// leaves the test early.
struct OpenWorkshopCar {
    explicit OpenWorkshopCar(SkinModule::OpenCar car)
    {
        SkinModule::openWorkshopCar = [car] { return std::optional<SkinModule::OpenCar>(car); };
    }
    ~OpenWorkshopCar() { SkinModule::openWorkshopCar = nullptr; }
};
}  // namespace

TEST(ItemModule, OrdersByTierHighestFirstAndTheLastStoredFirstWithinATier)
{
    // Tiers are a 0, b 2, c 1, d 2: d and b share the highest tier and d is stored later, so it
    // leads.
    EXPECT_EQ(Abcd().GetItemIDs(true), (std::vector<std::string>{"d", "b", "c", "a"}));
    EXPECT_EQ(Abcd().GetItemIDs(false), (std::vector<std::string>{"a", "b", "c", "d"}));
    BodyModule late;
    late.savedItems = {{"x", 1}, {"y", 0}};
    ASSERT_TRUE(late.GetDefaultItem());
    EXPECT_EQ(late.GetDefaultItem()->PresetID(), "y");
    // The tiers are now 1 and 3, so nothing is left that counts as free.
    late.savedItems[1].tier = 3;
    EXPECT_FALSE(late.GetDefaultItem()) << "no tier-0 item, no default";
}

TEST(ItemModule, AddingReplacesTheFirstItemOfTheSameIdOrAppends)
{
    BodyModule module;
    module.savedItems = {{"a", 1}, {"b", 1}, {"a", 2}};
    // Two items carry the id "a"; the first goes from tier 1 to 5 and the later one keeps tier 2.
    module.AddItem(CarColor("a", 5));
    EXPECT_EQ(module.savedItems[0].tier, 5);
    EXPECT_EQ(module.savedItems[2].tier, 2);
    module.AddItem(CarColor("n", 0));
    EXPECT_EQ(Ids(module), (std::vector<std::string>{"a", "b", "a", "n"}));
}

TEST(ItemModule, SwappingMovesAnItemAndBadIndicesChangeNothing)
{
    struct Case { int first, second; std::vector<std::string> expected; };
    // Despite the name this is a move, not an exchange: {0, 2} takes a out and puts it back at
    // index 2, giving b, c, a, d. Index 4 equals the list's size and is already out of range.
    const Case cases[] = {
        {0, 2, {"b", "c", "a", "d"}}, {3, 0, {"d", "a", "b", "c"}}, {1, 1, {"a", "b", "c", "d"}},
        {-1, 2, {"a", "b", "c", "d"}}, {0, 4, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        BodyModule module = Abcd();
        module.SwapItems(nullptr, c.first, c.second);
        EXPECT_EQ(Ids(module), c.expected) << c.first << " -> " << c.second;
    }
}

TEST(ItemModule, TheWorkingCopyResolvesAgainstTheDatabaseAndAddsUnusedPresets)
{
    PresetDatabase db;
    db.colorsFile.bodyColorsSO = {{{.ID = "paint_red", .name = "Red"}, "asset_red"},
                                  {{.ID = "paint_blue", .name = "Blue"}, "asset_blue"},
                                  {{.ID = "paint_none", .name = ""}, "asset_none"}};
    BodyModule module;
    module.savedItems = {{"paint_red", 0}, {"paint_gone", 1}};
    const std::vector<CarColor> items = module.GetItems(&db);
    EXPECT_EQ(items[0].PresetName(), "Red");
    EXPECT_EQ(items[1].PresetName(), "") << "an id the database lacks stays unresolved";
    EXPECT_EQ(items[1].PresetID(), "paint_gone");
    // The list covers the whole database, including the stored Red; a preset without a name is
    // shown by its index, here 2.
    EXPECT_EQ(module.AvailablePresets(&db), (std::vector<std::string>{"Red", "Blue", "Unnamed_2"}));
    // paint_red is already stored, so the first unused preset, paint_blue, is appended with tier
    // 0.
    module.AddDefaultItem(&db);
    EXPECT_EQ(Ids(module), (std::vector<std::string>{"paint_red", "paint_gone", "paint_blue"})) << "stored as well";
    EXPECT_EQ(module.savedItems[2].tier, 0);
}

TEST(Wheel, ItsIdIsTheMemberNameAndAnUnknownNameFallsBackToTheFirstModel)
{
    Wheel wheel(WheelID::WHEEL_005, 1);
    EXPECT_EQ(wheel.PresetID(), "WHEEL_005");
    EXPECT_EQ(wheel.PresetName(), "WHEEL_005");
    const PresetDatabase db;
    wheel.UpdateItemReference("WHEEL_017", &db);
    EXPECT_EQ(wheel.wheel, WheelID::WHEEL_017);
    wheel.UpdateItemReference("rim_of_nowhere", &db);
    EXPECT_EQ(wheel.wheel, WheelID::WHEEL_000);
}

// Bought skins join the list of the open car only; other cars' lists and their owner lookups stay as stored.
TEST(SkinModule, TheOpenCarListsItsBoughtSkinsFirstAndNoOtherCarDoes)
{
    CarInventory::RegisterResource([] {
        CarInventory inventory;
        // Both cars store the same list, so a difference between them can come only from the open
        // car.
        for (CarID car : {CarID::car_004, CarID::car_009}) {
            CarInventoryItem entry(car);
            entry.skinModule.savedItems = {{"CUSTOM_SKIN", 0}, {"own", 1}};
            inventory.carCustomizationItems.push_back(entry);
        }
        return inventory;
    });
    // CUSTOM_SKIN and own are stored already and are not added twice. s1 and then s2 go to the
    // front, which leaves s2 first.
    OpenWorkshopCar open({CarID::car_009, {"s1", "CUSTOM_SKIN", "s2", "own"}});
    const CarInventory& inventory = CarInventory::carInventory();
    EXPECT_EQ(inventory.GetInventoryItem(CarID::car_009)->skinModule.GetItemIDs(false),
              (std::vector<std::string>{"s2", "s1", "CUSTOM_SKIN", "own"}));
    EXPECT_EQ(inventory.GetInventoryItem(CarID::car_004)->skinModule.GetItemIDs(false),
              (std::vector<std::string>{"CUSTOM_SKIN", "own"}));
    // s2 is in no stored list and is found through the open car. Both cars store own, and the one
    // listed first in the inventory is returned.
    EXPECT_EQ(inventory.GetCarIDFromSkinID("s2"), CarID::car_009);
    EXPECT_EQ(inventory.GetCarIDFromSkinID("own"), CarID::car_004);
    EXPECT_EQ(inventory.GetCarIDFromSkinID("nobody"), CarID::none);
    CarInventory::RegisterResource(nullptr);
}
