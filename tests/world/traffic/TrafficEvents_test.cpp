// Scripted traffic: the follow-path car the spawner places on its trigger's start, held until something comes
// and never despawned while it waits; and the sudden-brake trigger that stops the car on its start for a while.
#include <gtest/gtest.h>

#include "TrafficRig.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/wheel_collider.h"
#include "world/traffic/TSEventTriggerFollowPath.h"
#include "world/traffic/TSEventTriggerSuddenBrake.h"
#include "world/traffic/TSSimpleCar.h"
#include "world/traffic/TSTrafficSpawner.h"
#include "world/traffic/ZAVInputGetTrafficAILow.h"

namespace {
constexpr const char* kCarTemplate = "TS_test_car";

// Order matters in this rig: the constructor lays and bakes the road and registers the car
// template, then a test adds its triggers, and only then the spawner, whose first frame hands cars
// to the triggers. The visitor is just a collider to pass to TriggerEnter, so tests decide the
// moment of entry without moving anything.
struct EventRig {
    TrafficRig road;
    GameObject& visitor = road.harness->CreateGameObject("PlayerCar");
    BoxCollider& visitorCollider = visitor.AddComponent<BoxCollider>();

    EventRig()
    {
        // Lane 0 runs towards +x and lane 1 back towards -x, 4 units apart and 560 long. Bake
        // comes after both, before any lane point is asked for.
        road.AddLane({-280, 0, 0}, {280, 0, 0});
        road.AddLane({280, 0, 4}, {-280, 0, 4});
        road.Bake();
        road.harness->RegisterTemplate(kCarTemplate, [](GameObject& root) {
            root.AddComponent<Rigidbody>().SetIsKinematic(true);
            root.AddComponent<BoxCollider>().SetSize({1.8f, 1.5f, 4.0f});
            root.AddComponent<TSTrafficAI>();
            root.AddComponent<TSNavigation>();
            root.AddComponent<ZAVInputGetTrafficAILow>();
        });
    }
    // The connector -1 puts the start on the lane itself. Lane and point are stored unchecked,
    // which lets a test ask for a lane that does not exist.
    template <class Trigger>
    Trigger& AddTrigger(int lane, int point)
    {
        GameObject& object = road.harness->CreateGameObject("EventTrigger");
        object.AddComponent<BoxCollider>().SetIsTrigger(true);
        Trigger& trigger = object.AddComponent<Trigger>();
        trigger.startingPoint = {lane, -1, point};
        return trigger;
    }
    // The spawner is fully set up before the frame that starts it. Triggers added after this call
    // would miss the handing out of cars. With a single kind in the list, the amount serves both
    // as the total and as that kind's share.
    TSTrafficSpawner& AddSpawner(int amount)
    {
        TSTrafficSpawner& spawner = road.harness->CreateGameObject("Spawner").AddComponent<TSTrafficSpawner>();
        spawner.manager = &road.manager;
        spawner.amount = amount;
        spawner.cars = {{kCarTemplate, amount}};
        road.harness.frames(1);
        return spawner;
    }
};

}  // namespace

TEST(TrafficEvents, AFrozenFollowPathCarWaitsOnItsStartUntilSomethingComes)
{
    EventRig rig;
    auto& trigger = rig.AddTrigger<TSEventTriggerFollowPath>(0, 10);   // 240 m out: past the despawn distance
    // The hold and the sensor pause are separate options: the first keeps the car still until the
    // entry, the second turns its player sensor off for 2 seconds from then on.
    trigger.disableCarUntilTriggeredByPlayer = true;
    trigger.disableCarPlayerSensor = true;
    trigger.playerSensorTempDisableTime = 2.0f;
    trigger.carPredefinedPath = {{0, -1, false}};
    TSTrafficSpawner& spawner = rig.AddSpawner(3);
    ASSERT_NE(trigger.tAI, nullptr) << "the first car goes to the trigger";
    TSTrafficAI& car = *trigger.tAI;
    const Vector3 start = rig.road.LanePoint(0, 10).point;
    EXPECT_TRUE(car.reservedForEventTrigger);
    EXPECT_TRUE(car.ignoreTrafficLight);
    EXPECT_FALSE(car.enabled()) << "held still";
    EXPECT_EQ(rig.road.LanePoint(0, 10).carwhoReserved, &car);

    rig.road.harness.seconds(4.0);
    // The distance check is run by hand, so the result does not hang on whether the spawner's own
    // timing reached it within the 4 seconds.
    spawner.UpdateCarPositions();
    spawner.CheckFarCarsSingleThread();
    EXPECT_TRUE(car.gameObject().activeSelf()) << "never despawned while it waits";
    EXPECT_LT((car.transform().position() - start).magnitude(), 1.0f);

    // The car must be released within the call itself, as no frame runs before the next checks.
    // 2.5 seconds later the sensor's 2-second pause is over.
    ComponentHooks::TriggerEnter(trigger, rig.visitorCollider);
    EXPECT_TRUE(car.enabled());
    EXPECT_FALSE(car.reservedForEventTrigger) << "ordinary traffic from now on";
    ASSERT_NE(car.playerSensor, nullptr);
    EXPECT_FALSE(car.playerSensor->enabled());
    rig.road.harness.seconds(2.5);
    EXPECT_TRUE(car.playerSensor->enabled()) << "the sensor comes back";
}

