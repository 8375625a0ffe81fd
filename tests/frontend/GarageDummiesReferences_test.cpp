/*
 * Exercises the garage's pool of display cars in a loaded garage scene, from making a car to
 * showing and hiding it. GetCarStatusByID finds or makes a pooled car, ShowCarInGarage places it
 * at carPosition and makes it current, and UnShowAllCars deactivates it again. The menu's
 * preparation fills the same pool from the catalogue over several frames. A pooled car is handed
 * back as it is, so templates and displayCarTemplate have to be set before the first request for
 * that car.
 */
#include "GarageFixture.h"
#include "content/cars/CarTemplates.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "frontend/garagescene/CarDummyPhysics.h"
#include "vehicle/visuals/ForceShadowPos.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"

TEST_F(GarageFixture, ADisplayCarIsMadeOncePerCarAndParkedInactiveAboveTheOrigin)
{
    ASSERT_NE(dummies, nullptr);
    CarStatus* car = dummies->GetCarStatusByID(CarID::car_003);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(dummies->GetCarStatusByID(CarID::car_003), car);
    CarStatus* other = dummies->GetCarStatusByID(CarID::car_007);
    EXPECT_NE(other, car);
    // Three requests, two cars: the repeated one for car_003 added nothing.
    ASSERT_EQ(dummies->CarsPool.size(), 2u);
    EXPECT_EQ(car->carID, CarID::car_003);
    EXPECT_EQ(other->carID, CarID::car_007);
    EXPECT_FALSE(car->gameObject().activeSelf());
    EXPECT_EQ(car->transform().position(), GarageDummiesReferences::kParkedPosition);
    EXPECT_EQ(car->transform().parent(), &dummies->transform());
    game->seconds(1.0);   // parked cars stay where they are: inactive, out of the simulation
    EXPECT_EQ(car->transform().position(), GarageDummiesReferences::kParkedPosition);
}

