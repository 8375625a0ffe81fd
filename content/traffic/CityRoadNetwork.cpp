#include "content/traffic/CityRoadNetwork.h"

#include <array>
#include <map>
#include <tuple>

#include "content/sectors/WorldLayout.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "world/traffic/TSMainManager.h"
#include "world/traffic/TSRoadGraphBaker.h"

static_assert(CityRoadNetwork::kStopLineFromJunctionCentre == WorldLayout::kRoadHalfWidth + WorldLayout::kPavementWidth);

namespace {

using VehicleType = TSLaneInfo::VehicleType;
using Direction = TSLaneConnector::Direction;

// Headings on the ground: east, north, west, south (each a quarter turn left of the one before).
enum Heading { kEast = 0, kNorth = 1, kWest = 2, kSouth = 3 };
constexpr std::array<Vector3, 4> kForward{Vector3{1, 0, 0}, Vector3{0, 0, 1}, Vector3{-1, 0, 0}, Vector3{0, 0, -1}};

Vector3 Forward(int heading) { return kForward[static_cast<std::size_t>(heading)]; }
int LeftOf(int heading) { return (heading + 1) % 4; }
int RightOf(int heading) { return (heading + 3) % 4; }
int Opposite(int heading) { return (heading + 2) % 4; }
// Traffic keeps right; lane 0 runs next to the centre line, lane 1 next to the kerb.
Vector3 LaneOffset(int heading, int lane)
{
    return Forward(RightOf(heading)) * ((static_cast<float>(lane) + 0.5f) * WorldLayout::kLaneWidth);
}

constexpr int kCityVehicles = (1 << (static_cast<int>(VehicleType::OffroadPickup) + 1)) - 1;   // Default..OffroadPickup
constexpr int kAirportRunVehicles = kCityVehicles | TSLaneInfo::Bit(VehicleType::AiportVehicle);
constexpr int kApronVehicles = TSLaneInfo::Bit(VehicleType::AiportVehicle);
constexpr int kStreets = WorldLayout::kStreetCount;
constexpr int kAvenueRow = 5;
static_assert(WorldLayout::kCity.minZ + kAvenueRow * WorldLayout::kBlockSize == WorldLayout::kMainAvenueZ);
constexpr float kRunEndX = WorldLayout::kCitySpawnPosition.x + WorldLayout::kStraightLength;

constexpr int kConnectorCurveSteps = 12;
constexpr int kBasePriority = 1;
constexpr int kThroughPriority = 2;
constexpr int kAvenueBonus = 2;

Vector3 StreetCrossing(int i, int j)
{
    return {WorldLayout::kCity.minX + static_cast<float>(i) * WorldLayout::kBlockSize, 0.0f,
            WorldLayout::kCity.minZ + static_cast<float>(j) * WorldLayout::kBlockSize};
}

struct Junction {
    int i, j;
};

// Lanes by where they meet a junction: (i, j, arm heading seen from the junction, leaving?, lane 0/1).
using LaneKey = std::tuple<int, int, int, bool, int>;

class Layout {
public:
    explicit Layout(TSMainManager& target) : manager(target) {}

    void Streets()
    {
        for (int j = 0; j < kStreets; ++j) {
            for (int i = 0; i + 1 < kStreets; ++i) Segment({i, j}, {i + 1, j}, kEast, WorldLayout::kBlockSize);
        }
        for (int i = 0; i < kStreets; ++i) {
            for (int j = 0; j + 1 < kStreets; ++j) Segment({i, j}, {i, j + 1}, kNorth, WorldLayout::kBlockSize);
        }
        AvenueRun();
    }

    void Aprons()
    {
        ApronLoop(CityRoadNetwork::kAirportParkingApron);
        ApronLoop(CityRoadNetwork::kAirportSpecialApron);
    }

    void Junctions()
    {
        for (int j = 0; j < kStreets; ++j) {
            for (int i = 0; i < kStreets; ++i) JunctionAt({i, j});
        }
    }

private:
    TSMainManager& manager;
    std::map<LaneKey, int> byEnd;

    int AddLane(Vector3 a, Vector3 b, float speedKmh, int vehicles)
    {
        TSLaneInfo lane;
        lane.conectorA = a;
        lane.conectorB = b;
        lane.maxSpeed = speedKmh;
        lane.vehicleType = vehicles;
        manager.lanes.push_back(lane);
        return static_cast<int>(manager.lanes.size()) - 1;
    }

    TSLaneInfo& Lane(int index) { return manager.lanes[static_cast<std::size_t>(index)]; }

