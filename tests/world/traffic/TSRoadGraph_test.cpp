// The road graph's records and the baking of its derived data, on small hand-laid graphs.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineHarness.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "world/traffic/TSMainManager.h"
#include "world/traffic/TSPlayerFinder.h"
#include "world/traffic/TSRoadGraphBaker.h"

namespace {

// Sets just the two ends; the points come from the baking.
TSLaneInfo StraightLane(Vector3 a, Vector3 b)
{
    TSLaneInfo lane;
    lane.conectorA = a;
    lane.conectorB = b;
    return lane;
}

// The previous lane is left unset, as the baker fills it in from the lane that owns the connector.
TSLaneConnector Path(Vector3 a, std::vector<Vector3> middle, Vector3 b, int nextLane)
{
    TSLaneConnector connector;
    connector.conectorA = a;
    connector.middlePoints = std::move(middle);
    connector.conectorB = b;
    connector.nextLane = nextLane;
    return connector;
}

// Returns the inner points of an arc from the centre's -x side to its +z side. Both ends are left
// out because the connector supplies them itself: 24 steps give 23 points, 3.75 degrees apart.
std::vector<Vector3> QuarterCircle(Vector3 centre, float radius, int steps)
{
    std::vector<Vector3> arc;
    for (int i = 1; i < steps; ++i) {
        const float angle = 0.5f * Mathf::kPI * static_cast<float>(i) / static_cast<float>(steps);
        arc.push_back(centre + Vector3(-radius * std::cos(angle), 0.0f, radius * std::sin(angle)));
    }
    return arc;
}

// The harness must be declared before the manager, whose initialiser spawns it through the
// harness. Each test gets a fresh, empty graph.
class RoadGraph : public ::testing::Test {
protected:
    EngineHarness harness;
    TSMainManager& manager = harness.Spawn<TSMainManager>();
};

}  // namespace

TEST(RoadGraphRecords, PointHolderFollowsTheReservationRule)
{
    TSPoints point;
    EXPECT_TRUE(point.IsFree());
    auto* car = reinterpret_cast<TSTrafficAI*>(&point);   // only compared, never used
    EXPECT_TRUE(point.TryReserve(7, car));
    EXPECT_TRUE(point.IsHeldByCar());
    EXPECT_FALSE(point.TryReserve(8, nullptr)) << "another id may not take a held point";
    point.ReleaseIfHeldBy(8);
    EXPECT_TRUE(point.IsHeldBy(7)) << "only the holder frees a point";
    point.ReleaseIfHeldBy(7);
    EXPECT_TRUE(point.IsFree());
    EXPECT_EQ(point.carwhoReserved, nullptr);
    // A negative id without a car is how a light or a road block holds a point.
    EXPECT_TRUE(point.TryReserve(-3, nullptr));
    EXPECT_TRUE(point.IsHeldByLightOrBlock());
}

TEST(RoadGraphRecords, SpawnAcceptanceRoundsDensityHalfToEven)
{
    struct Case { float density, occupation; bool accepts; };
    // Density times 100 is rounded and compared with the occupation, equality included. 42.5
    // rounds to the even 42, so 42 is accepted and 42.5 refused, where rounding up to 43 would
    // accept both. 43.5 rounds to 44, which cutting off the fraction would refuse.
    const Case cases[] = {
        {0.0f, 0.0f, true}, {0.0f, 0.1f, false}, {1.0f, 100.0f, true}, {0.425f, 42.0f, true}, {0.425f, 42.5f, false},
        {0.435f, 44.0f, true},
    };
    for (const Case& c : cases) {
        TSLaneInfo lane;
        lane.trafficDensity = c.density;
        lane.totalOcupation = c.occupation;
        EXPECT_EQ(lane.AcceptsSpawn(), c.accepts) << c.density << " at " << c.occupation;
    }
}

