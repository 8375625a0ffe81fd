// What the traffic content puts into the world beside the road graph: the car templates' voices, cargo and
// luggage train, the simple car, a zone and spawner per area, the apron volumes and the two scripted events.
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "content/sectors/WorldLayout.h"
#include "content/traffic/TrafficCarTemplates.h"
#include "content/traffic/TrafficContent.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/transform.h"
#include "world/props/PropSpawnerTrafficCargo.h"
#include "world/props/PropElementTrafficCargo.h"
#include "world/props/ZAV_CrashableObject_TrafficCargo.h"
#include "content/props/PropLibrary.h"
#include "content/cars/DrivableCarTemplates.h"
#include "frame/GameHost.h"
#include "platform/enum_names.h"
#include "platform/physics.h"
#include "world/traffic/TSEventTriggerFollowPath.h"
#include "world/traffic/TSEventTriggerSuddenBrake.h"
#include "world/traffic/TSMainManager.h"
#include "world/traffic/TSSimpleCar.h"
#include "world/traffic/TSTrafficAI.h"
#include "world/traffic/TSTrafficSpawner.h"
#include "world/traffic/TSTrafficVolume.h"
#include "world/traffic/TrafficCarAudioManager.h"
#include "world/traffic/TrafficCarPaintsPool.h"
#include "world/traffic/ZAVInputGetTrafficAILow.h"
#include "world/traffic/ZAVInputGetTrafficCart.h"
#include "world/traffic/ZAVTrafficCargoLogic.h"
#include "world/traffic/TSRoadBlock.h"
#include "world/traffic/ZAVTrafficZoneTrigger.h"

namespace {

// Members are initialised in declaration order, and each initialiser uses the ones above it: the
// harness first, then the physics world, then the parent object, then the built traffic. Moving a
// member up would make it read one that is not constructed yet. Each test makes its own
// ContentWorld, so nothing a test switches, spawns or reserves reaches the next one. No frame runs
// here; a test that depends on start-up work must run frames itself.
struct ContentWorld {
    EngineHarness harness;
    PhysicsWorld& physics = AddPhysics(harness.engine());
    GameObject& trafficObjects = harness->CreateGameObject("TrafficObjects");
    TrafficContent::Objects traffic = TrafficContent::Build(harness.engine(), trafficObjects);

    // The result is dereferenced without a check, so the name must belong to a registered
    // template. The copy stays with the harness; callers get only a reference.
    GameObject& Make(const std::string& name) { return *harness->Instantiate(name, {}); }
};

}  // namespace

// The loop runs over Kinds(), so a newly added kind is covered without touching the test. No frame
// is run: the checks see a car just as instantiation leaves it. An ASSERT ends the whole test at
// the first kind that lacks a part, and the scoped trace names that kind.
TEST(TrafficCarTemplates, EveryKindHasItsFiveVoicesSilentUntilItDrivesOnItsWheels)
{
    ContentWorld world;
    for (const TrafficCarKind& kind : TrafficCarTemplates::Kinds()) {
        SCOPED_TRACE(kind.templateName);
        GameObject& car = world.Make(kind.templateName);
        const auto* voices = car.GetComponent<TrafficCarAudioManager>();
        ASSERT_NE(voices, nullptr);
        // The comparison is by address: the adapter has to point at the manager on its own car,
        // not at one belonging to another object.
        EXPECT_EQ(car.GetComponent<ZAVInputGetTrafficAILow>()->audioManager, voices);
        for (AudioSource* voice : {voices->motorAudioSource.get(), voices->brakeAudioSource.get(),
                                   voices->wheelAudioSource.get(), voices->hornAudioSource.get(),
                                   voices->collisionAudioSource.get()}) {
            ASSERT_NE(voice, nullptr);
            EXPECT_FALSE(voice->playOnAwake);
        }
        EXPECT_TRUE(voices->muted);
    }
}

