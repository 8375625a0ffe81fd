// What a car wears: its saved set with the defaults filled in, and the saved body colour on its body renderer.
#include <gtest/gtest.h>

#include <memory>

#include "customization/model/CarInventory.h"
#include "customization/model/PresetDatabase.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "customization/apply/Customizator.h"
#include "customization/apply/ManagerCustomization.h"
#include "platform/mesh_renderer.h"
#include "platform/rendering.h"
#include "platform/support/temp_folder.h"
#include "playerdata/profile/ProfileRun.h"
#include "vehicle/car/CarStatus.h"

using namespace Customization;

namespace {
// Runs ManagerCustomization on a small profile and a one-car catalogue, and checks what a car is
// said to wear and what its renderer shows. CustomizationRun registers this catalogue, spawns the
// manager and starts the game; its Car method then builds car objects whose Body material the
// tests read back. Looks come either from the profile's car record or from JSON text, and gaps are
// filled from the catalogue's tier-0 items. MegaskinScope adds paint presets, a skin pack name and
// a log listener for the megaskin case. The catalogue, presets and library are registered
// statically, so each scope unregisters its own.
CarInventory Inventory()
{
    CarInventory inventory;
    CarInventoryItem car2(CarID::car_002);
    // paint_gold is listed twice, with tiers 3 and 0, and paint_factory stands between. The first
    // tier-0 item is therefore paint_factory, while the first listed tier of paint_gold is 3; the
    // default and price tests rely on this order.
    car2.bodyModule.savedItems = {{"paint_gold", 3}, {"paint_factory", 0}, {"paint_gold", 0}};
    car2.wheelModule.savedItems = {{WheelID::WHEEL_007, 1}, {WheelID::WHEEL_003, 0}};
    car2.wheelColorModule.savedItems = {{"rim_silver", 0}};
    car2.skinModule.savedItems = {{"CUSTOM_SKIN", 0}, {"skin_gold", 2}};
    car2.caliperModule.savedItems = {{"cal_red", 0}};
    car2.extraMeshModule.savedItems = {{"kit_none", 0}};
    car2.glassWindowTintModule.savedItems = {{"tint_clear", 0}};
    car2.tireSmokeModule.savedItems = {{"smoke_white", 0}};
    car2.neonModule.savedItems = {{"neon_blue", 1}};   // no free neon
    inventory.carCustomizationItems = {car2};
    return inventory;
}

// A started game with a manager and two garage rows. The catalogue is registered before the
// manager is spawned and the game starts, so code that reads it on the way up already finds
// car_002.
struct CustomizationRun {
    CustomizationRun() : run(data.path(), {FirstCarRow(), {.car_id = "car_002", .is_active = true, .garage_order = 2}})
    {
        CarInventory::RegisterResource(Inventory);
        manager = &run.save.harness.Spawn<ManagerCustomization>();
        run.StartAndConsent();
    }
    ~CustomizationRun() { CarInventory::RegisterResource(nullptr); }

    // A car object of `id` whose body renderer wears `templatePaint`, as a template sets it up.
    CarStatus& Car(CarID id, const Color& templatePaint)
    {
        Engine& engine = run.save.harness.engine();
        GameObject& root = engine.CreateGameObject("Car");
        root.SetActive(false);   // the id is set before the car object wakes, as on a template
        GameObject& body = engine.CreateGameObject("Body", root.transform());
        auto paint = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
        paint->SetColor(templatePaint);
        // Each car gets a material of its own, so painting one car cannot change what another
        // car's body reports.
        body.AddComponent<MeshRenderer>().SetSharedMaterial(paint);
        CarStatus& car = root.AddComponent<CarStatus>();
        car.carID = id;
        root.SetActive(true);
        return car;
    }
    // Finds the renderer through the child name "Body", which must stay the same as in Car.
    static Color BodyColor(const CarStatus& car)
    {
        return car.gameObject().transform().Find("Body")->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->color();
    }

