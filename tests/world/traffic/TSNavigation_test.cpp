// Routes and reservations of the traffic's route keeper: junctions shared by one lane's cars, dead ends,
// overtaking limits, abandoned lane changes, the connector choice on full lanes and planning ahead of a glide.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/log.h"

#include "TrafficRig.h"

namespace {

constexpr Vector3 kNavEast{1, 0, 0};
constexpr Vector3 kNorth{0, 0, 1};

// The scan covers lane points and connector points alike and stops at the first hit, so a false
// result means that the id holds nothing anywhere in the graph.
bool AnyPointHeldBy(const TSMainManager& manager, int id)
{
    for (const TSLaneInfo& lane : manager.lanes) {
        for (const TSPoints& p : lane.points) if (p.IsHeldBy(id)) return true;
        for (const TSLaneConnector& c : lane.connectors) {
            for (const TSPoints& p : c.points) if (p.IsHeldBy(id)) return true;
        }
    }
    return false;
}

}  // namespace

// The two connectors run along the x and z axes and cross at the origin. Two cars from the west
// lane may share the junction, and the car from the south gets it only after both have released
// it.
TEST(TrafficJunctions, OneLanesCarsCrossTogetherAndTheCrossingLaneWaitsForTheLast)
{
    TrafficRig rig;
    const int west = rig.AddLane({-20, 0, 0}, {-10, 0, 0});
    const int east = rig.AddLane({10, 0, 0}, {20, 0, 0});
    const int south = rig.AddLane({0, 0, -20}, {0, 0, -10});
    const int north = rig.AddLane({0, 0, 10}, {0, 0, 20});
    rig.Connect(west, east);
    rig.Connect(south, north);
    rig.Bake();
    // Both references are taken once the lanes and connectors are in place, so no later growth of
    // the containers can move what they refer to.
    TSLaneConnector& across = rig.manager.lanes[std::size_t(west)].connectors[0];
    TSLaneConnector& crossing = rig.manager.lanes[std::size_t(south)].connectors[0];
    // The last argument is the point the car has passed. A 10 m lane gets four points 3.33 m
    // apart, so 8 m along it is point 2, and the second car, 2 m along, is at point 0.
    TrafficRig::Car first = rig.AddCar({-12, 0, 0}, kNavEast, west, 2);
    TrafficRig::Car second = rig.AddCar({-18, 0, 0}, kNavEast, west, 0);
    TrafficRig::Car other = rig.AddCar({0, 0, -12}, kNorth, south, 2);

    EXPECT_TRUE(first.nav->ReserveNearConnectorPoints(across, west, 0));
    EXPECT_TRUE(second.nav->ReserveNearConnectorPoints(across, west, 0)) << "same lane: joins";
    EXPECT_FALSE(other.nav->ReserveNearConnectorPoints(crossing, south, 0));
    first.nav->UnReserveNearConnectorPoints(across);
    EXPECT_FALSE(other.nav->ReserveNearConnectorPoints(crossing, south, 0)) << "one car of the lane is still crossing";
    second.nav->UnReserveNearConnectorPoints(across);
    EXPECT_FALSE(across.isReserved);
    EXPECT_TRUE(other.nav->ReserveNearConnectorPoints(crossing, south, 0));
}

TEST(TrafficRoutes, ALaneWithoutConnectorsEndsTheRouteAndTheCarLeavesHoldingNothing)
{
    TrafficRig rig;
    const int lane = rig.AddLane({0, 0, 0}, {20, 0, 0});
    rig.Bake();
    TrafficRig::Car car = rig.AddCar({20, 0, 0}, kNavEast, lane, 5);
    // GetBrake is called for its side effect of taking points. The assert after it makes sure the
    // car has something to give up; without it the later check would also pass for a car that
    // never held a point.
    car.ai->GetBrake();
    ASSERT_TRUE(AnyPointHeldBy(rig.manager, car.nav->myID));
    car.ai->_lookAheadDistance = 2.0f;
    // Point 5 is the last one of a 20 m lane with points 4 m apart. The car stands right on it,
    // within the look-ahead of 2 m, so this one navigation call has to go past the end of the
    // lane.
    car.nav->currentWaypoint = 5;
    car.nav->NavigateToWaypoints();
    EXPECT_FALSE(car.ai->gameObject().activeSelf());
    EXPECT_FALSE(AnyPointHeldBy(rig.manager, car.nav->myID));
    EXPECT_FLOAT_EQ(rig.manager.lanes[0].totalOcupation, 0.0f);
}