// The 8 m lane has points 0 to 2 and one connector. The checks go one past the end of each index
// in turn, and below zero for the lane. Connector -1 addresses the lane's own points in Point, but
// in Connector it finds nothing.
TEST_F(RoadGraph, AddressesOutOfRangeFindNothing)
{
    manager.lanes.push_back(StraightLane({0, 0, 0}, {8, 0, 0}));
    manager.lanes[0].connectors.push_back(Path({8, 0, 0}, {}, {12, 0, 0}, -1));
    TSRoadGraphBaker::Bake(manager);
    EXPECT_NE(manager.Point(0, -1, 2), nullptr);
    EXPECT_NE(manager.Point(0, 0, 1), nullptr);
    EXPECT_EQ(manager.Point(0, -1, 3), nullptr);
    EXPECT_EQ(manager.Point(0, 1, 0), nullptr);
    EXPECT_EQ(manager.Point(1, -1, 0), nullptr);
    EXPECT_EQ(manager.Point(-1, -1, 0), nullptr);
    EXPECT_EQ(manager.Connector(0, -1), nullptr);
}

TEST(RoadGraphBaking, ResampleSpreadsPointsEvenlyNoFartherThanTheSpacing)
{
    struct Case { float length, spacing; std::size_t points; };
    // The number of gaps is length / spacing rounded up, and there is one point more than gaps: 10
    // / 4 gives 3 gaps of 3.33 m and 4 points. A 1 m path still keeps both ends. 6.9 / 2.3 is
    // whole only up to float rounding and must not gain a fourth gap.
    const Case cases[] = {{10.0f, 4.0f, 4}, {8.0f, 4.0f, 3}, {86.0f, 4.0f, 23}, {1.0f, 4.0f, 2}, {6.9f, 2.3f, 4}};
    for (const Case& c : cases) {
        const auto points = TSRoadGraphBaker::Resample({0, 0, 0}, {}, {c.length, 0, 0}, c.spacing);
        ASSERT_EQ(points.size(), c.points) << c.length;
        const float step = c.length / static_cast<float>(c.points - 1);
        for (std::size_t i = 1; i < points.size(); ++i) EXPECT_NEAR(points[i].x - points[i - 1].x, step, 1e-4f);
        EXPECT_TRUE(points.back().Equals(Vector3(c.length, 0, 0)));
    }
    // Distance is measured along the bend, not straight across: 8 m at 2 m spacing makes four
    // gaps, which puts point 2 on the corner and point 3 2 m beyond it.
    const auto bent = TSRoadGraphBaker::Resample({0, 0, 0}, {{4, 0, 0}}, {4, 0, 4}, 2.0f);
    ASSERT_EQ(bent.size(), 5u);
    EXPECT_NEAR(bent[2].x, 4.0f, 1e-5f);
    EXPECT_NEAR(bent[3].z, 2.0f, 1e-5f);
}

TEST_F(RoadGraph, SpacingLengthsAndCurveLimitsAreFilled)
{
    manager.lanes.push_back(StraightLane({-20, 0, 0}, {0, 0, 0}));
    manager.lanes.push_back(StraightLane({7, 0, 7}, {7, 0, 27}));
    // The arc about (7, 0, 0) starts where the first lane ends and finishes where the second
    // begins, turning from +x... to +z around a radius of 7 m.
    manager.lanes[0].connectors.push_back(Path({0, 0, 0}, QuarterCircle({7, 0, 0}, 7.0f, 24), {7, 0, 7}, 1));
    TSRoadGraphBaker::Bake(manager);

    const TSLaneInfo& lane = manager.lanes[0];
    EXPECT_NEAR(lane.totalDistance, 20.0f, 1e-4f);
    EXPECT_EQ(lane.points.size(), 6u);
    // The last point has no next one and stores zero, so the distances of a path add up to its
    // total length.
    EXPECT_FLOAT_EQ(lane.points.back().distanceToNextPoint, 0.0f);
    for (const TSPoints& p : lane.points) EXPECT_FLOAT_EQ(p.maxSpeedLimit, 1000.0f) << "a straight has no limit";

    const TSLaneConnector& turn = lane.connectors[0];
    EXPECT_EQ(turn.previousLane, 0);
    // The path is made of short chords, slightly shorter than the true arc of 11.0 m, hence the
    // tolerance.
    EXPECT_NEAR(turn.totalDistance, 0.5f * Mathf::kPI * 7.0f, 0.05f);
    float sum = 0.0f;
    for (const TSPoints& p : turn.points) {
        sum += p.distanceToNextPoint;
        EXPECT_LE(p.distanceToNextPoint, 2.3f + 1e-4f);
    }
    EXPECT_FLOAT_EQ(sum, turn.totalDistance);
    // The limit follows from the curve's radius: 0.7 times the root of 9.81 x 7 is 5.8 m/s, and
    // 3.6 turns that into km/h.
    const float expected = 0.7f * std::sqrt(9.81f * 7.0f) * 3.6f;   // about 21 km/h
    // The first and last points are left out, as within the connector they have a neighbour on one
    // side only and so no bend to measure.
    for (std::size_t i = 1; i + 1 < turn.points.size(); ++i) EXPECT_NEAR(turn.points[i].maxSpeedLimit, expected, 1.0f);
}