// Four cars are available for three triggers, so a missing car is never due to a shortage. The
// valid follow-path trigger gets one, the one with the unknown lane is passed over, and the brake
// trigger does not ask.
TEST(TrafficEvents, OnlyTriggersThatSpawnTheirCarGetOneAndAStaleStartGetsNone)
{
    EventRig rig;
    auto& first = rig.AddTrigger<TSEventTriggerFollowPath>(0, 30);
    auto& stale = rig.AddTrigger<TSEventTriggerFollowPath>(7, 3);   // a lane the graph does not have
    auto& brake = rig.AddTrigger<TSEventTriggerSuddenBrake>(1, 30);
    rig.AddSpawner(4);
    ASSERT_NE(first.tAI, nullptr);
    EXPECT_EQ(stale.tAI, nullptr);
    EXPECT_EQ(brake.tAI, nullptr) << "a sudden brake takes whatever car stands on its start";
    int reserved = 0;
    // Each flag adds 0 or 1, and inactive cars are searched too, so a reservation left on a parked
    // car would raise the sum above 1.
    for (TSTrafficAI* car : rig.road.harness->FindObjectsOfType<TSTrafficAI>(true)) reserved += car->reservedForEventTrigger;
    EXPECT_EQ(reserved, 1);
}

TEST(TrafficEvents, ASuddenBrakeStopsTheCarOnItsStartForItsTimeAndEachEntryLooksAfresh)
{
    EventRig rig;
    auto& trigger = rig.AddTrigger<TSEventTriggerSuddenBrake>(0, 12);
    trigger.stopTime = 1.0f;
    const TrafficRig::Car car = rig.road.AddCar(rig.road.LanePoint(0, 12).point, {1, 0, 0}, 0, 12);
    GameObject& wheelObject = rig.road.harness->CreateGameObject("Wheel", car.ai->transform());
    WheelCollider& wheel = wheelObject.AddComponent<WheelCollider>();
    TSSimpleCar& simple = car.ai->gameObject().AddComponent<TSSimpleCar>();
    // The wheel is assigned by hand so that the brake torque can be read straight from it.
    simple.BackWheels = {&wheel};
    rig.road.harness.frames(1);
    TSPoints& start = rig.road.LanePoint(0, 12);
    // The trigger finds its car through the start point's reservation, not by distance, so the
    // test writes that reservation itself.
    start.reservationID = car.nav->myID;
    start.carwhoReserved = car.ai;

    ComponentHooks::TriggerEnter(trigger, rig.visitorCollider);
    rig.road.harness.frames(1);
    ASSERT_EQ(trigger.tAI, car.ai);
    // Both the driver and its navigation have to be off, or they could steer and throttle against
    // the brake during the stop.
    EXPECT_FALSE(car.ai->enabled());
    EXPECT_FALSE(car.nav->enabled());
    EXPECT_EQ(wheel.brakeTorque, simple.brakeTorque) << "full brake";
    EXPECT_EQ(wheel.motorTorque, 0.0f);
    ComponentHooks::TriggerEnter(trigger, rig.visitorCollider);   // during the stop: nothing new
    rig.road.harness.seconds(1.2);
    EXPECT_TRUE(car.ai->enabled()) << "the driver takes over after the stop";
    EXPECT_FALSE(trigger.Stopping());

    // With the reservation cleared, the next entry must look at the point again and find nobody,
    // even though the trigger has stopped this very car before.
    start.reservationID = 0;
    start.carwhoReserved = nullptr;
    ComponentHooks::TriggerEnter(trigger, rig.visitorCollider);
    // Half a second is shorter than the stop time of 1, so a stop started by mistake would still
    // be holding the car when it is checked.
    rig.road.harness.seconds(0.5);
    EXPECT_TRUE(car.ai->enabled()) << "the car left its start: no one to stop";
}
