// The car templates: one per car of the local garage configuration, each a body and four wheels on the vehicle
// controller, in its own size and paint, and drivable.
#include <gtest/gtest.h>

#include "frontend/garagescene/CarDummyPhysics.h"

#include <set>
#include <string>
#include <utility>

#include "EngineHarness.h"
#include "content/cars/CarCatalogue.h"
#include "content/cars/CarTemplates.h"
#include "content/Content.h"
#include "content/testscenes/TestTrack.h"
#include "frame/remote_config/LocalDefaultTexts.h"
#include "frame/remote_config/LocalDefaultsReader.h"
#include "frame/remote_config/RemoteData.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "playerdata/CarInfo.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

// Follows each priced car id of the garage configuration to its catalogue entry, and from that
// entry's prefab name to a registered template. The check runs one way: a catalogue entry without
// a price isn't reported.
TEST(CarTemplates, EveryCarOfTheLocalGarageConfigurationHasACatalogueEntryAndATemplate)
{
    EngineHarness harness;
    RegisterCarTemplates(harness.engine());
    const LocalDefaultsRead local = ReadLocalDefaults(LoadLocalDefaultTexts(DefaultAssetsDir()).jsons, harness->log());
    ASSERT_NE(local.data, nullptr);
    const ABTest_garage_config* garage = &local.data->abtest_garage_config;
    ASSERT_FALSE(garage->garageConfig.empty());
    const auto catalogue = BuildCarCatalogue();
    EXPECT_EQ(catalogue.front()->carID, CarID::car_000) << "the placeholder comes first";
    for (CarID id : garage->GetCarPricesIDs()) {
        SCOPED_TRACE(std::string(EnumName(id).value_or("?")));
        // The entry is found by id, so apart from the placeholder in front the catalogue's order
        // doesn't matter.
        const auto entry =
            std::find_if(catalogue.begin(), catalogue.end(), [id](const auto& c) { return c->carID == id; });
        ASSERT_NE(entry, catalogue.end());
        EXPECT_TRUE(harness->HasTemplate((*entry)->prefabName)) << (*entry)->prefabName;
    }
}

TEST(CarTemplates, EachCarIsABodyAndFourWheelsOnTheVehicleControllerInItsOwnSizeAndPaint)
{
    EngineHarness harness;
    AddPhysics(harness.engine());
    RegisterCarTemplates(harness.engine());
    // The sets keep distinct values only, so at the end they are as large as the table only if no
    // two cars match. A size is length and wheel radius together: two cars may share one of them,
    // but not both.
    std::set<std::pair<float, float>> sizes;
    std::set<std::tuple<float, float, float>> paints;
    for (const CarTemplateData& data : AllCarTemplates()) {
        SCOPED_TRACE(data.templateName);
        GameObject* car = harness->Instantiate(data.templateName);
        ASSERT_NE(car, nullptr);
        const auto* controller = car->GetComponent<Tarmic::ZAV_VehicleControllerCustom>();
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(controller->wheels.size(), 4u);
        for (const auto& wheel : controller->wheels) {
            ASSERT_TRUE(wheel.wheelCollider);
            EXPECT_FLOAT_EQ(wheel.wheelCollider->radius, data.wheelRadius);
            ASSERT_TRUE(wheel.wheelTransform);
            EXPECT_NE(wheel.wheelTransform->GetComponentInChildren<MeshRenderer>(), nullptr) << "a visible wheel";
        }
        EXPECT_FLOAT_EQ(car->GetComponent<Rigidbody>()->mass(), data.mass);
        const Transform* body = car->transform().Find("Body");
        ASSERT_NE(body, nullptr);
        // The paint is read from the material the body is drawn with, so a colour that never got
        // from the table to the mesh is caught.
        const Color paint = body->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->GetColor("_Color");
        EXPECT_EQ(paint, data.paint);
        sizes.insert({data.length, data.wheelRadius});
        paints.insert({paint.r, paint.g, paint.b});
        harness->DestroyImmediate(*car);
    }
    EXPECT_EQ(sizes.size(), AllCarTemplates().size()) << "every car has its own size";
    EXPECT_EQ(paints.size(), AllCarTemplates().size()) << "and its own paint";
}

TEST(CarTemplates, EveryCarSettlesOnItsWheelsAndDrivesOff)
{
    EngineHarness harness;
    AddPhysics(harness.engine());
    RegisterTestTrack(harness.engine());
    RegisterCarTemplates(harness.engine());
    // The track is loaded before any car is placed, so there is ground under the start point.
    harness->scenes().LoadScene(TestTrack::kSceneName);
    for (const CarTemplateData& data : AllCarTemplates()) {
        SCOPED_TRACE(data.templateName);
        GameObject* car = harness->Instantiate(data.templateName, {.position = TestTrack::kStart});
        EXPECT_TRUE(car->GetComponent<Rigidbody>()->isKinematic()) << "a display car rests until it is shown";
        // A kinematic body isn't moved by forces, so without this the car would neither settle nor
        // drive.
        car->GetComponent<Rigidbody>()->SetIsKinematic(false);   // as the garage releases it
        car->GetComponent<CarDummyPhysics>()->SetEnabled(false);  // the garage would freeze it once settled
        auto* controller = car->GetComponent<Tarmic::ZAV_VehicleControllerCustom>();
        // 75 steps of 0.02 s give the suspension 1.5 s to come to rest before the height is
        // measured.
        harness.frames(75, 0.02f);
        // Height is taken relative to the start point: a car that falls through the track ends far
        // below zero, and one thrown up by its wheels ends above the margin.
        const float restHeight = car->transform().position().y - TestTrack::kStart.y;
        EXPECT_NEAR(restHeight, 0.0f, 0.15f) << "standing on its wheels";
        controller->throttleInput = 1.0f;
        harness.frames(150, 0.02f);
        // Speed is in metres per second, and 3.6 turns it into km/h. Passing 30 km/h means about
        // 8.3 m/s after 150 steps of 0.02 s.
        EXPECT_GT(controller->speed() * 3.6f, 30.0f) << "3 s of full throttle";
        // Every car starts from the same point, so this one leaves the track before the next is
        // placed.
        harness->DestroyImmediate(*car);
    }
}