TEST_F(GarageFixture, AShownCarStandsOnTheSpotAndSettlesOnTheFloor)
{
    dummies->carPosition->transform().SetPositionAndRotation({2.0f, 0.3f, 1.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    CarStatus* car = dummies->GetCarStatusByID(CarID::car_001);
    // Stopped before the show, so that the kinematic check below tells what ShowCarInGarage does
    // to a stopped body.
    car->StopRigidbody(true);
    dummies->ShowCarInGarage(CarID::car_001);
    EXPECT_EQ(dummies->GetCurrentCarStatus(), car);
    EXPECT_TRUE(car->gameObject().activeSelf());
    // Read before a frame has run, so the height is still exactly the spot's 0.3.
    EXPECT_EQ(car->transform().position(), Vector3(2.0f, 0.3f, 1.0f));
    EXPECT_FALSE(car->carRigidbody->isKinematic());   // released to drop onto its springs
    game->seconds(3.0, 0.02f);
    const Vector3 rest = car->transform().position();
    // The start height of 0.3 lies outside the 0.1 tolerance, so a car that never dropped fails
    // here.
    EXPECT_NEAR(rest.y, 0.0f, 0.1f) << "the car sits on the garage floor";
    EXPECT_NEAR(rest.x, 2.0f, 0.05f);
    EXPECT_NEAR(rest.z, 1.0f, 0.05f);
}

TEST_F(GarageFixture, ShowingTheCurrentCarAgainNeedsForce)
{
    CarStatus* car = dummies->GetCarStatusByID(CarID::car_001);
    dummies->ShowCarInGarage(car, false);
    // Moving the car off the spot by hand makes a repositioning visible: the unforced show must
    // leave it at 9, 9, 9, the forced one must bring it back.
    car->transform().SetPosition({9.0f, 9.0f, 9.0f});
    dummies->ShowCarInGarage(car, false);
    EXPECT_EQ(car->transform().position(), Vector3(9.0f, 9.0f, 9.0f));
    dummies->ShowCarInGarage(car, true);
    EXPECT_EQ(car->transform().position(), Spot());
    // A null car changes nothing, even when forced: the current car stays current.
    dummies->ShowCarInGarage(nullptr, true);
    EXPECT_EQ(dummies->GetCurrentCarStatus(), car);
    dummies->UnShowAllCars();
    EXPECT_FALSE(car->gameObject().activeSelf());
}

TEST_F(GarageFixture, WithoutADisplayTemplateNoCarIsMade)
{
    dummies->displayCarTemplate = "NoSuchTemplate";
    EXPECT_EQ(dummies->GetCarStatusByID(CarID::car_002), nullptr);
    EXPECT_TRUE(dummies->CarsPool.empty());
    // Showing by id must cope with the car that could not be made and leave no current car.
    dummies->ShowCarInGarage(CarID::car_002);
    EXPECT_EQ(dummies->GetCurrentCarStatus(), nullptr);
}

TEST_F(GarageFixture, ThePreparationFillsThePoolWithTheCatalogueOneCarEveryThirdFrame)
{
    RegisterCarTemplates(engine());
    auto& catalogue = game->Spawn<ManagerCarInfo>();
    catalogue.carInfoList.push_back(std::make_unique<CarInfo>(CarID::car_003, "Car_003"));
    catalogue.carInfoList.push_back(std::make_unique<CarInfo>(CarID::car_010, "NoTemplateOfThisName"));
    catalogue.carInfoList.push_back(std::make_unique<CarInfo>(CarID::car_005, "Car_005"));
    // The ordered list only borrows its pointers; carInfoList owns the cars and has to keep them.
    for (const auto& car : catalogue.carInfoList) catalogue.orderedAciveCarList.push_back(car.get());

    menu->PreInitialize();
    // Sampled before any frame, so entry 0 is what PreInitialize made within the call.
    std::vector<std::size_t> poolSizes{dummies->CarsPool.size()};
    for (int frame = 0; frame < 7; ++frame) {
        game->frames(1);
        poolSizes.push_back(dummies->CarsPool.size());
    }
    // The index is the number of frames run: the second car comes at 3 and the third at 6, and
    // entry 7 is still 3 because the catalogue is used up.
    EXPECT_EQ(poolSizes, (std::vector<std::size_t>{1, 1, 1, 2, 2, 2, 3, 3}));
    ASSERT_EQ(dummies->CarsPool.size(), 3u);
    EXPECT_EQ(dummies->CarsPool[0]->gameObject().name(), "P_Display_Car_003_Garage_Dummy");
    EXPECT_EQ(catalogue.GetCarInfoByCarID(CarID::car_003)->prefabName, "Car_003") << "the model name, for developer lists";
    // A catalogue name without a template falls back to the common display template, while the car
    // keeps its own id.
    EXPECT_EQ(dummies->CarsPool[1]->gameObject().name(), std::string(kGarageDisplayCarTemplate) + "(Clone)");
    EXPECT_EQ(dummies->CarsPool[1]->carID, CarID::car_010);
    for (const Ref<CarStatus>& car : dummies->CarsPool) EXPECT_FALSE(car->gameObject().activeSelf());
}

TEST_F(GarageFixture, ADisplayCarLeavesItsShadowPlaneOnTheFloorAndShowsItWithTheCar)
{
    RegisterCarTemplates(engine());
    dummies->displayCarTemplate = "Car_004";
    dummies->carPosition->transform().SetPositionAndRotation({1.0f, 0.4f, 0.0f}, Quaternion::Euler(0.0f, 30.0f, 0.0f));
    CarStatus* car = dummies->GetCarStatusByID(CarID::car_004);
    ASSERT_NE(car, nullptr);
    auto* physics = car->GetComponent<CarDummyPhysics>();
    ASSERT_NE(physics, nullptr);
    ASSERT_TRUE(physics->shadow);
    // Kept as a raw pointer so that the checks after the drop can tell it is still the same plane.
    ForceShadowPos* plane = physics->shadow.get();
    EXPECT_EQ(physics->wheels.size(), 4u);

    dummies->ShowCarInGarage(CarID::car_004);
    game->seconds(3.0, 0.02f);
    EXPECT_EQ(physics->shadow.get(), plane);
    EXPECT_EQ(plane->transform().parent(), nullptr) << "the plane lives beside the car once on the floor";
    // The tolerance is a tenth of the height, so a plane lying at exactly 0 would fail.
    EXPECT_NEAR(plane->transform().position().y, 0.001f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(plane->transform().up(), Vector3::up()), 1.0f, 1e-4f) << "flat, whatever the car's tilt";
    const Vector3 heading = Quaternion::Euler(0.0f, 30.0f, 0.0f) * Vector3::forward();
    EXPECT_NEAR(Vector3::Dot(plane->transform().forward(), heading), 1.0f, 1e-3f);

    dummies->UnShowAllCars();
    // With no parent the plane does not follow the car's active state through the hierarchy, so
    // hiding and showing have to switch it separately.
    EXPECT_FALSE(plane->gameObject().activeSelf());
    dummies->ShowCarInGarage(car, true);
    EXPECT_TRUE(plane->gameObject().activeSelf());
}

// The car library names each car's display template; one kept in an asset pack that is not loaded gives no car
// until the pack is there.
TEST_F(GarageFixture, TheCarLibrarysDisplayTemplateMakesTheDisplayCar)
{
    RegisterCarTemplates(engine());
    PrefabLibraryManager::RegisterResource([] {
        PrefabLibraryManager library;
        CarItem built;
        built.carID = CarID::car_003;
        // Deliberately another car's template: the name Car_005 on car_003's object shows that the
        // library chose it.
        built.dummyPrefab.path = "Car_005";
        CarItem packed;
        packed.carID = CarID::car_004;
        packed.dummyPrefab.bundleName = "pack_not_loaded";
        packed.dummyPrefab.assetNameInBundle = "Car_004";
        library.carLibrary.objects = {built, packed};
        return library;
    });
    CarStatus* car = dummies->GetCarStatusByID(CarID::car_003);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->carID, CarID::car_003);
    EXPECT_NE(car->gameObject().name().find("Car_005"), std::string::npos) << car->gameObject().name();
    EXPECT_EQ(dummies->GetCarStatusByID(CarID::car_004), nullptr) << "not the common template";
    // The failed request for car_004 must not leave an empty entry in the pool.
    EXPECT_EQ(dummies->CarsPool.size(), 1u);
    // The library is registered on the class, not on this test's game, so it is taken out again
    // for the tests that follow.
    PrefabLibraryManager::RegisterResource(nullptr);
}
