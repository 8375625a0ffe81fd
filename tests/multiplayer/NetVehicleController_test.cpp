// The registry of an online match's cars: who connected, in order, and whether every car has spawned.
#include "multiplayer/car/NetVehicleController.h"

#include <gtest/gtest.h>

#include <vector>

#include "GameHarness.h"

TEST(NetVehicleController, ControllersJoinInConnectionOrderAndLeaveWhenTheyGo)
{
    GameHarness game;
    std::vector<NetVehicleController*> connected;
    NetVehicleController::OnPlayerConnected.Add(EventKey::Explicit(&connected),
                                                [&](NetVehicleController* player) { connected.push_back(player); });
    EXPECT_TRUE(NetVehicleController::AllCarsSpawned()) << "no player: nothing to wait for";
    NetVehicleController& owner = game->CreateGameObject("Owner").AddComponent<NetVehicleController>();
    GameObject& otherObject = game->CreateGameObject("Other");
    NetVehicleController& other = otherObject.AddComponent<NetVehicleController>();
    EXPECT_EQ(connected, (std::vector<NetVehicleController*>{&owner, &other}));
    ASSERT_EQ(NetVehicleController::allNetVehicleControllers.size(), 2u);
    EXPECT_EQ(NetVehicleController::allNetVehicleControllers[0].get(), &owner);

    owner.p_car = game->CreateGameObject("OwnerCar");
    EXPECT_FALSE(NetVehicleController::AllCarsSpawned());
    game->Destroy(otherObject);
    game.frames(1);
    EXPECT_EQ(NetVehicleController::allNetVehicleControllers.size(), 1u);
    EXPECT_TRUE(NetVehicleController::AllCarsSpawned());
}
