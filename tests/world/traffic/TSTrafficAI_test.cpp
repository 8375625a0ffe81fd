// The traffic driver's brake: gaps to other cars, lights and blocks, the player in the sensor, and the
// upside-down watch.
#include <gtest/gtest.h>

#include "TrafficRig.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"

namespace {

// Each case builds a straight baked lane, puts cars on it by position and point index, and calls
// GetBrake on the driver under test. That call does two jobs: it reserves road points for the car
// and returns the brake between 0 and 1, leaving the unclamped demand in returningValue. Other
// cars and lights are met through the points they hold, so a holder has to reserve before the
// tested car brakes. The player is met through the sensor's trigger calls instead, and the watch
// for tipped cars is driven by Step with a hand-fed time.
constexpr Vector3 kEast{1, 0, 0};

// Stopping reach of the driver at `speed` towards a standing obstacle: v² / 2c + the 2 m margin.
float StopReach(float speed) { return speed * speed / (2.0f * 0.4f * 9.81f) + 2.0f; }

}  // namespace

TEST(TrafficDriverBrake, KeepsItsGapBehindAStoppedCar)
{
    // `raw` is the demand before clamping, and the brake is derived from it. A stopping reach of
    // 10.16 m at 8 m/s over a 9 m gap gives 1.13, so the brake is 1.
    struct Case { float speed, gap, raw; bool optimized = false; };
    // Within the stopping reach the demand is max(2, reach) / gap (its square in the optimized variant); from the
    // reach on the car rolls freely.
    const float squared = StopReach(8.0f) * StopReach(8.0f) / 81.0f;
    // At gaps of 2 m or less the demand is exactly 1, not the quotient: 8 m/s at 2 m would
    // otherwise give 10.16 / 2 = 5.08. The standing car shows the 2 m margin alone, rolling free
    // at 3 m and braking at 1.9 m.
    const Case cases[] = {
        {8.0f, 12.0f, 0.0f}, {8.0f, 9.0f, StopReach(8.0f) / 9.0f}, {12.0f, 15.0f, StopReach(12.0f) / 15.0f},
        {0.0f, 3.0f, 0.0f}, {0.0f, 1.9f, 1.0f}, {8.0f, 2.0f, 1.0f},
        {8.0f, 12.0f, 0.0f, true}, {8.0f, 9.0f, squared, true}, {8.0f, 1.5f, 1.0f, true},
    };
    for (const Case& c : cases) {
        TrafficRig rig;
        const int lane = rig.AddLane({0, 0, 0}, {200, 0, 0});
        rig.Bake();
        TrafficRig::Car stopped = rig.AddCar({40, 0, 0}, kEast, lane, 10);
        // Called for its side effect: the stopped car takes point 10, which the next line makes
        // sure of before the follower looks ahead.
        stopped.ai->GetBrake();
        ASSERT_TRUE(rig.LanePoint(lane, 10).IsHeldBy(stopped.nav->myID));
        // Half a length of each car lies between the centres besides the gap: for a 12 m gap the
        // follower's centre is at 24 m, and with points 4 m apart that is index 6.
        const float x = 40.0f - 4.0f - c.gap;   // both cars 4 m long
        TrafficRig::Car follower = rig.AddCar({x, 0, 0}, kEast, lane, static_cast<int>(x / 4.0f), c.speed);
        follower.ai->OptimizedBehaviour = c.optimized;
        const float brake = follower.ai->GetBrake();
        // The unclamped value is compared because several cases end in a brake of 1 and would look
        // alike after clamping.
        EXPECT_NEAR(follower.ai->returningValue, c.raw, 1e-3f) << c.speed << " m/s, gap " << c.gap << (c.optimized ? " optimized" : "");
        EXPECT_NEAR(brake, Mathf::Clamp01(c.raw), 1e-3f);
        // Looking ahead must not take the point from the car standing on it.
        EXPECT_FALSE(rig.LanePoint(lane, 10).IsHeldBy(follower.nav->myID));
    }
}