TEST(TrafficCarTemplates, TheTruckCarriesCargoAndTheTugTowsTwoCartsOnHinges)
{
    ContentWorld world;
    GameObject& truck = world.Make("TS_car07");
    const auto* cargo = truck.GetComponent<ZAVTrafficCargoLogic>();
    ASSERT_NE(cargo, nullptr);
    EXPECT_EQ(cargo->CargoObjectSpawner.size(), 3u);
    for (const Ref<PropSpawnerTrafficCargo>& spot : cargo->CargoObjectSpawner) {
        // The spot keeps a link to the truck's own body. The cargo test further down sets a
        // velocity on that body and expects it back on the loads.
        EXPECT_EQ(spot->cargoBay_rigidbody.get(), truck.GetComponent<Rigidbody>());
        EXPECT_TRUE(spot->prefabReference_LOD3) << "the load shows its far model while the truck is whole";
    }

    GameObject& tug = world.Make("TS_car08");
    // The adapter holds only the head of the train; the remaining carts are reached through
    // nextCart.
    const ZAVInputGetTrafficCart* cart = tug.GetComponent<ZAVInputGetTrafficAILow>()->cargoCart;
    Rigidbody* front = tug.GetComponent<Rigidbody>();
    int carts = 0;
    // The front pointer starts as the tug's body and moves to each cart's own body at the end of a
    // pass. The first cart must therefore be linked to the tug and the second to the first cart. A
    // tug without carts skips the loop altogether, which is why the count is checked after it.
    for (; cart; cart = cart->nextCart, ++carts) {
        EXPECT_EQ(cart->connectedRigid, front) << "each cart hangs on the one in front";
        ASSERT_NE(cart->myJoint, nullptr);
        EXPECT_EQ(cart->myJoint->connectedBody(), nullptr) << "a gliding tug tows nothing by hinge";
        // Each cart must lie at a lower z than the body ahead of it, which proves a line and not
        // two carts in one place.
        EXPECT_LT(cart->transform().position().z, front->transform().position().z);
        front = cart->myOwnRigid;
    }
    EXPECT_EQ(carts, 2);
}

TEST(TrafficCarTemplates, TheSimpleCarIsPushedByForcesWithoutTheAdapter)
{
    ContentWorld world;
    GameObject& car = world.Make(TrafficCarTemplates::kSimpleCarTemplate);
    const auto* simple = car.GetComponent<TSSimpleCar>();
    ASSERT_NE(simple, nullptr);
    EXPECT_TRUE(simple->superSimplePhysics);
    EXPECT_EQ(simple->trafficAI, car.GetComponent<TSTrafficAI>());
    EXPECT_EQ(car.GetComponent<ZAVInputGetTrafficAILow>(), nullptr);
    // Forces do not move a kinematic body, so a car driven by them has to be a dynamic one.
    EXPECT_FALSE(car.GetComponent<Rigidbody>()->isKinematic());
}

// Zones, spawners and the expected names are matched by index, so their order is part of the
// contract: 0 is the city, 1 the airport surroundings, 2 offroad. Other tests pick spawners[1] by
// number and would silently look at another area if the order changed.
TEST(TrafficLayout, EachAreaHasAZoneWhoseSpawnerItSwitches)
{
    ContentWorld world;
    using Zone = ZAVTrafficZoneTrigger::TrafficZoneTriggerName;
    const Zone expected[] = {Zone::City, Zone::AirportSourroundings, Zone::Offroad};
    // Both sizes are asserted first because the loop indexes the two lists up to 2.
    ASSERT_EQ(world.traffic.zones.size(), 3u);
    ASSERT_EQ(world.traffic.spawners.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ZAVTrafficZoneTrigger& zone = *world.traffic.zones[i];
        EXPECT_EQ(zone.zoneName, expected[i]);
        // The spawner's object must be the zone's first child, so adding another child before it
        // breaks this link.
        EXPECT_EQ(&zone.transform().GetChild(0)->gameObject(), &world.traffic.spawners[i]->gameObject());
        EXPECT_FALSE(world.traffic.spawners[i]->gameObject().activeSelf()) << "on only while the player is inside";
        EXPECT_EQ(world.traffic.spawners[i]->amount, TrafficContent::kAmount);
        const bool tugs = std::any_of(world.traffic.spawners[i]->cars.begin(), world.traffic.spawners[i]->cars.end(),
                                      [](const auto& kind) { return kind.carPrefab == "TS_car08"; });
        // Comparing two booleans tests both directions at once: at index 1 the tug must be in the
        // list, at 0 and 2 it must not.
        EXPECT_EQ(tugs, expected[i] == Zone::AirportSourroundings) << "airport vehicles on the airport's roads only";
    }
    EXPECT_EQ(world.traffic.cityZone, world.traffic.zones.front());
    EXPECT_NE(world.traffic.paints->GetRandomTrafficCarPaint(ZAVInputGetTrafficAILow::TrafficCarType::bus), nullptr);
}