TEST(TrafficRoutes, OvertakingNeedsTwentyFivePointsOfTheOncomingLanesOrder)
{
    struct Case { int point; bool overtakes; };
    // Each lane has points 0 to 50, and the oncoming one counts backwards: point p lies beside
    // oncoming point 50 - p. From point 25 that is 25, just enough; from point 26 it is 24, one
    // short.
    const Case cases[] = {{30, false}, {26, false}, {25, true}, {10, true}};
    for (const Case& c : cases) {
        // Each case builds its own rig, because a successful overtaking leaves the car's
        // overTaking flag set.
        TrafficRig rig;
        const int ahead = rig.AddLane({0, 0, 0}, {200, 0, 0});
        const int oncoming = rig.AddLane({200, 0, 3.5f}, {0, 0, 3.5f});
        rig.manager.lanes[std::size_t(ahead)].laneLinkLeft = oncoming;
        rig.manager.lanes[std::size_t(oncoming)].laneLinkLeft = ahead;
        rig.Bake();
        // 200 m divide into exactly 50 gaps of 4 m, so this places the car right on its point.
        TrafficRig::Car car = rig.AddCar({4.0f * static_cast<float>(c.point), 0, 0}, kNavEast, ahead, c.point);
        car.ai->GetBrake();
        EXPECT_EQ(car.nav->OverTaking(false), c.overtakes) << "from point " << c.point;
        EXPECT_EQ(car.nav->overTaking, c.overtakes);
    }
}

TEST(TrafficRoutes, AnAbandonedLaneChangeGivesBackThePointsItTook)
{
    TrafficRig rig;
    const int inner = rig.AddLane({0, 0, 0}, {200, 0, 0});
    const int kerb = rig.AddLane({0, 0, -3.5f}, {200, 0, -3.5f});
    rig.manager.lanes[std::size_t(inner)].laneLinkRight = kerb;
    rig.manager.lanes[std::size_t(kerb)].laneLinkLeft = inner;
    rig.Bake();
    TrafficRig::Car car = rig.AddCar({40, 0, 0}, kNavEast, inner, 10, 10.0f);
    const int id = car.nav->myID;
    // The point is both reserved and entered in the car's own list, so that the two records agree.
    // The entry's order is point, lane, connector, with -1 for a point on the lane itself.
    ASSERT_TRUE(rig.LanePoint(inner, 10).TryReserve(id, car.ai));
    car.nav->reservedPoints.push_back({10, inner, -1});
    rig.LanePoint(kerb, 13).TryReserve(-9, nullptr);   // a road block three points along the kerb lane

    // The kerb lane is refused because of its point 13. The change must then undo what it took on
    // the way, inner points 11 and 12, yet leave point 10, which the car already held.
    EXPECT_FALSE(car.nav->LaneChange(true));
    EXPECT_EQ(car.nav->currentLane, inner);
    EXPECT_TRUE(car.nav->reservedChangeLanePoints.empty());
    EXPECT_TRUE(rig.LanePoint(inner, 10).IsHeldBy(id)) << "held before the search: kept";
    EXPECT_TRUE(rig.LanePoint(inner, 11).IsFree());
    EXPECT_TRUE(rig.LanePoint(inner, 12).IsFree());

    // With the block gone the same call succeeds, which shows that the block alone stood in the
    // way.
    rig.LanePoint(kerb, 13).ReleaseIfHeldBy(-9);
    EXPECT_TRUE(car.nav->LaneChange(true));
    EXPECT_EQ(car.nav->currentLane, kerb);
}

