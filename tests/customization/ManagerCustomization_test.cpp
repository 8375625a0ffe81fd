// What a car wears: its saved set with the defaults filled in, and the saved body colour on its body renderer.
#include <gtest/gtest.h>

#include <memory>

#include "customization/model/CarInventory.h"
#include "customization/apply/Customizator.h"
#include "customization/apply/ManagerCustomization.h"
#include "platform/mesh_renderer.h"
#include "platform/rendering.h"
#include "platform/support/temp_folder.h"
#include "playerdata/profile/ProfileRun.h"
#include "vehicle/car/CarStatus.h"

using namespace Customization;

namespace {
CarInventory Inventory()
{
    CarInventory inventory;
    CarInventoryItem car2(CarID::car_002);
    car2.bodyModule.savedItems = {{"paint_gold", 3}, {"paint_factory", 0}};
    inventory.carCustomizationItems = {car2};
    return inventory;
}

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
        body.AddComponent<MeshRenderer>().SetSharedMaterial(paint);
        CarStatus& car = root.AddComponent<CarStatus>();
        car.carID = id;
        root.SetActive(true);
        return car;
    }
    static Color BodyColor(const CarStatus& car)
    {
        return car.gameObject().transform().Find("Body")->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->color();
    }

    TempFolder data;
    ProfileRun run;
    ManagerCustomization* manager = nullptr;
};
}  // namespace

TEST(ManagerCustomization, TheSavedSetKeepsChosenIdsAndFillsTheRestWithTheCarsDefaults)
{
    CustomizationRun customization;
    CarInfo_DAO& record = customization.run.carRecord(CarID::car_002);
    record.SetWheelID("WHEEL_004");
    CarStatus& car = customization.Car(CarID::car_002, Color::white());
    const CarCustomizationSet set = customization.manager->GetSavedData(car);
    EXPECT_EQ(set[CustomizationModule::BODY_COLOR], "paint_factory") << "the first tier-0 item, not the first item";
    EXPECT_EQ(set[CustomizationModule::WHEEL], "WHEEL_004");
    EXPECT_EQ(set[CustomizationModule::SKIN], ManagerCustomization::CUSTOM_SKIN_ID);
    EXPECT_EQ(customization.manager->currentWheelID, "WHEEL_004");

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
    EXPECT_EQ(CustomizationRun::BodyColor(car), saved);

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
    const Case cases[] = {{"MTL_Body", "MT_Body"}, {"Car_MTL_Glass_MTL_", "Car_MT_Glass_MT_"},
                          {"MTL_MTL_", "MT_MT_"}, {"MT_Body", "MT_Body"}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(Customizator::HdTwinName(c.name), c.twin) << c.name;
}