    // Must stay above run: members are built in declaration order, and run takes this folder's
    // path in its initialiser. Destruction goes the other way, so the folder outlives the run that
    // uses it.
    TempFolder data;
    ProfileRun run;
    ManagerCustomization* manager = nullptr;
};
}  // namespace

TEST(ManagerCustomization, TheSavedSetKeepsChosenIdsAndFillsTheRestWithTheCarsDefaults)
{
    CustomizationRun customization;
    CarInfo_DAO& record = customization.run.carRecord(CarID::car_002);
    // The car's default wheel is WHEEL_003 and its list does not contain WHEEL_004 at all. A saved
    // id is returned as it is, unlike an id read from JSON, which has to be in the car's list.
    record.SetWheelID("WHEEL_004");
    CarStatus& car = customization.Car(CarID::car_002, Color::white());
    const CarCustomizationSet set = customization.manager->GetSavedData(car);
    EXPECT_EQ(set[CustomizationModule::BODY_COLOR], "paint_factory") << "the first tier-0 item, not the first item";
    EXPECT_EQ(set[CustomizationModule::WHEEL], "WHEEL_004");
    EXPECT_EQ(set[CustomizationModule::SKIN], ManagerCustomization::CUSTOM_SKIN_ID);
    // Reading the saved set has a side effect: the manager keeps the wheel id from it.
    EXPECT_EQ(customization.manager->currentWheelID, "WHEEL_004");

    // car_020 is not in the catalogue either, so there is no item list to take a default from; the
    // skin still reads as the custom one.
    CarStatus& unknown = customization.Car(CarID::car_020, Color::white());
    EXPECT_EQ(customization.manager->GetSavedData(unknown)[CustomizationModule::SKIN], ManagerCustomization::CUSTOM_SKIN_ID)
        << "a car without a record reads all-default";
}

// The garage's display cars and the driven car alike; a car the catalogue lacks keeps its template's paint.
TEST(ManagerCustomization, ACarWearsItsSavedBodyColourAndACarWithoutARecordKeepsItsTemplatesLook)
{
    CustomizationRun customization;
    const Color saved(0.1f, 0.6f, 0.3f, 1.0f);
    const Color templatePaint(0.9f, 0.2f, 0.2f, 1.0f);
    customization.run.carRecord(CarID::car_002).SetCarBodyColor(saved);
    CarStatus& car = customization.Car(CarID::car_002, templatePaint);
    // No apply call comes before this check: activating the object in Car is enough to put the
    // saved colour on it.
    EXPECT_EQ(CustomizationRun::BodyColor(car), saved);

    // A second colour shows that the explicit load reads the record again and does not reuse what
    // the car got when it woke.
    customization.run.carRecord(CarID::car_002).SetCarBodyColor(Color(0.2f, 0.2f, 0.8f, 1.0f));
    customization.manager->LoadAndApplyCarCustomization(car, false);
    EXPECT_EQ(CustomizationRun::BodyColor(car), Color(0.2f, 0.2f, 0.8f, 1.0f));

    CarStatus& unknown = customization.Car(CarID::car_020, templatePaint);
    customization.manager->LoadAndApplyCarCustomization(unknown, true);
    EXPECT_EQ(CustomizationRun::BodyColor(unknown), templatePaint);
}