TEST(TrafficRoutes, FullTargetLanesKeepTheLastConnectorOnlyWhileItFitsTheLane)
{
    TrafficRig rig;
    const int wide = rig.AddLane({0, 0, 0}, {20, 0, 0});
    const int narrow = rig.AddLane({0, 0, 50}, {20, 0, 50});
    std::vector<int> targets;
    // The targets lie 10 m apart. The first three are reached from the wide lane and the fourth
    // from the narrow one.
    for (int t = 0; t < 4; ++t) targets.push_back(rig.AddLane({30, 0, 10.0f * t}, {50, 0, 10.0f * t}));
    for (int t = 0; t < 3; ++t) rig.Connect(wide, targets[std::size_t(t)]);
    rig.Connect(narrow, targets[3]);
    rig.Bake();
    TrafficRig::Car car = rig.AddCar({0, 0, 0}, kNavEast, wide, 0);
    // The occupation is written directly instead of placing cars: 80 makes a lane too full to be
    // chosen, 0 leaves it open.
    auto fill = [&](int target, float percent) { rig.manager.lanes[std::size_t(target)].totalOcupation = percent; };

    fill(targets[0], 80.0f);
    fill(targets[1], 80.0f);
    // The calls build on one another, since the car remembers its last choice. This one settles on
    // index 2, the value that the next two checks start from.
    EXPECT_EQ(car.nav->GetNextConnector(wide), 2);
    fill(targets[2], 80.0f);
    EXPECT_EQ(car.nav->GetNextConnector(wide), 2) << "nothing qualifies: the last choice stands";
    fill(targets[3], 80.0f);
    EXPECT_EQ(car.nav->GetNextConnector(narrow), 0) << "index 2 does not exist on a one-connector lane";
    fill(targets[0], 0.0f);
    EXPECT_EQ(car.nav->GetNextConnector(wide), 0);
}

// A gliding car does not stop for the points it cannot hold: with the way ahead held by a road block it drives on
// around a ring of four junctions while its oldest held point stays behind. Its route must still reach past the
// lane it steers along, so that it never runs off the end of its plan.
TEST(TrafficRoutes, AGlidingCarThatOutrunsItsHeldPointsKeepsItsRoutePlannedAhead)
{
    TrafficRig rig;
    const int east = rig.AddLane({0, 0, 0}, {60, 0, 0});
    const int north = rig.AddLane({70, 0, 10}, {70, 0, 70});
    const int west = rig.AddLane({60, 0, 80}, {0, 0, 80});
    const int south = rig.AddLane({-10, 0, 70}, {-10, 0, 10});
    rig.Connect(east, north);
    rig.Connect(north, west);
    rig.Connect(west, south);
    rig.Connect(south, east);
    rig.Bake();
    // The counter is atomic because a threaded log callback may run on another thread than the
    // test.
    std::atomic<int> routeEnds{0};
    const int watch = rig.harness.engine().log().AddThreadedCallback([&](const std::string& message, const std::string&, LogType) {
        if (message == "not switching2!") ++routeEnds;
    });
    TrafficRig::Car car = rig.AddCar({8, 0, 0}, kNavEast, east, 2, 10.0f);
    car.ai->simplePhysics = true;
    // Point 6 lies at 24 m, 16 m in front of the car.
    rig.LanePoint(east, 6).TryReserve(-9, nullptr);   // a road block a few points ahead

    constexpr float kStep = 0.02f;
    std::vector<int> lanesDriven{east};
    // The loop ends at the sixth lane entered. A lap is about 297 m, and 4000 frames of 0.2 m
    // allow 800 m, so a car that gets stuck ends the loop instead of hanging the test.
    for (int frame = 0; frame < 4000 && lanesDriven.size() < 6; ++frame) {
        car.nav->NavigateToWaypoints();
        car.ai->Step(10.0f, kStep);
        Transform& at = car.ai->transform();
        const Vector3 toTarget = car.ai->targetPoint - at.position();
        // The test moves the car itself, by at most the distance left so that it cannot overshoot
        // the target. A target almost underneath it gives no usable direction and is skipped.
        if (toTarget.magnitude() > 0.01f) {
            at.SetPositionAndRotation(at.position() + toTarget.normalized() * std::min(10.0f * kStep, toTarget.magnitude()),
                                      Quaternion::LookRotation(toTarget));
        }
        // Lanes are noted only while the car is off the connectors, and once per entry, so the
        // list gives the order in which they were driven.
        if (!car.nav->travelingOnConector && car.nav->currentLane != lanesDriven.back()) {
            lanesDriven.push_back(car.nav->currentLane);
        }
    }
    // The callback refers to a local counter, so it has to go before that counter does.
    rig.harness.engine().log().RemoveCallback(watch);
    // The first entry is the starting lane, so five entries mean four junctions crossed, and entry
    // 3 is the lane after north and west.
    EXPECT_GE(lanesDriven.size(), 5u) << "the car went round the ring past four junctions";
    EXPECT_EQ(routeEnds.load(), 0);
    EXPECT_EQ(lanesDriven[1], north);
    EXPECT_EQ(lanesDriven[3], south);
}
