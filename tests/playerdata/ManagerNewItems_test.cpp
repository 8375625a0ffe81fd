/*
 * Follows the list of new item ids from its sources to the badges. The manager starts from a
 * shipped list or one stored as JSON in the preferences, answers questions about cars and their
 * items from it, and stores it again when an item has been seen. Those answers also depend on the
 * registered inventory, which ties paints to cars, and on the car records, which say what is
 * owned. Preferences, inventory and the upgrade flag must therefore be in place before the manager
 * starts. Two further tests cover a colour swatch and the authoring tool that marks items as new
 * or old.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "EngineHarness.h"
#include "GameHarness.h"
#include "frame/TimeDataInfo.h"
#include "platform/line_renderer.h"
#include "playerdata/CarConfig.h"
#include "playerdata/ColorThumbnail2D.h"
#include "customization/model/PresetDatabase.h"
#include "playerdata/NewItems_SO.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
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
    // The entry gets its colours before push_back, which stores a copy; colours added to the local
    // afterwards would not reach the inventory.
    Customization::CarInventoryItem first(CarID::car_001);
    first.bodyModule.AddItem(Customization::CarColor("paint_red", 0));
    first.bodyModule.AddItem(Customization::CarColor("paint_blue", 1));
    inventory.carCustomizationItems.push_back(first);
    inventory.carCustomizationItems.emplace_back(CarID::car_002);
    return inventory;
}

// Registers the inventory function for the length of a test and takes it out again in the
// destructor, so that an assertion that returns early cannot leave it registered for the next
// test.
struct InventoryScope {
    InventoryScope() { Customization::CarInventory::RegisterResource(Inventory); }
    ~InventoryScope() { Customization::CarInventory::RegisterResource(nullptr); }
};
}  // namespace

TEST(ManagerNewItems, ACarHasNewContentWhenAnyOfItsItemsIsNewAndTheStoredListWins)
{
    // A case gives the two possible sources of the list and the expected answer for each of the
    // two cars.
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
        {"a list of other things than ids keeps the shipped one", R"({"list":[3]})", {"paint_red"}, true, false},
        {"the list is a member, not the text", R"(["paint_blue"])", {}, false, false},
    };
    const InventoryScope inventory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own engine, preferences and manager, so a list stored by one case
        // is not carried over in the objects of the next.
        EngineHarness engine;
        Prefs prefs(Files::Combine(engine.dataDir(), "prefs.json"), engine->log());
        if (!c.stored.empty()) prefs.SetString(ManagerNewItems::key, c.stored);
        // Declared after the engine and the preferences it points to, so it is destroyed before
        // them.
        const GameHostScope host(GameHostParts{.engine = &engine.engine(), .prefs = &prefs});
        GameObject& object = engine->CreateGameObject("ManagerNewItems");
        // The object is switched off while the component is added, which holds back the manager's
        // start until its shipped list is filled in. Switching it on and running a frame then lets
        // it choose between the shipped and the stored list.
        object.SetActive(false);
        auto& items = object.AddComponent<ManagerNewItems>();
        items.newItemsConfig.newItems = c.shipped;
        object.SetActive(true);
        engine.frames(1);
        // Fatal on purpose: the checks below mean little if another manager, or none, is the
        // current instance.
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
    // car_001 stands in the list twice to show that one sighting removes one entry, the first:
    // what remains is paint_red and then the second car_001. The space after the colon matters
    // too, because the text expected at the end has none and so can only come from a fresh write.
    prefs.SetString(ManagerNewItems::key, R"({"list": ["car_001", "paint_red", "car_001"]})");
    const GameHostScope host(GameHostParts{.engine = &engine.engine(), .prefs = &prefs});
    ManagerNewItems& items = engine->CreateGameObject("ManagerNewItems").AddComponent<ManagerNewItems>();
    engine.frames(1);
    int discovered = 0;
    // The handler refers to a local counter while the event is static, so it is removed under the
    // same key before the test ends.
    ManagerNewItems::NewItemDiscovered.Add(EventKey::Explicit(&discovered), [&discovered] { ++discovered; });
    items.SetItemAsVisualized("car_001");
    items.SetItemAsVisualized("paint_green");
    ManagerNewItems::NewItemDiscovered.Remove(EventKey::Explicit(&discovered));
    // Two calls were made but only car_001 was in the list; paint_green must not raise the event.
    EXPECT_EQ(discovered, 1);
    EXPECT_EQ(items.newItemsConfig.newItems, (std::vector<std::string>{"paint_red", "car_001"}));
    EXPECT_TRUE(items.CheckCarIsNew(CarID::car_001)) << "the hashes follow the list";
    EXPECT_FALSE(items.CheckItemIsNew("Paint_Red")) << "exact texts";
    EXPECT_EQ(prefs.GetString(ManagerNewItems::key), R"({"list":["paint_red","car_001"]})");
}

// The version's list is stored on a fresh install, on the first run after an update (whatever was stored) and
// over a stored list that cannot be read; otherwise the stored list stands.
TEST(ManagerNewItems, TheVersionListIsStoredOnAFreshInstallAfterAnUpdateAndOverADamagedList)
{
    struct Case {
        const char* name;
        // A null pointer means the key is not written at all, which is how a fresh install looks.
        const char* stored;   // nullptr: none
        bool upgrading;
        const char* expected;
    };
    // This text must match what the manager writes to the letter: no spaces, and the ids in the
    // order of the configuration.
    const char* shipped = R"({"list":["car_002","paint_blue"]})";
    const Case cases[] = {
        {"fresh install", nullptr, false, shipped},
        {"after an update", R"({"list":["car_001"]})", true, shipped},
        {"damaged", R"({"list":["car_001")", false, shipped},
        {"a run like any other", R"({"list":["car_001"]})", false, R"({"list":["car_001"]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineHarness engine;
        Prefs prefs(Files::Combine(engine.dataDir(), "prefs.json"), engine->log());
        if (c.stored) prefs.SetString(ManagerNewItems::key, c.stored);
        // The upgrade flag is static and is read by the manager as it starts, so it is set before
        // the object is switched on.
        TimeDataInfo::SetUpgradingSession(c.upgrading, "0.0.9");
        const GameHostScope host(GameHostParts{.engine = &engine.engine(), .prefs = &prefs});
        GameObject& object = engine->CreateGameObject("ManagerNewItems");
        object.SetActive(false);
        object.AddComponent<ManagerNewItems>().newItemsConfig.newItems = {"car_002", "paint_blue"};
        object.SetActive(true);
        engine.frames(1);
        // Clears the static upgrade state so that neither the next case nor a later test runs as
        // an update.
        TimeDataInfo::ResetForNewRun();
        // In the damaged case the stored text breaks off after the id, without its closing
        // brackets, and the version's list takes its place.
        EXPECT_EQ(prefs.GetString(ManagerNewItems::key), c.expected);
    }
}

namespace {
// car_001, owned, wears paint_red; car_002, not owned, paint_green; both in the garage.
struct GarageNews : ::testing::Test {
    // Inside the fixture this function hides the one of the same name above, so the constructor
    // registers this inventory with one paint for each car.
    static Customization::CarInventory Inventory()
    {
        Customization::CarInventory inventory;
        for (const auto& [car, paint] : {std::pair{CarID::car_001, "paint_red"}, std::pair{CarID::car_002, "paint_green"}}) {
            Customization::CarInventoryItem entry(car);
            entry.bodyModule.AddItem(Customization::CarColor(paint, 0));
            inventory.carCustomizationItems.push_back(entry);
        }
        return inventory;
    }
    GarageNews()
    {
        Customization::CarInventory::RegisterResource(Inventory);
        ManagerCarInfo& cars = engine->CreateGameObject("ManagerCarInfo").AddComponent<ManagerCarInfo>();
        for (CarID id : {CarID::car_001, CarID::car_002}) {
            auto& car = cars.carInfoList.emplace_back(std::make_unique<CarInfo>(id, "Car"));
            // The car information only points to its record; the record itself lives in the
            // fixture, where the tests can change it.
            car->carPersistentData = &records.emplace_back();
            car->carPrice->isActive = true;
            // The size is taken after the record was added, so the cars get the garage places 1
            // and 2.
            car->carPrice->garageOrder = static_cast<int>(records.size());
        }
        // Only the first record, that of car_001, is owned; the second keeps its default. The
        // expected answers of the garage card rest on this difference.
        records.front().SetOwned(true);
    }
    ~GarageNews() override { Customization::CarInventory::RegisterResource(nullptr); }

    GameHarness engine;
    // A deque keeps its elements in place when it grows at the end. In a vector the second
    // emplace_back could move the first record and leave car_001 with a dangling pointer.
    std::deque<CarInfo_DAO> records;
};
}  // namespace

TEST_F(GarageNews, TheGarageCardLightsForNewItemsOfOwnedCarsAndForNewCarsNotOwned)
{
    struct Case {
        std::vector<std::string> list;
        bool lit;
    };
    const Case cases[] = {
        {{"paint_green"}, false},   // an item of a car not owned
        {{"car_002"}, true},        // a new car not owned
        {{"car_001"}, false},       // an owned car's own newness
        {{"paint_red"}, true},      // an item of an owned car
        {{}, false},
    };
    // One manager serves all the cases, so each answer must come from the list just assigned and
    // not from the one before.
    ManagerNewItems& items = engine->CreateGameObject("ManagerNewItems").AddComponent<ManagerNewItems>();
    for (const Case& c : cases) {
        items.newItemsConfig = NewItemsPlus_SO(c.list);
        EXPECT_EQ(items.IsThereNewContent(), c.lit) << (c.list.empty() ? "" : c.list.front());
    }
    // paint_red sits in the body colours of car_001, so it counts as new content and as a new
    // colour of that car, but not as a new skin.
    items.newItemsConfig = NewItemsPlus_SO({"paint_red"});
    EXPECT_TRUE(items.CheckNewContentForCar(CarID::car_001));
    EXPECT_TRUE(items.CheckNewColorForCar(CarID::car_001));
    EXPECT_FALSE(items.CheckNewSkinForCar(CarID::car_001));
}

// The swatch switches between its two layer sets, colours only the shown set, and its reset ends on the
// metallic/solid set in white with the selector hidden.
TEST(ColorThumbnail2D, TheShownSetTakesTheColoursAndTheResetEndsOnTheMetallicSet)
{
    EngineHarness engine;
    GameObject& root = engine->CreateGameObject("Swatch");
    ColorThumbnail2D& swatch = root.AddComponent<ColorThumbnail2D>();
    // Makes a named child of the swatch with a sprite renderer and returns a reference to that
    // renderer, ready to be put into a layer set.
    const auto layer = [&](const char* name) { return Ref<SpriteRenderer>(engine->CreateGameObject(name, root.transform()).AddComponent<SpriteRenderer>()); };
    // The sets differ in size, three layers against two, so index 2 is valid in one and out of
    // range in the other.
    swatch.layersMetallicSolid = {layer("m0"), layer("m1"), layer("m2")};
    swatch.layersMatte = {layer("t0"), layer("t1")};
    swatch.selector = Ref<GameObject>(engine->CreateGameObject("Selector", root.transform()));
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);

    swatch.SetIsMatteSprites(true);
    EXPECT_FALSE(swatch.layersMetallicSolid[0]->gameObject().activeSelf());
    EXPECT_TRUE(swatch.layersMatte[0]->gameObject().activeSelf());
    swatch.SetLayerColor(1, red);
    swatch.SetLayerColor(2, red);   // the matte set has two layers
    // Indexes outside the shown set are ignored and must not spill into the hidden one: the third
    // metallic layer is still white below.
    swatch.SetLayerColor(-1, red);
    EXPECT_EQ(swatch.layersMatte[1]->color(), red);
    EXPECT_EQ(swatch.layersMetallicSolid[2]->color(), Color::white());
    swatch.SetPressed(true);
    EXPECT_TRUE(swatch.selector->activeSelf());

    // At this point the swatch is matte, coloured red and pressed, so each part of the reset has
    // something to undo.
    swatch.ResetThumbnail();
    EXPECT_FALSE(swatch.isMatte);
    EXPECT_TRUE(swatch.layersMetallicSolid[0]->gameObject().activeSelf());
    EXPECT_FALSE(swatch.layersMatte[0]->gameObject().activeSelf());
    // The reset whitens the matte layer as well, although that set ends up hidden; otherwise the
    // old red would be back at the next switch to matte.
    EXPECT_EQ(swatch.layersMatte[1]->color(), Color::white());
    EXPECT_FALSE(swatch.selector->activeSelf());
}

// The authoring tool lists each preset and id once: a second pass marks nothing again, a pass after ClearAll
// starts over, and without a database it says so and lists nothing.
TEST(NewItems_SO, EachPresetAndIdIsListedOnceWithTheMarkOfItsFirstPass)
{
    Customization::PresetDatabase database;
    // The database gets its full size before the tool sees it, because the tool keeps pointers to
    // these elements, as the check of the second colour shows. Resizing later could leave those
    // pointers dangling.
    database.colorsFile.bodyColorsSO.resize(2);
    database.colorsFile.skinsSO.resize(1);
    EngineHarness engine;
    NewItems_SO tool;
    // Without a database the pass stops before the cars too, although car ids do not come from the
    // presets.
    tool.GetOld(engine->log());
    EXPECT_TRUE(engine->log().Contains("Preset Database is null"));
    EXPECT_TRUE(tool.itemDatabase.cars.empty());

    tool.presetDatabase = &database;
    tool.GetNew(engine->log());
    // The second pass meets items already listed as new. It must neither add them again, so two
    // colours stay two, nor turn their mark to old.
    tool.GetOld(engine->log());
    ASSERT_EQ(tool.itemDatabase.bodyColors.size(), 2u);
    EXPECT_EQ(tool.itemDatabase.bodyColors[1].item, &database.colorsFile.bodyColorsSO[1]);
    EXPECT_TRUE(tool.itemDatabase.bodyColors[1].newItem);
    EXPECT_EQ(tool.itemDatabase.skins.size(), 1u);
    EXPECT_TRUE(tool.itemDatabase.wheelColors.empty());
    // The numbered cars 000 to 031 are 32 entries, and the three special values bring the total to
    // 35.
    ASSERT_EQ(tool.itemDatabase.cars.size(), 35u) << "car_ENV, none, car_000 ... car_031, car_extra";
    EXPECT_EQ(tool.itemDatabase.cars.front().item, CarID::car_ENV) << "ascending values";
    EXPECT_EQ(tool.itemDatabase.cars.back().item, CarID::car_extra);
    EXPECT_FALSE(tool.itemDatabase.wheels.empty());

    tool.ClearAll();
    // With the lists emptied this is a first pass again, so the same car now gets the old mark.
    tool.GetOld(engine->log());
    EXPECT_FALSE(tool.itemDatabase.cars.front().newItem);
}