TEST(Customizator, TheHighQualityTwinNamesEveryLowQualityMark)
{
    struct Case { const char* name; const char* twin; };
    // Each "MTL_" becomes "MT_", also when two stand side by side or one ends the name. A name
    // without the mark, or an empty one, comes back unchanged.
    const Case cases[] = {{"MTL_Body", "MT_Body"}, {"Car_MTL_Glass_MTL_", "Car_MT_Glass_MT_"},
                          {"MTL_MTL_", "MT_MT_"}, {"MT_Body", "MT_Body"}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(Customizator::HdTwinName(c.name), c.twin) << c.name;
}

namespace {
// An unset kind is still written, as an empty string. The text is compared whole, so the order and
// spelling of the keys are part of the check.
const std::string kEmptySetJson =
    R"({"fullBodyPaintID":"","wheelID":"","wheelPaintID":"","skinID":"","extraMeshID":"","caliperId":"",)"
    R"("glassWindowTintID":"","tireSmokeID":"","neonID":""})";

// car_002's default look in the fixture's inventory.
CarCustomizationSet DefaultLook()
{
    CarCustomizationSet set;
    set[CustomizationModule::BODY_COLOR] = "paint_factory";
    set[CustomizationModule::WHEEL] = "WHEEL_003";
    set[CustomizationModule::WHEEL_COLOR] = "rim_silver";
    set[CustomizationModule::SKIN] = ManagerCustomization::CUSTOM_SKIN_ID;
    set[CustomizationModule::EXTRA_MESH] = "kit_none";
    set[CustomizationModule::CALIPER] = "cal_red";
    set[CustomizationModule::GLASS_WINDOW_TINT] = "tint_clear";
    set[CustomizationModule::TIRE_SMOKE] = "smoke_white";
    // NEON stays unset because the fixture's one neon item has tier 1, so the car has no free neon
    // to fall back on.
    return set;
}

// Paint presets, a megaskin of car_002 in the pack "car_002_megaskins", and the lines the game logs.
struct MegaskinScope {
    explicit MegaskinScope(Engine& engine) : log(engine.log())
    {
        // The two presets differ in colorA, greenish for the paint and golden for the skin, so the
        // body colour alone tells which of them was applied.
        PresetDatabase::RegisterResource([] {
            PresetDatabase db;
            db.colorsFile.bodyColorsSO = {{{.ID = "paint_factory", .colorA = Color(0.1f, 0.7f, 0.2f, 1.0f)}, "factory"}};
            SkinPreset gold;
            gold.ID = "skin_gold";
            gold.bodyColor.colorA = Color(0.9f, 0.7f, 0.1f, 1.0f);
            db.colorsFile.skinsSO = {{gold, "gold"}};
            return db;
        });
        PrefabLibraryManager::RegisterResource([] {
            PrefabLibraryManager library;
            library.carLibrary.objects = {{.carID = CarID::car_002, .megaskinBundleName = "car_002_megaskins"}};
            return library;
        });
        // The callback writes into this object, so the destructor has to remove it by the returned
        // handle before lines goes away.
        listener = log.AddThreadedCallback([this](const std::string& message, const std::string&, LogType) { lines.push_back(message); });
    }
    ~MegaskinScope()
    {
        log.RemoveCallback(listener);
        PresetDatabase::RegisterResource(nullptr);
        PrefabLibraryManager::RegisterResource(nullptr);
        // The map of loaded packs is static and a test may have put this pack in; erasing a key
        // that is absent does nothing.
        DeliveryLoader::loadedBundles.erase("car_002_megaskins");
    }

    Logger& log;
    int listener = 0;
    std::vector<std::string> lines;
};

// Reads the shader property _ColorA, where a preset's colorA ends up, and not the material's main
// colour that CustomizationRun::BodyColor returns.
Color BodyColorA(const CarStatus& car)
{
    return car.gameObject().transform().Find("Body")->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->GetColor("_ColorA");
}
}  // namespace

TEST(ManagerCustomization, TheJsonTextHasTheNineKeysInOrderWithoutSpacesAndReadsBack)
{
    EXPECT_EQ(ManagerCustomization::GetJSON_Customization(CarCustomizationSet()), kEmptySetJson);
    CarCustomizationSet set = DefaultLook();
    // A quote and a backslash are the characters that need escaping inside a JSON string.
    set[CustomizationModule::NEON] = "ne\"on\\";
    const std::string text = ManagerCustomization::GetJSON_Customization(set);
    EXPECT_EQ(text.find(' '), std::string::npos);
    // The expected ending is 20 characters long, counting the added backslashes, so finding it at
    // size - 20 means that neonID is the last key and nothing follows it.
    EXPECT_EQ(text.rfind(R"("neonID":"ne\"on\\"})"), text.size() - 20);

    CustomizationRun customization;
    // Reading back keeps an id only if the car offers it, so this half needs the fixture's
    // catalogue. The unset neon survives the trip as an empty id.
    const CarCustomizationSet back = ManagerCustomization::GetCustomization_FromJSON(CarID::car_002, ManagerCustomization::GetJSON_Customization(DefaultLook()));
    EXPECT_EQ(back.ids, DefaultLook().ids);
}

// Text from another player: anything that is not this car's own item of the kind reads as the car's default.
TEST(ManagerCustomization, APeersTextGivesOnlyItemsTheCarOffersAndDefaultsForTheRest)
{
    CustomizationRun customization;
    const CarCustomizationSet defaults = DefaultLook();
    // skin_gold has tier 2 and WHEEL_007 tier 1. Items that are not free are accepted too: being
    // in the car's list is enough.
    auto withSkinAndWheel = DefaultLook();
    withSkinAndWheel[CustomizationModule::SKIN] = "skin_gold";
    withSkinAndWheel[CustomizationModule::WHEEL] = "WHEEL_007";
    struct Case { std::string text; CarCustomizationSet expected; };
    // A bad value costs only its own kind, and text that cannot be used at all gives the whole
    // default set. An array does not count as an id even when it holds a valid one. The last text
    // carries 1 << 20, or 1,048,576, spaces, and its skin_gold must not be taken over.
    const Case cases[] = {
        {"{}", defaults},
        {R"({"skinID":"skin_gold","wheelID":"WHEEL_007"})", withSkinAndWheel},
        {"[1,2]", defaults},
        {"not json", defaults},
        {R"({"skinID":"skin_of_another_car","fullBodyPaintID":"../../x","wheelID":"7"})", defaults},
        {R"({"skinID":5,"wheelID":null,"caliperId":["cal_red"]})", defaults},
        {R"({"skinID":"skin_gold",)" + std::string(1 << 20, ' ') + "}", defaults},
    };
    for (const Case& c : cases) {
        // The text is cut to 60 characters so that a failure of the megabyte case stays readable.
        EXPECT_EQ(ManagerCustomization::GetCustomization_FromJSON(CarID::car_002, c.text).ids, c.expected.ids) << c.text.substr(0, 60);
    }
    const CarCustomizationSet unknownCar = ManagerCustomization::GetCustomization_FromJSON(CarID::car_020, R"({"skinID":"skin_gold"})");
    EXPECT_EQ(unknownCar[CustomizationModule::SKIN], ManagerCustomization::CUSTOM_SKIN_ID) << "not a catalogue car";
}

TEST(ManagerCustomization, AKindWithoutAFreeItemStaysUnsetAndTheSetIsStillBuilt)
{
    CustomizationRun customization;
    CarStatus& car = customization.Car(CarID::car_002, Color::white());
    const CarCustomizationSet set = customization.manager->GetSavedData(car);
    EXPECT_TRUE(set[CustomizationModule::NEON].empty());
    EXPECT_EQ(set[CustomizationModule::CALIPER], "cal_red");
    // Nothing is checked afterwards; the point is that applying gets through a set with an empty
    // id.
    customization.manager->ApplyCustomizationToCar(car, set, true);
}

TEST(ManagerCustomization, AnItemIsPricedByItsFirstListedTier)
{
    CustomizationRun customization;
    // Tier 3 is given the only price row, so a lookup for another tier finds nothing.
    customization.run.config->inGameData->abtest_garage_config.tiers = {{.ID = 3, .tierName = "exclusive", .price1 = 900}};
    CarStatus& car = customization.Car(CarID::car_002, Color::white());
    // The first paint_gold entry has tier 3 and leads to the row priced 900. Going by the later
    // entry would give tier 0.
    EXPECT_EQ(ManagerCustomization::GetItemPrice(car, CustomizationModule::BODY_COLOR, "paint_gold").ID, 3);
    EXPECT_EQ(ManagerCustomization::GetItemPrice(car, CustomizationModule::BODY_COLOR, "paint_gold").price1, 900);
    EXPECT_EQ(ManagerCustomization::GetItemPrice(car, CustomizationModule::SKIN, "skin_gold").ID, 0) << "no tier row 2";
    // A free item, an unknown id and a tier without a row all come back with ID 0, so a caller
    // cannot tell them apart by the ID.
    EXPECT_EQ(ManagerCustomization::GetItemPrice(car, CustomizationModule::EXTRA_MESH, "kit_none").ID, 0);
    EXPECT_EQ(ManagerCustomization::GetItemPrice(car, CustomizationModule::CALIPER, "unknown").ID, 0);
    EXPECT_EQ(ManagerCustomization::GetAnalyticItemID(CarID::car_002, PaintFinish::metallic, CustomizationItem::body, "paint_gold"),
              "car_002_metallic_body_paint_gold");
}

TEST(ManagerCustomization, SavesWhilePausedAnnounceOnlyTheLastCarAfterTheResume)
{
    CustomizationRun customization;
    customization.run.carRecord(CarID::car_001);
    std::vector<CarID> announced;
    // The handler holds a reference to the local vector and is keyed by its address. It has to be
    // removed under the same key before the test returns, since the event is static.
    ManagerCustomization::OnCustomizationSet.Add(EventKey::Explicit(&announced), [&](CarID car) { announced.push_back(car); });
    CarStatus& first = customization.Car(CarID::car_001, Color::white());
    CarStatus& second = customization.Car(CarID::car_002, Color::white());
    CarCustomizationSet set = DefaultLook();
    set[CustomizationModule::SKIN] = "skin_gold";
    customization.run.save.harness.pause();
    customization.manager->ApplicationPause();
    customization.manager->SaveData(first, set);
    customization.manager->SaveData(second, set);
    customization.run.save.harness.frames(2);
    // Frames keep being stepped during the pause, yet both saves stay unannounced.
    EXPECT_TRUE(announced.empty());
    customization.manager->ApplicationResume();
    customization.run.save.harness.resume();
    customization.run.save.harness.frames(2);
    // The pause remembers one car, not a queue: saving car_002 replaces the waiting car_001.
    EXPECT_EQ(announced, std::vector<CarID>{CarID::car_002});
    EXPECT_EQ(customization.run.carRecord(CarID::car_002).skinID(), "skin_gold");
    ManagerCustomization::OnCustomizationSet.Remove(EventKey::Explicit(&announced));
}

TEST(ManagerCustomization, AMegaskinWhosePackIsMissingShowsTheSavedLookAndSaysWhy)
{
    CustomizationRun customization;
    // Declared after customization so that it is destroyed first, while the engine's log it
    // listens to still exists.
    MegaskinScope megaskins(customization.run.save.harness.engine());
    customization.run.carRecord(CarID::car_002).SetFullBodyPaintID("paint_factory");
    CarStatus& car = customization.Car(CarID::car_002, Color::white());
    CarCustomizationSet set = DefaultLook();
    set[CustomizationModule::SKIN] = "skin_gold";
    customization.manager->ApplyCustomizationToCar(car, set, true);
    // The set asks for skin_gold, but its pack is not loaded, so the body shows the saved
    // paint_factory colour.
    EXPECT_EQ(BodyColorA(car), Color(0.1f, 0.7f, 0.2f, 1.0f));
    EXPECT_NE(std::find(megaskins.lines.begin(), megaskins.lines.end(), "Cant set megaskin: car_002_megaskins"), megaskins.lines.end());

    // The pack is empty and the golden colour still appears: it comes from the skin's preset, and
    // the pack only has to be present under the name the prefab library gives.
    DeliveryLoader::loadedBundles["car_002_megaskins"] = std::make_shared<AssetBundle>("car_002_megaskins");
    customization.manager->ApplyCustomizationToCar(car, set, true);
    EXPECT_EQ(BodyColorA(car), Color(0.9f, 0.7f, 0.1f, 1.0f));
}