    // Both ways of one street between junction `from` and the next one along `heading`, `length` m apart; `to`
    // is none (i = -1) for a road that ends without a junction.
    void Segment(Junction from, Junction to, int heading, float length, float speedKmh = CityRoadNetwork::kCitySpeedKmh,
                 int vehicles = kCityVehicles)
    {
        const float stop = CityRoadNetwork::kStopLineFromJunctionCentre;
        const Vector3 start = StreetCrossing(from.i, from.j);
        const Vector3 end = start + Forward(heading) * length;
        const float endInset = to.i < 0 ? 0.0f : stop;
        std::array<int, 2> ahead{}, back{};
        for (int k = 0; k < 2; ++k) {
            ahead[std::size_t(k)] = AddLane(start + Forward(heading) * stop + LaneOffset(heading, k),
                                            end - Forward(heading) * endInset + LaneOffset(heading, k), speedKmh, vehicles);
            const int reverse = Opposite(heading);
            back[std::size_t(k)] = AddLane(end + Forward(reverse) * endInset + LaneOffset(reverse, k),
                                           start - Forward(reverse) * stop + LaneOffset(reverse, k), speedKmh, vehicles);
            byEnd[{from.i, from.j, heading, true, k}] = ahead[std::size_t(k)];
            byEnd[{from.i, from.j, heading, false, k}] = back[std::size_t(k)];
            if (to.i < 0) continue;
            byEnd[{to.i, to.j, reverse, false, k}] = ahead[std::size_t(k)];
            byEnd[{to.i, to.j, reverse, true, k}] = back[std::size_t(k)];
        }
        LinkNeighbours(ahead, back);
        LinkNeighbours(back, ahead);
    }

    // Inner and kerb lane of one way change into each other; the inner lane overtakes on the oncoming inner lane.
    void LinkNeighbours(const std::array<int, 2>& way, const std::array<int, 2>& oncoming)
    {
        Lane(way[0]).laneLinkRight = way[1];
        Lane(way[1]).laneLinkLeft = way[0];
        Lane(way[0]).laneLinkLeft = oncoming[0];
    }

    // The avenue runs on east from the city's edge junction to the end of the straight, faster, shared with
    // the airport's vehicles. It ends without a junction: a car reaching its end leaves traffic.
    void AvenueRun()
    {
        const Vector3 edge = StreetCrossing(kStreets - 1, kAvenueRow);
        Segment({kStreets - 1, kAvenueRow}, {-1, -1}, kEast, kRunEndX - edge.x, CityRoadNetwork::kAvenueRunSpeedKmh,
                kAirportRunVehicles);
    }

    // One lane each way along every side of the area; side s runs from corner s to corner s + 1 (south-west,
    // south-east, north-east, north-west), heading s. Anticlockwise lanes turn left into the next side at
    // each corner, clockwise lanes right into the side before, so a loop never ends.
    void ApronLoop(const WorldLayout::Area& area)
    {
        const std::array<Vector3, 4> corners{Vector3{area.minX, 0.0f, area.minZ}, Vector3{area.maxX, 0.0f, area.minZ},
                                             Vector3{area.maxX, 0.0f, area.maxZ}, Vector3{area.minX, 0.0f, area.maxZ}};
        const float inset = CityRoadNetwork::kApronCornerInset;
        std::array<int, 4> anticlockwise{}, clockwise{};
        for (int s = 0; s < 4; ++s) {
            const Vector3 from = corners[std::size_t(s)];
            const Vector3 to = corners[std::size_t((s + 1) % 4)];
            const int back = Opposite(s);
            anticlockwise[std::size_t(s)] = AddLane(from + Forward(s) * inset + LaneOffset(s, 0),
                                                    to - Forward(s) * inset + LaneOffset(s, 0),
                                                    CityRoadNetwork::kApronSpeedKmh, kApronVehicles);
            clockwise[std::size_t(s)] = AddLane(to + Forward(back) * inset + LaneOffset(back, 0),
                                                from - Forward(back) * inset + LaneOffset(back, 0),
                                                CityRoadNetwork::kApronSpeedKmh, kApronVehicles);
            Lane(anticlockwise[std::size_t(s)]).laneLinkLeft = clockwise[std::size_t(s)];
            Lane(clockwise[std::size_t(s)]).laneLinkLeft = anticlockwise[std::size_t(s)];
        }
        for (int s = 0; s < 4; ++s) {
            CornerTurn(anticlockwise[std::size_t(s)], s, anticlockwise[std::size_t((s + 1) % 4)], Direction::Left);
            CornerTurn(clockwise[std::size_t(s)], Opposite(s), clockwise[std::size_t((s + 3) % 4)], Direction::Right);
        }
    }

