#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineHarness.h"
#include "customization/model/CarInventory.h"
#include "frame/GameHost.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "playerdata/ManagerNewItems.h"

namespace {
// car_001 wears two body colours; car_002 has an entry of its own with none.
Customization::CarInventory Inventory()
{
    Customization::CarInventory inventory;
    Customization::CarInventoryItem first(CarID::car_001);
    first.bodyModule.AddItem(Customization::CarColor("paint_red", 0));
    first.bodyModule.AddItem(Customization::CarColor("paint_blue", 1));
    inventory.carCustomizationItems.push_back(first);
    inventory.carCustomizationItems.emplace_back(CarID::car_002);
    return inventory;
}

struct InventoryScope {
    InventoryScope() { Customization::CarInventory::RegisterResource(Inventory); }
    ~InventoryScope() { Customization::CarInventory::RegisterResource(nullptr); }
};
}  // namespace

TEST(ManagerNewItems, ACarHasNewContentWhenAnyOfItsItemsIsNewAndTheStoredListWins)
{
    struct Case {
        const char* name;
        std::string stored;                  // the preference, empty: none
        std::vector<std::string> shipped;    // this version's list
        bool car001, car002;
    };
    const Case cases[] = {
        {"no new ids", "", {}, false, false},
        {"a new colour of the first car", "", {"paint_blue"}, true, false},
        {"a new car is not new content of it", "", {"car_002"}, false, false},
        {"the stored list replaces the shipped one", R"({"list":["paint_red"]})", {}, true, false},
        {"a stored list of nothing: every badge seen", R"({"list":[]})", {"paint_red"}, false, false},
        {"an unreadable stored list keeps the shipped one", "{list", {"paint_red"}, true, false},
    };
    const InventoryScope inventory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineHarness engine;
        Prefs prefs(Files::Combine(engine.dataDir(), "prefs.json"), engine->log());
        if (!c.stored.empty()) prefs.SetString(ManagerNewItems::key, c.stored);
        const GameHostScope host(GameHostParts{.engine = &engine.engine(), .prefs = &prefs});
        GameObject& object = engine->CreateGameObject("ManagerNewItems");
        object.SetActive(false);
        auto& items = object.AddComponent<ManagerNewItems>();
        items.newItems = c.shipped;
        object.SetActive(true);
        ASSERT_EQ(ManagerNewItems::instance(), &items);
        EXPECT_TRUE(items.isReady);
        EXPECT_EQ(items.CheckNewContentForCar(CarID::car_001), c.car001);
        EXPECT_EQ(items.CheckNewContentForCar(CarID::car_002), c.car002);
    }
}

// A seen id leaves the list, which is stored, and the badges hear of it; an id not in the list changes nothing.
TEST(ManagerNewItems, ASeenItemLeavesTheStoredListOnce)
{
    EngineHarness engine;
    Prefs prefs(Files::Combine(engine.dataDir(), "prefs.json"), engine->log());
    prefs.SetString(ManagerNewItems::key, R"({"list": ["car_001", "paint_red", "car_001"]})");
    const GameHostScope host(GameHostParts{.engine = &engine.engine(), .prefs = &prefs});
    ManagerNewItems& items = engine->CreateGameObject("ManagerNewItems").AddComponent<ManagerNewItems>();
    int discovered = 0;
    ManagerNewItems::NewItemDiscovered.Add(EventKey::Explicit(&discovered), [&discovered] { ++discovered; });
    items.SetItemAsVisualized("car_001");
    items.SetItemAsVisualized("paint_green");
    ManagerNewItems::NewItemDiscovered.Remove(EventKey::Explicit(&discovered));
    EXPECT_EQ(discovered, 1);
    EXPECT_EQ(items.newItems, (std::vector<std::string>{"paint_red", "car_001"}));
    EXPECT_EQ(prefs.GetString(ManagerNewItems::key), R"({"list":["paint_red","car_001"]})");
}