TEST(TrafficDriverBrake, LightsAndBlocksOnLanesBrakeEarlierThanALightOnTheConnector)
{
    enum class Holder { LaneLight, LaneCar, ConnectorLight };
    struct Case { Holder holder; float distance; bool brakes; };
    const float reach = StopReach(8.0f);
    // At 8 m/s the reach is 10.16 m. A light on the lane still brakes at 19.16 m and no longer at
    // 21.16 m, while a car on the lane or a light on the connector leaves the driver rolling at
    // 15.16 m.
    const Case cases[] = {
        {Holder::LaneLight, reach + 9.0f, true}, {Holder::LaneLight, reach + 11.0f, false},
        {Holder::LaneCar, reach + 5.0f, false}, {Holder::ConnectorLight, reach + 5.0f, false},
        {Holder::ConnectorLight, reach - 1.0f, true},
    };
    for (const Case& c : cases) {
        TrafficRig rig;
        const int approach = rig.AddLane({0, 0, 0}, {100, 0, 0});
        const int exit = rig.AddLane({110, 0, 0}, {200, 0, 0});
        rig.Connect(approach, exit);
        rig.Bake();
        TSLaneConnector& junction = rig.manager.lanes[std::size_t(approach)].connectors[0];
        TSPoints& held = c.holder == Holder::ConnectorLight ? junction.points[2] : rig.LanePoint(approach, 20);
        if (c.holder == Holder::LaneCar) {
            // The other car's centre is on the held point, so its rear is 2 m nearer than
            // `distance`: 13.16 m, still beyond the reach.
            TrafficRig::Car other = rig.AddCar(held.point, kEast, approach, 20);
            other.ai->GetBrake();
        } else {
            // The point is held under an ID with no car behind it. The connector's flag is set as
            // well when the light is on the connector.
            held.TryReserve(-7, nullptr);
            junction.connectorReservedByTrafficLight = c.holder == Holder::ConnectorLight;
        }
        const float front = held.point.x - c.distance;
        TrafficRig::Car car = rig.AddCar({front - 2.0f, 0, 0}, kEast, approach, static_cast<int>((front - 2.0f) / 4.0f), 8.0f);
        EXPECT_EQ(car.ai->GetBrake() > 0.0f, c.brakes) << int(c.holder) << " at " << c.distance << " m";
        // The demand stays reach / distance even beyond the reach: 10.16 / 19.16 is about 0.53, a
        // gentle early brake.
        if (c.brakes && c.holder != Holder::ConnectorLight) {
            EXPECT_NEAR(car.ai->returningValue, reach / c.distance, 1e-3f);
        }
    }
}

TEST(TrafficDriverBrake, ThePlayerHeadOnInTheSensorStopsTheCarAndGetsTheHorn)
{
    struct Case { bool inSensor; Vector3 playerForward; float brake; };
    // Both cases put the player at the same spot facing the car, so only the trigger call tells
    // them apart: nearness alone must not brake.
    const Case cases[] = {{true, {-1, 0, 0}, 1.0f}, {false, {-1, 0, 0}, 0.0f}};
    for (const Case& c : cases) {
        TrafficRig rig;
        AddPhysics(rig.harness.engine());
        const int lane = rig.AddLane({0, 0, 0}, {200, 0, 0});
        rig.Bake();
        TrafficRig::Car car = rig.AddCar({40, 0, 0}, kEast, lane, 10, 5.0f);
        GameObject& player = rig.harness->CreateGameObject("PlayerCar");
        player.SetTag("Player");
        player.SetLayer(13);
        player.transform().SetPositionAndRotation({48, 0.75f, 0}, Quaternion::LookRotation(c.playerForward));
        BoxCollider& body = player.AddComponent<BoxCollider>();
        body.SetSize({1.8f, 1.5f, 4.0f});
        car.ai->GetBrake();   // the way ahead is reserved before the player turns up
        rig.harness.frames(1);
        // The trigger is delivered by hand, so the case does not depend on the physics step
        // finding the overlap.
        if (c.inSensor) ComponentHooks::TriggerEnter(*car.ai, body);
        EXPECT_FLOAT_EQ(car.ai->GetBrake(), c.brake) << c.inSensor;
        if (!c.inSensor) continue;
        // The distance reads 0 although the bodies are 4 m apart, the car ending at x = 42 and the
        // player beginning at 46.
        EXPECT_FLOAT_EQ(car.ai->playerDistance, 0.0f);
        EXPECT_FALSE(car.ai->playerDetected) << "the first sighting draws the horn interval";
        car.ai->GetBrake();
        EXPECT_TRUE(car.ai->playerDetected) << "inside the interval the horn sounds";
        ComponentHooks::TriggerExit(*car.ai, body);
        EXPECT_FALSE(car.ai->fullStop);
        EXPECT_FALSE(car.ai->playerDetected);
    }
}

TEST(TrafficDriverWatch, ACarOnItsSideLongerThanTheRespawnTimeIsMarked)
{
    TrafficRig rig;
    const int lane = rig.AddLane({0, 0, 0}, {200, 0, 0});
    rig.Bake();
    TrafficRig::Car car = rig.AddCar({40, 0, 0}, kEast, lane, 10);
    // The roll is on the right of the product, so it turns the car about its own forward axis and
    // keeps its heading.
    car.ai->transform().SetRotation(Quaternion::LookRotation(kEast) * Quaternion::Euler(0, 0, 90));
    // Four steps of 0.5 s make exactly 2 s, which must not mark the car yet; the fifth step, at
    // 2.5 s, does.
    for (int step = 0; step < 4; ++step) car.ai->Step(0.0f, 0.5f);
    EXPECT_TRUE(car.ai->IsUpSideDown());
    EXPECT_FALSE(car.ai->ForcedRespawn()) << "2 s on its side is not yet too long";
    car.ai->Step(0.0f, 0.5f);
    EXPECT_TRUE(car.ai->ForcedRespawn());
    car.ai->transform().SetRotation(Quaternion::LookRotation(kEast));
    // One upright step clears the flag, the mark and the timer, so a later tip is timed from zero
    // again.
    car.ai->Step(0.0f, 0.5f);
    EXPECT_FALSE(car.ai->IsUpSideDown());
    EXPECT_FALSE(car.ai->ForcedRespawn());
    EXPECT_FLOAT_EQ(car.ai->upSideDownTimer, 0.0f);
}