TEST_F(RoadGraph, ParallelIndicesPointAtTheMatchingPointOfLinkedLanesOnly)
{
    manager.lanes.push_back(StraightLane({0, 0, 0}, {40, 0, 0}));        // 0: inner eastbound
    manager.lanes.push_back(StraightLane({0, 0, -3.5f}, {40, 0, -3.5f}));  // 1: outer eastbound
    manager.lanes.push_back(StraightLane({40, 0, 3.5f}, {0, 0, 3.5f}));    // 2: inner westbound
    manager.lanes.push_back(StraightLane({0, 0, -30}, {40, 0, -30}));      // 3: far away
    manager.lanes[0].laneLinkRight = 1;
    manager.lanes[1].laneLinkLeft = 0;
    manager.lanes[0].laneLinkLeft = 2;
    // Opposite lanes are each other's left neighbour, because left is taken in the direction of
    // travel.
    manager.lanes[2].laneLinkLeft = 0;
    // This link is set on purpose although lane 3 is far off: a link alone must not produce a
    // parallel index.
    manager.lanes[1].laneLinkRight = 3;
    TSRoadGraphBaker::Bake(manager);

    const auto& inner = manager.lanes[0].points;
    // The 40 m lanes have points 0 to 10. Inner point 3 matches outer point 3 and westbound point
    // 7, and following the index back from either neighbour must lead to 3 again.
    for (int i = 0; i < static_cast<int>(inner.size()); ++i) {
        const TSPoints& p = inner[std::size_t(i)];
        EXPECT_EQ(p.rightParalelLaneIndex, i);
        EXPECT_EQ(manager.lanes[1].points[std::size_t(p.rightParalelLaneIndex)].leftParalelLaneIndex, i);
        EXPECT_EQ(p.leftParalelLaneIndex, static_cast<int>(inner.size()) - 1 - i) << "the opposite lane runs backwards";
        EXPECT_EQ(manager.lanes[2].points[std::size_t(p.leftParalelLaneIndex)].leftParalelLaneIndex, i);
        EXPECT_EQ(manager.lanes[1].points[std::size_t(i)].rightParalelLaneIndex, -1) << "a lane 26.5 m away is no neighbour";
    }
}

TEST_F(RoadGraph, CrossingPointsAreFoundBothWaysAndNowhereElse)
{
    manager.lanes.push_back(StraightLane({-20, 0, 0}, {-10, 0, 0}));   // 0 -> east
    manager.lanes.push_back(StraightLane({10, 0, 0}, {20, 0, 0}));     // 1
    manager.lanes.push_back(StraightLane({0, 0, -20}, {0, 0, -10}));   // 2 -> north
    manager.lanes.push_back(StraightLane({0, 0, 10}, {0, 0, 20}));     // 3
    manager.lanes.push_back(StraightLane({-20, 0, 50}, {-10, 0, 50}));  // 4 far north
    manager.lanes.push_back(StraightLane({10, 0, 50}, {20, 0, 50}));    // 5
    manager.lanes[0].connectors.push_back(Path({-10, 0, 0}, {}, {10, 0, 0}, 1));
    manager.lanes[2].connectors.push_back(Path({0, 0, -10}, {}, {0, 0, 10}, 3));
    manager.lanes[4].connectors.push_back(Path({-10, 0, 50}, {}, {10, 0, 50}, 5));
    TSRoadGraphBaker::Bake(manager);

    int crossings = 0;
    // These are the lanes that own a connector. The two paths through the origin may list each
    // other's points, while the one 50 m to the north must neither list a point nor be listed.
    for (int l : {0, 2, 4}) {
        const auto& points = manager.lanes[std::size_t(l)].connectors[0].points;
        for (int p = 0; p < static_cast<int>(points.size()); ++p) {
            for (const TSConnectorOtherPoints& other : points[std::size_t(p)].otherConnectorsPoints) {
                ++crossings;
                EXPECT_NE(other.lane, 4);
                EXPECT_NE(l, 4);
                const auto& back = manager.Point(other)->otherConnectorsPoints;
                // If one point names another as crossing, the other must name it back with the
                // same lane, connector and index, so that the conflict can be seen from either
                // path.
                const bool symmetric = std::any_of(back.begin(), back.end(), [&](const TSConnectorOtherPoints& b) {
                    return b.lane == l && b.connector == 0 && b.pointIndex == p;
                });
                EXPECT_TRUE(symmetric) << l << "/" << p;
                EXPECT_LT(Vector3::Distance(manager.Point(other)->point, points[std::size_t(p)].point), 2.5f);
            }
        }
    }
    // Without this count the test would also pass on a graph where no crossing was found, because
    // the loop above would check nothing.
    EXPECT_GT(crossings, 0) << "the two paths cross at the origin";
}