// The walk covers the points of the lanes but not those of the connectors, and a point counts once
// however many volumes contain it. Only the airport's lower x edge is compared; a covered point
// beyond another edge would go unnoticed here.
TEST(TrafficLayout, TheApronVolumesCoverTheAirportRoadOnly)
{
    ContentWorld world;
    ASSERT_EQ(world.traffic.apronVolumes.size(), 2u);
    int inside = 0;
    for (const TSLaneInfo& lane : world.traffic.manager->lanes) {
        for (const TSPoints& point : lane.points) {
            const bool covered = std::any_of(world.traffic.apronVolumes.begin(), world.traffic.apronVolumes.end(),
                                             [&](const TSTrafficVolume* v) { return v->Contains(point.point); });
            inside += covered;
            if (covered) {
                EXPECT_GT(point.point.x, WorldLayout::kAirport.minX) << point.point.ToString(1);
            }
        }
    }
    // Without a minimum count, volumes that contain no point at all would pass, since the x check
    // would then never run.
    EXPECT_GT(inside, 100) << "both ways of the airport's road";
}

TEST(TrafficLayout, TheEventsStandOnRealPointsAndTheFollowPathRouteIsConnected)
{
    ContentWorld world;
    ASSERT_NE(world.traffic.followPath, nullptr);
    ASSERT_NE(world.traffic.suddenBrake, nullptr);
    TSMainManager& manager = *world.traffic.manager;
    for (const TSEventTrigger* trigger : {static_cast<TSEventTrigger*>(world.traffic.followPath),
                                          static_cast<TSEventTrigger*>(world.traffic.suddenBrake)}) {
        // A start is a lane, a connector and a point. Point() has to resolve all three, so a start
        // left over from an older road graph shows up here as null.
        const auto& start = trigger->startingPoint;
        EXPECT_NE(manager.Point(start.lane, start.connector, start.point), nullptr);
    }
    EXPECT_TRUE(world.traffic.followPath->spawnCarOnStartingPoint);
    EXPECT_FALSE(world.traffic.suddenBrake->spawnCarOnStartingPoint);
    const auto& route = world.traffic.followPath->carPredefinedPath;
    ASSERT_EQ(route.size(), 2u);
    // The route's first step names a lane and the connector by which to leave it. That connector's
    // nextLane must equal the lane of the second step, otherwise the car would be sent along a
    // road that does not join up.
    const TSLaneInfo& first = manager.lanes[std::size_t(route[0].nextLane)];
    EXPECT_EQ(route[0].nextLane, world.traffic.followPath->startingPoint.lane);
    // The bound is asserted before the connector list is indexed below, so a route past its end
    // stops the test here.
    ASSERT_LT(route[0].nextConnector, static_cast<int>(first.connectors.size()));
    EXPECT_EQ(first.connectors[std::size_t(route[0].nextConnector)].nextLane, route[1].nextLane);
    const Vector3 trigger = world.traffic.followPath->transform().position();
    // The distance is measured from the fourth point of the route's first lane to the trigger's
    // object, and has to exceed 10 units.
    const Vector3 start = manager.lanes[std::size_t(route[0].nextLane)].points[3].point;
    EXPECT_GT((trigger - start).magnitude(), 10.0f) << "the waiting car does not set itself off";
}

// The roadworks' block holds its points of a city lane with its own id and marks the stretch before it; switched
// off, it gives every point back.
TEST(TrafficLayout, TheRoadworksHoldTheirLanePointsWhileTheBlockIsOn)
{
    ContentWorld world;
    ASSERT_NE(world.traffic.roadBlock, nullptr);
    TSRoadBlock& block = *world.traffic.roadBlock;
    // The reservations are read only after a frame, which gives the block's own start-up time to
    // run.
    world.harness.frames(1);
    TSMainManager& manager = *world.traffic.manager;
    // An empty list would let both loops pass without checking anything, and front() on it would
    // be undefined.
    ASSERT_FALSE(block.blockingPoints.empty());
    for (const auto& reference : block.blockingPoints) {
        const TSPoints* point = manager.Point(reference.lane, reference.connector, reference.point);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->reservationID, block.myID);
        // A block's hold differs from a car's: the point carries an id but no car, so code that
        // follows carwhoReserved must cope with null on a reserved point.
        EXPECT_EQ(point->carwhoReserved, nullptr);
    }
    const auto& first = block.blockingPoints.front();
    // The connector -1 addresses the lane's own points. Taking one off the first blocked index
    // means the block must not begin at point 0 of its lane.
    EXPECT_TRUE(manager.Point(first.lane, -1, first.point - 1)->roadBlockAhead);
    // No frame runs between the switch and the checks, so the points have to be given back inside
    // SetActive itself. An id of 0 marks a point as free.
    block.gameObject().SetActive(false);
    for (const auto& reference : block.blockingPoints) {
        EXPECT_EQ(manager.Point(reference.lane, reference.connector, reference.point)->reservationID, 0);
    }
}