    void CornerTurn(int incoming, int heading, int outgoing, Direction direction)
    {
        const TSLaneInfo& from = Lane(incoming);
        const TSLaneInfo& to = Lane(outgoing);
        TSLaneConnector connector;
        connector.conectorA = from.conectorB;
        connector.conectorB = to.conectorA;
        connector.middlePoints = Curve(from.conectorB, Forward(heading), to.conectorA, direction);
        connector.nextLane = outgoing;
        connector.direction = direction;
        connector.vehicleType = kApronVehicles;
        connector.priority = kBasePriority;
        Lane(incoming).connectors.push_back(connector);
    }

    const int* Find(Junction at, int arm, bool leaving, int k) const
    {
        auto found = byEnd.find({at.i, at.j, arm, leaving, k});
        return found == byEnd.end() ? nullptr : &found->second;
    }

    void JunctionAt(Junction at)
    {
        for (int arm = 0; arm < 4; ++arm) {
            const int heading = Opposite(arm);   // a car arriving on the arm drives away from it
            for (int k = 0; k < 2; ++k) {
                if (const int* incoming = Find(at, arm, false, k)) Turns(at, heading, k, *incoming);
            }
        }
    }

    // The inner lane turns left or goes straight on, the kerb lane goes straight on or turns right, each into
    // its own lane; a lane that has neither (corners, T junctions) takes the turn that is left.
    void Turns(Junction at, int heading, int k, int incoming)
    {
        const std::array<std::pair<int, Direction>, 2> preferred =
            k == 0 ? std::array{std::pair{LeftOf(heading), Direction::Left}, std::pair{heading, Direction::Straight}}
                   : std::array{std::pair{heading, Direction::Straight}, std::pair{RightOf(heading), Direction::Right}};
        for (const auto& [exit, direction] : preferred) Connect(at, heading, exit, direction, k, incoming);
        if (!Lane(incoming).connectors.empty()) return;
        const std::array<std::pair<int, Direction>, 3> any{std::pair{LeftOf(heading), Direction::Left},
                                                           std::pair{heading, Direction::Straight},
                                                           std::pair{RightOf(heading), Direction::Right}};
        for (const auto& [exit, direction] : any) {
            if (Lane(incoming).connectors.empty()) Connect(at, heading, exit, direction, k, incoming);
        }
    }

    void Connect(Junction at, int heading, int exit, Direction direction, int k, int incoming)
    {
        const int* outgoing = Find(at, exit, true, k);
        if (!outgoing) return;
        const TSLaneInfo& from = Lane(incoming);
        const TSLaneInfo& to = Lane(*outgoing);
        TSLaneConnector connector;
        connector.conectorA = from.conectorB;
        connector.conectorB = to.conectorA;
        connector.middlePoints = Curve(from.conectorB, Forward(heading), to.conectorA, direction);
        connector.nextLane = *outgoing;
        connector.direction = direction;
        connector.vehicleType = from.vehicleType & to.vehicleType;
        const bool onAvenue = at.j == kAvenueRow && (heading == kEast || heading == kWest);
        const bool sideStreetIntoAvenue = at.j == kAvenueRow && !onAvenue;
        connector.priority = (direction == Direction::Left ? kBasePriority : kThroughPriority) + (onAvenue ? kAvenueBonus : 0);
        connector.forcedStop = sideStreetIntoAvenue;   // give-way line: side streets stop before the avenue
        Lane(incoming).connectors.push_back(connector);
    }

    // A turn bends as a quadratic curve around the corner where the two lanes' lines meet; straight on is a line.
    static std::vector<Vector3> Curve(Vector3 a, Vector3 forward, Vector3 b, Direction direction)
    {
        if (direction == Direction::Straight) return {};
        const Vector3 corner = a + forward * Vector3::Dot(b - a, forward);
        std::vector<Vector3> middle;
        for (int s = 1; s < kConnectorCurveSteps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(kConnectorCurveSteps);
            const float u = 1.0f - t;
            middle.push_back(a * (u * u) + corner * (2.0f * u * t) + b * (t * t));
        }
        return middle;
    }
};

}  // namespace

void CityRoadNetwork::Fill(TSMainManager& manager)
{
    manager.lanes.clear();
    Layout layout(manager);
    layout.Streets();
    layout.Aprons();
    layout.Junctions();
    TSRoadGraphBaker::Bake(manager);
}

TSMainManager& CityRoadNetwork::Build(Engine& engine)
{
    TSMainManager& manager = engine.CreateGameObject("TSMainManager").AddComponent<TSMainManager>();
    Fill(manager);
    return manager;
}
