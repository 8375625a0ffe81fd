// The city's road graph as the traffic finds it: joined, symmetric, and with the limits the city asks for.
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "content/sectors/WorldLayout.h"
#include "content/traffic/CityRoadNetwork.h"
#include "world/traffic/TSMainManager.h"

namespace {

// Builds the road graph once and shares it between the tests of this suite, because they only read
// it. A test that changed a lane would change it for the tests that run after it.
class CityGraph : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        harness = new EngineHarness();
        manager = &CityRoadNetwork::Build(harness->engine());
    }
    static void TearDownTestSuite()
    {
        // The manager was built in the harness's engine and is not owned here, so only the harness
        // is deleted. Both pointers are then cleared so that neither outlives its object.
        delete harness;
        harness = nullptr;
        manager = nullptr;
    }
    static std::vector<TSLaneInfo>& lanes() { return manager->lanes; }

    static EngineHarness* harness;
    static TSMainManager* manager;
};
EngineHarness* CityGraph::harness = nullptr;
TSMainManager* CityGraph::manager = nullptr;

// Compares squared distance, so 1e-6 means the points lie within 1 mm of each other.
bool Near(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-6f; }

// Index of the lane starting at `start` (within 1 cm), or -1.
int LaneStartingAt(const std::vector<TSLaneInfo>& lanes, Vector3 start)
{
    // Takes the first match in index order and reads each lane's first point, so a lane must have
    // at least one.
    for (std::size_t l = 0; l < lanes.size(); ++l) {
        if ((lanes[l].points.front().point - start).sqrMagnitude() < 1e-4f) return static_cast<int>(l);
    }
    return -1;
}

}  // namespace

TEST_F(CityGraph, EveryConnectorJoinsALaneEndToALaneStart)
{
    ASSERT_FALSE(lanes().empty());
    for (std::size_t l = 0; l < lanes().size(); ++l) {
        const TSLaneInfo& lane = lanes()[l];
        ASSERT_GE(lane.points.size(), 2u);
        EXPECT_FLOAT_EQ(lane.laneWidth, 2.5f);
        // Bounds the spacing of the lane's points at 4 m, with a millimetre of slack for float
        // rounding. The connectors further down are held to a finer 2.3 m.
        for (const TSPoints& p : lane.points) EXPECT_LE(p.distanceToNextPoint, 4.0f + 1e-3f) << "lane " << l;
        for (const TSLaneConnector& c : lane.connectors) {
            ASSERT_GE(c.nextLane, 0);
            ASSERT_LT(c.nextLane, static_cast<int>(lanes().size()));
            // A connector is stored under the lane it leaves, and must name that same lane as its
            // previous one. Leading back into its own lane is ruled out as well.
            EXPECT_EQ(c.previousLane, static_cast<int>(l));
            EXPECT_NE(c.nextLane, static_cast<int>(l));
            EXPECT_TRUE(Near(c.points.front().point, lane.points.back().point)) << "lane " << l;
            EXPECT_TRUE(Near(c.points.back().point, lanes()[std::size_t(c.nextLane)].points.front().point));
            // The vehicle type is a set of bits, so zero would be a connector that admits no
            // vehicle.
            EXPECT_NE(c.vehicleType, 0);
            for (const TSPoints& p : c.points) EXPECT_LE(p.distanceToNextPoint, 2.3f + 1e-3f);
        }
    }
}

// Whether the lane lies on the apron loop round `area` (its lanes run a lane's width outside the area at most).
bool OnApron(const TSLaneInfo& lane, const WorldLayout::Area& area)
{
    // Both ends must lie inside the widened area, so a lane that merely starts or stops at the
    // apron is not counted as part of its loop.
    const float margin = WorldLayout::kLaneWidth;
    const WorldLayout::Area around{area.minX - margin, area.minZ - margin, area.maxX + margin, area.maxZ + margin};
    return around.Contains(lane.conectorA.x, lane.conectorA.z) && around.Contains(lane.conectorB.x, lane.conectorB.z);
}

bool OnAnApron(const TSLaneInfo& lane)
{
    return OnApron(lane, CityRoadNetwork::kAirportParkingApron) || OnApron(lane, CityRoadNetwork::kAirportSpecialApron);
}