TEST(TrafficLayout, TheCitySpawnerPlacesTheFollowPathCarWaitingOnItsStart)
{
    ContentWorld world;
    // This player has no collider and cannot set off the zone by physics, so the zone is enabled
    // by hand below.
    GameObject& player = world.harness->CreateGameObject("PlayerCar");
    player.transform().SetPosition(WorldLayout::kCitySpawnPosition);
    world.traffic.SetCar(player);
    world.harness.frames(2);
    world.traffic.cityZone->Enable();   // as when the car enters it
    // The spawner needs frames after it is switched on before its cars exist; tAI on the trigger
    // is filled in during these.
    world.harness.frames(3);
    TSEventTriggerFollowPath& trigger = *world.traffic.followPath;
    ASSERT_NE(trigger.tAI, nullptr);
    EXPECT_TRUE(trigger.tAI->reservedForEventTrigger);
    EXPECT_FALSE(trigger.tAI->enabled()) << "held until something comes";
    const auto& start = trigger.startingPoint;
    // The start point must name the waiting car as its holder, which keeps the reservation and the
    // trigger's link in agreement.
    EXPECT_EQ(world.traffic.manager->Point(start.lane, -1, start.point)->carwhoReserved, trigger.tAI);
}

// A hit truck drops its loads from the prop library: each leaves the bay at the truck's speed and, once its
// crashable logic is done with it, goes back to the spot that placed it. A load without a spot stays and says so.
TEST(TrafficCarTemplates, AHitTrucksCargoLeavesAtItsSpeedAndGoesBackToItsSpot)
{
    ContentWorld world;
    // Declared after the world, the scope is destroyed before it, so the host does not outlive the
    // engine it points to.
    GameHostScope host(GameHostParts{&world.harness.engine()});
    // The pools must exist before the hit, because the dropped loads are taken from them.
    PropLibrary::BuildPools(world.harness.engine());
    GameObject& truck = world.Make("TS_car07");
    Rigidbody& bay = *truck.GetComponent<Rigidbody>();
    // A dynamic body without gravity, moving at 10 along z, gives the loads one known speed to
    // inherit.
    bay.SetIsKinematic(false);
    bay.SetUseGravity(false);
    bay.SetVelocity({0.0f, 0.0f, 10.0f});
    GameObject& car = world.harness->CreateGameObject("PlayerCar");
    car.SetLayer(DrivableCars::kPlayerLayer);
    Collision collision;
    collision.gameObject = &car;
    // The hook is called directly with a collision that carries only the object hit. No physics
    // step runs, so the loads must be dropped within this call.
    ComponentHooks::CollisionEnter(*truck.GetComponent<ZAVTrafficCargoLogic>(), collision);
    for (const Ref<PropSpawnerTrafficCargo>& spot : truck.GetComponent<ZAVTrafficCargoLogic>()->CargoObjectSpawner) {
        SCOPED_TRACE(EnumName(spot->propType).value_or("?"));
        // The cast gives null both for a spot without a load and for a prop of another class, so
        // the assertion catches either.
        auto* load = dynamic_cast<PropElementTrafficCargo*>(spot->propObject.get());
        ASSERT_NE(load, nullptr) << "every load kind is a cargo of the library";
        EXPECT_EQ(load->propSpawner.get(), spot.get());
        ASSERT_NE(load->ZAV_Crashable.get(), nullptr);
        const Rigidbody& body = *load->GetComponent<Rigidbody>();
        EXPECT_FALSE(body.isKinematic());
        EXPECT_NEAR(body.velocity().z, 10.0f, 1e-3f);
        // Called by hand, this stands in for the crashable logic reaching its end. The spot's flag
        // must then be clear, so that it can place a load again.
        load->ZAV_Crashable->RepositionObject();
        EXPECT_FALSE(spot->objectAlreadySpawned) << "taken back by its spot";
    }

    // Instantiated straight from its template, this load was placed by no spot. Its despawn has
    // nowhere to return it to and must write the log line instead.
    GameObject* stray = world.harness->Instantiate(PropLibrary::TemplateName(PropType::P_TrafficCargo_Trunk), {});
    ASSERT_NE(stray, nullptr);
    stray->GetComponent<PropElementTrafficCargo>()->DespawnTrafficCargoProp();
    EXPECT_TRUE(world.harness->log().Contains("MISSING PROP SPAWNER 404"));
}