TEST_F(RoadGraph, NeighbourPointsWalkAcrossJunctionsBothWays)
{
    manager.lanes.push_back(StraightLane({-20, 0, 0}, {0, 0, 0}));
    manager.lanes.push_back(StraightLane({4.6f, 0, 0}, {24.6f, 0, 0}));
    manager.lanes[0].connectors.push_back(Path({0, 0, 0}, {}, {4.6f, 0, 0}, 1));
    TSRoadGraphBaker::Bake(manager);

    // Looks for an exact address among a point's neighbours; connector -1 stands for a point on
    // the lane itself.
    auto has = [](const TSPoints& p, int lane, int connector, int index) {
        return std::any_of(p.nearbyPoints.begin(), p.nearbyPoints.end(), [&](const TSConnectorOtherPoints& n) {
            return n.lane == lane && n.connector == connector && n.pointIndex == index;
        });
    };
    const TSLaneConnector& path = manager.lanes[0].connectors[0];
    // The next four checks follow the chain over the junction in both directions. Lane 0 ends at
    // point 5, and the connector's points are addressed through lane 0, which owns it, even when
    // seen from lane 1.
    EXPECT_TRUE(has(manager.lanes[0].points.back(), 0, 0, 0));
    EXPECT_TRUE(has(path.points.front(), 0, -1, 5));
    EXPECT_TRUE(has(path.points.back(), 1, -1, 0));
    EXPECT_TRUE(has(manager.lanes[1].points.front(), 0, 0, static_cast<int>(path.points.size()) - 1));
    // Inside a lane the neighbours are simply the points before and after.
    EXPECT_TRUE(has(manager.lanes[0].points[2], 0, -1, 1));
    EXPECT_TRUE(has(manager.lanes[0].points[2], 0, -1, 3));
    EXPECT_EQ(manager.lanes[0].points.front().nearbyPoints.size(), 1u) << "nothing leads into the first lane";
}

TEST_F(RoadGraph, TheNearestPointTrackerWalksOneNeighbourAFrame)
{
    manager.lanes.push_back(StraightLane({0, 0, 0}, {40, 0, 0}));
    TSRoadGraphBaker::Bake(manager);
    GameObject& player = harness->CreateGameObject("Player");
    player.transform().SetPosition({1, 0, 0});
    TSPlayerFinder& finder = player.AddComponent<TSPlayerFinder>();
    std::vector<int> reported;
    // The subscription is made before the first frame, so a report of the first find would land in
    // the list too.
    finder.onPointChanged.Add(finder, 1, [&](int, int connector, int point) {
        EXPECT_EQ(connector, -1);
        reported.push_back(point);
    });
    // At x = 1 the nearest point is point 0, with point 1 at 4 m.
    harness.frames(1);
    EXPECT_EQ(finder.pointFound, 0);
    EXPECT_EQ(finder.currentPoint, &manager.lanes[0].points[0]);

    player.transform().SetPosition({40, 0, 0});   // teleported to the far end
    // The tracker moves by one neighbour a frame instead of jumping to point 10. The list starts
    // at 1, so finding point 0 earlier raised no report.
    harness.frames(3);
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3}));
    // Seven more frames would do to reach point 10; the rest show that standing still adds nothing
    // to the ten reports.
    harness.frames(20);
    EXPECT_EQ(finder.pointFound, 10);
    EXPECT_EQ(reported.size(), 10u) << "no report once it stands on the nearest point";
}