TEST_F(CityGraph, ApronLoopsAreSlowClosedAndForTheAirportsVehiclesAlone)
{
    using VT = TSLaneInfo::VehicleType;
    // Compared for equality below, not through Admits, so a lane that let in a further vehicle
    // type beside the airport's would fail too.
    const int airportOnly = TSLaneInfo::Bit(VT::AiportVehicle);
    for (const WorldLayout::Area& area : {CityRoadNetwork::kAirportParkingApron, CityRoadNetwork::kAirportSpecialApron}) {
        int apronLanes = 0;
        for (const TSLaneInfo& lane : lanes()) {
            if (!OnApron(lane, area)) continue;
            ++apronLanes;
            EXPECT_FLOAT_EQ(lane.maxSpeed, CityRoadNetwork::kApronSpeedKmh);
            EXPECT_EQ(lane.vehicleType, airportOnly);
            ASSERT_EQ(lane.connectors.size(), 1u) << "every side turns into the next: the loop never ends";
            const TSLaneConnector& turn = lane.connectors.front();
            EXPECT_EQ(turn.vehicleType, airportOnly);
            EXPECT_TRUE(OnApron(lanes()[std::size_t(turn.nextLane)], area)) << "a loop stays on its own apron";
            // Each lane of the loop is one side of a rectangle, so its only way on has to be a
            // turn.
            EXPECT_NE(turn.direction, TSLaneConnector::Direction::Straight);
            ASSERT_GE(lane.laneLinkLeft, 0);
            // The subtraction gives this lane's index. It works because the loop holds a reference
            // into the contiguous lane vector; with a copy of the lane it would be meaningless.
            // Oncoming lanes each have the other on their left, so both links are left links.
            EXPECT_EQ(lanes()[std::size_t(lane.laneLinkLeft)].laneLinkLeft, &lane - lanes().data()) << "the oncoming lane";
        }
        EXPECT_EQ(apronLanes, 8) << "four sides, one lane each way";
    }
}

TEST_F(CityGraph, OnlyTheAvenueRunEndsWithoutAJunction)
{
    int deadEnds = 0;
    for (const TSLaneInfo& lane : lanes()) {
        if (OnAnApron(lane)) continue;
        // The border streets' lanes lie up to a road's half width outside the city; the run starts beyond them.
        const float runStart = WorldLayout::kCity.maxX + WorldLayout::kRoadHalfWidth;
        // The smaller x of the two ends decides, so a lane is judged alike whichever way it runs.
        // A lane counts as the run's only when both ends lie at or beyond runStart.
        const bool inCity = Mathf::Min(lane.conectorA.x, lane.conectorB.x) < runStart;
        EXPECT_FLOAT_EQ(lane.maxSpeed, inCity ? 50.0f : 80.0f);
        EXPECT_EQ(lane.Admits(TSLaneInfo::VehicleType::AiportVehicle), !inCity);
        EXPECT_TRUE(lane.Admits(TSLaneInfo::VehicleType::Bus) && lane.Admits(TSLaneInfo::VehicleType::Taxi));
        if (!lane.connectors.empty()) continue;
        ++deadEnds;
        // A lane without connectors must end at the far end of the straight, measured from the
        // spawn. An unjoined lane inside the city would fail here, even if the total still came to
        // two.
        EXPECT_FLOAT_EQ(lane.conectorB.x, WorldLayout::kCitySpawnPosition.x + WorldLayout::kStraightLength);
    }
    EXPECT_EQ(deadEnds, 2) << "the two eastbound lanes at the end of the straight";
}

// Walks every point of every connector. If point p of connector c on lane l lists another point as
// crossing it, that point's own list must name (l, c, p) in return.
TEST_F(CityGraph, CrossingListsAreSymmetric)
{
    int crossings = 0;
    for (int l = 0; l < static_cast<int>(lanes().size()); ++l) {
        for (int c = 0; c < static_cast<int>(lanes()[std::size_t(l)].connectors.size()); ++c) {
            const auto& points = lanes()[std::size_t(l)].connectors[std::size_t(c)].points;
            for (int p = 0; p < static_cast<int>(points.size()); ++p) {
                for (const TSConnectorOtherPoints& other : points[std::size_t(p)].otherConnectorsPoints) {
                    ++crossings;
                    const TSPoints* back = manager->Point(other);
                    ASSERT_NE(back, nullptr);
                    ASSERT_NE(other.connector, -1);
                    const auto& list = back->otherConnectorsPoints;
                    // Looks through the whole list, because a point may be crossed by several
                    // connectors and their order carries no meaning.
                    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const TSConnectorOtherPoints& b) {
                        return b.lane == l && b.connector == c && b.pointIndex == p;
                    }));
                }
            }
        }
    }
    // Without a single crossing the loops above would check nothing and still pass, so at least
    // one is required.
    EXPECT_GT(crossings, 0);
}

