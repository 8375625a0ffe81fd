// The open world's traffic as the driving scene gets it: the city zone switching its spawner by the player's
// colliders, and a minute of the fleet running around a parked player.
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "content/sectors/WorldLayout.h"
#include "content/traffic/CityRoadNetwork.h"
#include "content/traffic/TrafficContent.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/transform.h"
#include "world/traffic/TSMainManager.h"
#include "world/traffic/TSNavigation.h"
#include "world/traffic/TSTrafficAI.h"
#include "world/traffic/TSTrafficSpawner.h"
#include "world/traffic/ZAVTrafficZoneTrigger.h"

namespace {

constexpr int kPlayerLayer = 13;

// The body is kinematic, so a part stays exactly where a test puts it and moves only through
// SetPosition. The box is 1.4 high, so a part placed 0.7 above a spot on the ground just touches
// it. Each part carries one collider and therefore counts once in a zone.
GameObject& PlayerPart(EngineHarness& harness, const char* name, Vector3 at)
{
    GameObject& part = harness->CreateGameObject(name);
    part.SetLayer(kPlayerLayer);
    part.transform().SetPosition(at);
    part.AddComponent<Rigidbody>().SetIsKinematic(true);
    part.AddComponent<BoxCollider>().SetSize({1.8f, 1.4f, 4.2f});
    return part;
}

// The player exists before the traffic is built, and Build's result is assigned in the constructor
// body, after the ground is in place. SetCar comes last because it works on that result.
struct TrafficWorld {
    EngineHarness harness;
    PhysicsWorld& physics = AddPhysics(harness.engine());
    GameObject& trafficObjects = harness->CreateGameObject("TrafficObjects");
    GameObject& player = PlayerPart(harness, "PlayerCar", WorldLayout::kCitySpawnPosition + Vector3(0, 0.7f, 0));
    TrafficContent::Objects traffic;

    TrafficWorld()
    {
        GameObject& ground = harness->CreateGameObject("Ground");
        // One unit thick and centred at -0.5, the slab has its top at y = 0 and reaches 1500 units
        // each way in x and z.
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({3000, 1, 3000});
        traffic = TrafficContent::Build(harness.engine(), trafficObjects);
        traffic.SetCar(player);
    }
};

}  // namespace

TEST(TrafficZones, TheSpawnerStaysOnUntilTheLastPlayerColliderLeaves)
{
    TrafficWorld world;
    // Six units aside, with boxes 1.8 wide, the two parts leave a gap of 4.2 and do not touch.
    GameObject& trailer = PlayerPart(world.harness, "PlayerTrailer", WorldLayout::kCitySpawnPosition + Vector3(-6, 0.7f, 0));
    world.harness.frames(3);
    GameObject& spawnerObject = world.traffic.spawner->gameObject();
    EXPECT_TRUE(spawnerObject.activeSelf());
    // The zone counts colliders, not cars. The count goes from 2 to 1 to 0 in this test, and only
    // the last step may switch the spawner off.
    EXPECT_EQ(world.traffic.cityZone->triggerCount, 2);
    EXPECT_EQ(spawnerObject.transform().parent(), &world.player.transform()) << "the spawner rides on the car";
    // Lifting a part 500 units takes its collider out of the zone; the frames after it let physics
    // report the exit.
    trailer.transform().SetPosition({0, 500, 0});
    world.harness.frames(3);
    EXPECT_TRUE(spawnerObject.activeSelf()) << "one player collider is still inside";
    world.player.transform().SetPosition({0, 500, 0});
    world.harness.frames(3);
    EXPECT_FALSE(spawnerObject.activeSelf());
    EXPECT_EQ(world.traffic.spawner->GetTotalActiveCars(), 0) << "switching the spawner off parks its fleet";
}

TEST(TrafficZones, AMinuteOfTheCityFleetAroundAParkedPlayer)
{
    TrafficWorld world;
    const TSTrafficSpawner& spawner = *world.traffic.spawner;
    world.harness.seconds(60.0);
    ASSERT_TRUE(spawner.Initialized());
    EXPECT_GE(spawner.GetTotalActiveCars(), 40);
    std::vector<int> parkedIds;
    // The same index serves the car list and IsParked, so the two must stay in step.
    for (std::size_t i = 0; i < spawner.TrafficCars().size(); ++i) {
        if (!spawner.IsParked(static_cast<int>(i))) continue;
        const TSTrafficAI& car = *spawner.TrafficCars()[i];
        // Parked cars are compared exactly with one far-off place, so nothing may move a car once
        // it is parked.
        EXPECT_EQ(car.transform().position(), Vector3(50000, 50000, 50000));
        parkedIds.push_back(car.NavigateToWaypoints()->myID);
    }
    for (const TSLaneInfo& lane : world.traffic.manager->lanes) {
        for (const TSPoints& point : lane.points) {
            // Points are held by navigation id. Any match means a car was parked without giving
            // back its reservation, which would leave that point blocked for the others.
            EXPECT_EQ(std::count(parkedIds.begin(), parkedIds.end(), point.reservationID), 0)
                << "a parked car holds a road point";
        }
    }
}

TEST(TrafficZones, TheAirportsVehiclesDriveTheApronLoopsAroundAPlayerOnTheApron)
{
    TrafficWorld world;
    const WorldLayout::Area& apron = CityRoadNetwork::kAirportParkingApron;
    // The player is set down in the middle of the apron before any frame runs, so the city zone is
    // never entered first.
    world.player.transform().SetPosition({(apron.minX + apron.maxX) * 0.5f, 0.7f, (apron.minZ + apron.maxZ) * 0.5f});
    const TSTrafficSpawner& spawner = *world.traffic.spawners[1];   // the airport surroundings'
    world.harness.seconds(40.0);
    ASSERT_TRUE(spawner.Initialized());
    int onApron = 0;
    for (std::size_t i = 0; i < spawner.TrafficCars().size(); ++i) {
        if (spawner.IsParked(static_cast<int>(i))) continue;
        const TSTrafficAI& car = *spawner.TrafficCars()[i];
        const TSNavigation& route = *car.NavigateToWaypoints();
        const TSLaneInfo& lane = world.traffic.manager->lanes[std::size_t(route.currentLane)];
        // The speed limit is what marks an apron lane here. Should another road get the same
        // limit, its cars would be checked as apron vehicles too.
        if (lane.maxSpeed != CityRoadNetwork::kApronSpeedKmh) continue;
        ++onApron;
        EXPECT_EQ(car.myVehicleType, TSLaneInfo::VehicleType::AiportVehicle);
    }
    // If no car were on an apron lane, the type check above would never run and the test would
    // prove nothing.
    EXPECT_GT(onApron, 0) << "the apron's own vehicles run there";
}
