/*
 * Drives the garage menu's start-up and car selection directly and checks the state and events
 * that result. The menu goes through three stages: pre-initialisation prepares the garage,
 * Initialize includes that stage if it has not happened yet, and Run starts the menu on top of
 * both. Selection takes effect only once Initialize has been called. Tests listen to the menu's
 * static events under a key made from the fixture, and count calls to tell a repeated step from
 * one that was skipped.
 */
#include "GarageFixture.h"

#include "actionphase/hud/UIShowVehicleToUnlock.h"

TEST_F(GarageFixture, PreInitialisationRunsOnceAndCompletesWithinTheCall)
{
    ASSERT_NE(menu, nullptr);
    int completed = 0;
    MainMenuLogic::PreInitializationComplete.Add(EventKey::Explicit(this), [&completed] { ++completed; });
    // The listener is added before time runs, so a completion during start-up is counted as well
    // as one from the explicit call below; either way the total must be 1.
    game->seconds(1.5);
    menu->PreInitialize();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(menu->preInitialized);
    EXPECT_FALSE(menu->preInitializing);
    menu->PreInitialize();
    menu->Initialize();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(menu->initialized);
    EXPECT_EQ(menu->garageDummies.get(), dummies);
    // The start crumb appears once although PreInitialize was called twice and Initialize
    // followed, so the cars were instanced a single time.
    EXPECT_TRUE(InOrder(Breadcrumbs(), {"Instancing cars and photos", "Instancing cars and photos FINISH 0 seconds"}));
    EXPECT_EQ(CountBreadcrumbs("Instancing cars and photos"), 1u);
}

TEST_F(GarageFixture, InitialiseAloneAlsoPreparesTheGarageAndRunningPutsTheLightsOnAuto)
{
    int completed = 0;
    MainMenuLogic::PreInitializationComplete.Add(EventKey::Explicit(this), [&completed] { ++completed; });
    menu->Initialize();
    // No game time has passed since Initialize, so the preparation finished inside that call.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(menu->preInitialized);
    EXPECT_FALSE(menu->running);
    auto& playerData = game->Spawn<ManagerPlayerData>();
    // Set to another mode first, so the automatic mode read afterwards can only come from Run.
    playerData.SetCarLightsMode(CarLightsMode::lights_on);   // chosen while driving
    menu->Run();
    EXPECT_TRUE(menu->running);
    EXPECT_EQ(playerData.carLightsMode(), CarLightsMode::lights_auto);
}

TEST_F(GarageFixture, SelectingCarsPutsOneAtATimeOnTheSpot)
{
    std::vector<CarStatus*> selected;
    // The list grows by one per announcement: 1 after the first selection, still 1 for the repeat,
    // 2 when forced, 3 for the second car.
    MainMenuLogic::CarSelected.Add(EventKey::Explicit(this), [&selected](CarStatus* car) { selected.push_back(car); });

    menu->SetSelectedCar(CarID::car_001, true);   // before Initialize the start-up shows cars itself
    EXPECT_EQ(menu->currentSelectedCar(), nullptr);
    EXPECT_TRUE(dummies->CarsPool.empty());

    menu->Initialize();
    menu->SetSelectedCar(CarID::car_001, false);
    CarStatus* first = menu->currentSelectedCar();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->carID, CarID::car_001);
    EXPECT_TRUE(first->inited());
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(selected, std::vector<CarStatus*>{first});

    menu->SetSelectedCar(CarID::car_001, false);   // already current
    EXPECT_EQ(selected.size(), 1u);
    menu->SetSelectedCar(CarID::car_001, true);    // forced: shown and announced again
    EXPECT_EQ(selected.size(), 2u);

    // Moved away on purpose: without this the car could already be on the spot, and the parking
    // check below would prove nothing.
    first->transform().SetPosition({5.0f, 5.0f, 5.0f});
    menu->SetSelectedCar(CarID::car_004, false);
    CarStatus* second = menu->currentSelectedCar();
    ASSERT_NE(second, first);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->transform().position(), Spot()) << "the previous car is parked on the spot before it is hidden";
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_EQ(selected.back(), second);

    // Clearing the current car this way raises no selection event, so the count stays at 3 and
    // listeners get no null car.
    menu->SetCurrentSelectedCar(nullptr);
    EXPECT_EQ(selected.size(), 3u);
    EXPECT_EQ(menu->currentSelectedCar(), nullptr);
}

// A car hand-off from the driving scene puts its car on the spot once; a later run of the menu leaves the car.
TEST_F(GarageFixture, AHandedOffCarStandsOnTheSpotAndIsUsedUp)
{
    menu->Initialize();
    GameObject& carrier = engine().CreateGameObject("UIShowVehicleToUnlock");
    carrier.AddComponent<UIShowVehicleToUnlock>().Init(CarID::car_004, false);
    menu->Run();
    game->frames(3);   // the garage takes the car two frames after the menu runs
    ASSERT_NE(menu->currentSelectedCar(), nullptr);
    EXPECT_EQ(menu->currentSelectedCar()->carID, CarID::car_004);
    EXPECT_EQ(engine().FindObjectOfType<UIShowVehicleToUnlock>(), nullptr) << "the hand-off is used up";

    // Choosing a different car first makes a replayed hand-off visible: it would bring car_004
    // back on the second Run.
    menu->SetSelectedCar(CarID::car_001, false);
    menu->Run();
    EXPECT_EQ(menu->currentSelectedCar()->carID, CarID::car_001);
}