TEST_F(CityGraph, ParallelIndicesPointBack)
{
    int links = 0;
    for (int l = 0; l < static_cast<int>(lanes().size()); ++l) {
        const TSLaneInfo& lane = lanes()[std::size_t(l)];
        // Side 0 is the right neighbour and side 1 the left; a negative link means that there is
        // none.
        for (int side = 0; side < 2; ++side) {
            const int link = side == 0 ? lane.laneLinkRight : lane.laneLinkLeft;
            if (link < 0) continue;
            const TSLaneInfo& other = lanes()[std::size_t(link)];
            const bool sameWay = (side == 0 ? other.laneLinkLeft : other.laneLinkRight) == l;
            const bool oncoming = (side == 0 ? other.laneLinkRight : other.laneLinkLeft) == l;
            // Exactly one may hold. If lane 4 has lane 5 on its right, lane 5 has lane 4 either on
            // its left (same way) or on its right (oncoming), never on both sides or neither.
            ASSERT_TRUE(sameWay != oncoming) << "lane " << l << " and its neighbour " << link;
            for (int p = 0; p < static_cast<int>(lane.points.size()); ++p) {
                const TSPoints& point = lane.points[std::size_t(p)];
                const int index = side == 0 ? point.rightParalelLaneIndex : point.leftParalelLaneIndex;
                ASSERT_GE(index, 0);
                const TSPoints& beside = other.points[std::size_t(index)];
                // A same-way neighbour sees this lane on its other side, an oncoming one on the same side.
                const bool backOnRight = sameWay ? side == 1 : side == 0;
                // Going across and back must return to the same point: if point 3 has index 7
                // beside it, point 7 of the neighbour must have index 3. It follows that no two
                // points of a lane share one point beside them.
                EXPECT_EQ(backOnRight ? beside.rightParalelLaneIndex : beside.leftParalelLaneIndex, p);
                ++links;
            }
        }
    }
    EXPECT_GT(links, 0);
}

TEST_F(CityGraph, TheSpawnLaneTurnsStraightOnAndLeftAndSideStreetsGiveWay)
{
    using D = TSLaneConnector::Direction;
    const float stop = CityRoadNetwork::kStopLineFromJunctionCentre;
    // The spawn's inner eastbound avenue lane, from the junction at the origin.
    const int spawnLane = LaneStartingAt(lanes(), {stop, 0.0f, WorldLayout::kCitySpawnPosition.z});
    ASSERT_GE(spawnLane, 0);
    const TSLaneInfo& avenue = lanes()[std::size_t(spawnLane)];
    // The inner lane offers left and straight on, in that order; the right turn belongs to the
    // kerb lane beside it, where it comes last.
    ASSERT_EQ(avenue.connectors.size(), 2u);
    EXPECT_EQ(avenue.connectors[0].direction, D::Left);
    EXPECT_EQ(avenue.connectors[1].direction, D::Straight);
    EXPECT_FALSE(avenue.connectors[1].forcedStop);
    const TSLaneInfo& kerb = lanes()[std::size_t(avenue.laneLinkRight)];
    EXPECT_EQ(kerb.laneLinkLeft, spawnLane);
    EXPECT_EQ(kerb.connectors.back().direction, D::Right);

    // The northbound street at x = 100 meets the avenue: it stops and yields to the avenue's traffic.
    const int side = LaneStartingAt(lanes(), {100.0f + 0.5f * WorldLayout::kLaneWidth, 0.0f, -100.0f + stop});
    // The lane is looked up by where it starts: half a lane width east of the street's centre line
    // and just past the stop line of the junction at z = -100. From there it runs north to the
    // avenue.
    ASSERT_GE(side, 0);
    for (const TSLaneConnector& c : lanes()[std::size_t(side)].connectors) {
        EXPECT_TRUE(c.forcedStop);
        // Strictly lower for each pair, so even the side street's highest priority stays below the
        // avenue's lowest.
        for (const TSLaneConnector& a : avenue.connectors) EXPECT_LT(c.priority, a.priority);
    }
    const auto& turn = avenue.connectors[0].points;
    // The first and last points are left out because they coincide with the ends of the joined
    // lanes; of five points, 1 to 3 are checked. Writing i + 1 < size avoids the wrap-around that
    // size - 1 would give on an empty list.
    for (std::size_t i = 1; i + 1 < turn.size(); ++i) EXPECT_LT(turn[i].maxSpeedLimit, 50.0f) << "a left turn is a curve";
}
