/*
 * Turns the end and middle positions of lanes and connectors into evenly spaced points, then
 * derives spacing, curve limits, parallel indices, crossings and neighbour lists from them. Bake
 * builds the points and hands over to FillDerivedData, which works on whatever points are there.
 * The order of its passes matters: junction room is sized from the crossings, and neighbours use
 * the parallel indices. Results are stored as lane, connector and point indices, so reordering
 * those vectors afterwards makes them stale.
 */
#include "world/traffic/TSRoadGraphBaker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "world/traffic/TSMainManager.h"

namespace {

constexpr float kNoLimit = 1000.0f;

std::vector<TSPoints> PointsAt(const std::vector<Vector3>& positions)
{
    std::vector<TSPoints> points(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) points[i].point = positions[i];
    return points;
}

// Returns the length of the whole line, which the callers keep as totalDistance; an empty line
// gives 0.
float FillSpacing(std::vector<TSPoints>& points)
{
    float total = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool last = i + 1 == points.size();
        points[i].distanceToNextPoint = last ? 0.0f : Vector3::Distance(points[i].point, points[i + 1].point);
        total += points[i].distanceToNextPoint;
    }
    return total;
}

void FillCurveLimits(std::vector<TSPoints>& points, float multiplier)
{
    // An end point has a neighbour on one side only, so no circle fits through it and its limit is
    // left alone. Testing i + 1 < size, rather than i < size - 1, also avoids unsigned wrap on an
    // empty line.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        points[i].maxSpeedLimit =
            TSRoadGraphBaker::CurveSpeedLimit(points[i - 1].point, points[i].point, points[i + 1].point, multiplier);
    }
}

// Index of the point of `other` nearest to `at` (the first wins ties), or -1 when none lies within `reach`.
int NearestIndex(const std::vector<TSPoints>& other, Vector3 at, float reach)
{
    int best = -1;
    float bestSqr = reach * reach;
    for (std::size_t i = 0; i < other.size(); ++i) {
        const float sqr = (other[i].point - at).sqrMagnitude();
        // The first test still admits a point exactly at the reach; once one is found, the second
        // demands a strictly nearer one.
        if (sqr > bestSqr || (best >= 0 && sqr >= bestSqr)) continue;
        best = static_cast<int>(i);
        bestSqr = sqr;
    }
    return best;
}

bool ValidLane(const std::vector<TSLaneInfo>& lanes, int lane)
{
    return lane >= 0 && lane < static_cast<int>(lanes.size());
}

void FillParallelIndices(std::vector<TSLaneInfo>& lanes)
{
    for (TSLaneInfo& lane : lanes) {
        // A link outside the lane list counts as no lane on that side, and all its indices become
        // -1.
        const TSLaneInfo* right = ValidLane(lanes, lane.laneLinkRight) ? &lanes[std::size_t(lane.laneLinkRight)] : nullptr;
        const TSLaneInfo* left = ValidLane(lanes, lane.laneLinkLeft) ? &lanes[std::size_t(lane.laneLinkLeft)] : nullptr;
        for (TSPoints& point : lane.points) {
            // The reach is the sum of both widths, so two 3.5 m lanes pair points up to 7 m apart.
            // The search is made for each point, so a neighbour lane that ends early or swings
            // away gives -1 only along that stretch.
            point.rightParalelLaneIndex =
                right ? NearestIndex(right->points, point.point, lane.laneWidth + right->laneWidth) : -1;
            point.leftParalelLaneIndex =
                left ? NearestIndex(left->points, point.point, lane.laneWidth + left->laneWidth) : -1;
        }
    }
}

// Connector points bucketed on a square grid, so that finding the crossings costs a look at the nine cells
// around each point rather than a walk over every connector of the city. std::map keeps the order fixed.
struct CrossingGrid {
    float cell;
    std::map<std::pair<int, int>, std::vector<TSConnectorOtherPoints>> cells;

    std::pair<int, int> Key(Vector3 p) const
    {
        // floor is needed because a plain cast rounds toward zero and would put -0.5 and 0.5 in
        // the same cell. Height is not part of the key; the full distance test later separates a
        // bridge from the road below it.
        return {static_cast<int>(std::floor(p.x / cell)), static_cast<int>(std::floor(p.z / cell))};
    }
};

float ConnectorWidth(const std::vector<TSLaneInfo>& lanes, int lane) { return lanes[std::size_t(lane)].laneWidth; }

void FillCrossings(TSMainManager& manager)
{
    std::vector<TSLaneInfo>& lanes = manager.lanes;
    float widest = 0.0f;
    for (const TSLaneInfo& lane : lanes) widest = Mathf::Max(widest, lane.laneWidth);
    if (widest <= 0.0f) return;
    // A cell as wide as the widest lane is enough: the reach used below is half the sum of two
    // widths, so it is at most one cell, and a crossing point cannot lie outside the nine cells.
    CrossingGrid grid{widest, {}};
    // The grid is filled completely before the first lookup, so that a crossing is found from both
    // of its connectors.
    for (int l = 0; l < static_cast<int>(lanes.size()); ++l) {
        for (int c = 0; c < static_cast<int>(lanes[std::size_t(l)].connectors.size()); ++c) {
            const auto& points = lanes[std::size_t(l)].connectors[std::size_t(c)].points;
            for (int p = 0; p < static_cast<int>(points.size()); ++p) {
                grid.cells[grid.Key(points[std::size_t(p)].point)].push_back({l, c, p});
            }
        }
    }
    for (int l = 0; l < static_cast<int>(lanes.size()); ++l) {
        for (int c = 0; c < static_cast<int>(lanes[std::size_t(l)].connectors.size()); ++c) {
            for (TSPoints& point : lanes[std::size_t(l)].connectors[std::size_t(c)].points) {
                point.otherConnectorsPoints.clear();
                const auto [cx, cz] = grid.Key(point.point);
                for (int dx = -1; dx <= 1; ++dx) {
                    for (int dz = -1; dz <= 1; ++dz) {
                        auto found = grid.cells.find({cx + dx, cz + dz});
                        if (found == grid.cells.end()) continue;
                        for (const TSConnectorOtherPoints& other : found->second) {
                            // Only the connector itself is skipped. Others leaving the same lane
                            // do count, so their points near the shared start are listed as
                            // crossings.
                            if (other.lane == l && other.connector == c) continue;
                            // Two 3.5 m lanes give a reach of 3.5 m, and points exactly that far
                            // apart do not cross. The value is the same from either side, which
                            // keeps the lists symmetric.
                            const float reach = 0.5f * (ConnectorWidth(lanes, l) + ConnectorWidth(lanes, other.lane));
                            const TSPoints* candidate = manager.Point(other);
                            if ((candidate->point - point.point).sqrMagnitude() >= reach * reach) continue;
                            point.otherConnectorsPoints.push_back(other);
                        }
                    }
                }
            }
        }
    }
}

// Room for a connector's reservation lists up front (every connector it crosses, a holder per point), so
// that taking a junction never grows them while traffic runs.
void ReserveJunctionRoom(std::vector<TSLaneInfo>& lanes)
{
    std::vector<std::pair<int, int>> crossed;
    for (TSLaneInfo& lane : lanes) {
        for (TSLaneConnector& connector : lane.connectors) {
            crossed.clear();
            for (const TSPoints& point : connector.points) {
                for (const TSConnectorOtherPoints& other : point.otherConnectorsPoints) crossed.emplace_back(other.lane, other.connector);
            }
            // One connector can be crossed at several points; sorting brings the repeats together
            // so that unique leaves one entry for each.
            std::sort(crossed.begin(), crossed.end());
            crossed.erase(std::unique(crossed.begin(), crossed.end()), crossed.end());
            connector.OtherConnectors.reserve(crossed.size());
            connector.reservedByID.reserve(std::max<std::size_t>(8, connector.points.size()));
        }
    }
}

void AddNeighbour(TSPoints& point, int lane, int connector, int index)
{
    // A negative index means no neighbour, which lets callers pass p - 1 for the first point
    // unchecked.
    if (index < 0) return;
    point.nearbyPoints.push_back({lane, connector, index});
}

void FillLaneNeighbours(std::vector<TSLaneInfo>& lanes, int l, const std::vector<std::vector<TSConnectorOtherPoints>>& into)
{
    TSLaneInfo& lane = lanes[std::size_t(l)];
    const int count = static_cast<int>(lane.points.size());
    for (int p = 0; p < count; ++p) {
        TSPoints& point = lane.points[std::size_t(p)];
        point.nearbyPoints.clear();
        AddNeighbour(point, l, -1, p - 1);
        AddNeighbour(point, l, -1, p + 1 < count ? p + 1 : -1);
        // A parallel index of 0 or more was set only where the link names an existing lane, so the
        // link needs no second test.
        if (point.rightParalelLaneIndex >= 0) AddNeighbour(point, lane.laneLinkRight, -1, point.rightParalelLaneIndex);
        if (point.leftParalelLaneIndex >= 0) AddNeighbour(point, lane.laneLinkLeft, -1, point.leftParalelLaneIndex);
    }
    if (count == 0) return;
    // The first point gets the ends of incoming connectors and the last point the starts of
    // outgoing ones, so a walk can cross a junction in either direction. On a lane with one point
    // both sets land on that point.
    for (const TSConnectorOtherPoints& end : into[std::size_t(l)]) lane.points.front().nearbyPoints.push_back(end);
    for (int c = 0; c < static_cast<int>(lane.connectors.size()); ++c) {
        if (!lane.connectors[std::size_t(c)].points.empty()) AddNeighbour(lane.points.back(), l, c, 0);
    }
}

void FillConnectorNeighbours(std::vector<TSLaneInfo>& lanes, int l, int c)
{
    TSLaneInfo& lane = lanes[std::size_t(l)];
    TSLaneConnector& connector = lane.connectors[std::size_t(c)];
    const int count = static_cast<int>(connector.points.size());
    for (int p = 0; p < count; ++p) {
        TSPoints& point = connector.points[std::size_t(p)];
        point.nearbyPoints.clear();
        AddNeighbour(point, l, c, p - 1);
        AddNeighbour(point, l, c, p + 1 < count ? p + 1 : -1);
    }
    if (count == 0) return;
    // The return half of the links made for lanes: the connector's start leads back to the end of
    // its own lane, and its end leads on to the start of the next one.
    if (!lane.points.empty()) AddNeighbour(connector.points.front(), l, -1, static_cast<int>(lane.points.size()) - 1);
    if (ValidLane(lanes, connector.nextLane) && !lanes[std::size_t(connector.nextLane)].points.empty()) {
        AddNeighbour(connector.points.back(), connector.nextLane, -1, 0);
    }
}

void FillNeighbours(std::vector<TSLaneInfo>& lanes)
{
    // The last point of every connector ending in a lane, so the lane's first point can walk back into it.
    std::vector<std::vector<TSConnectorOtherPoints>> into(lanes.size());
    // Collected for the whole graph first, because a connector into a lane may belong to a lane
    // later in the list.
    for (int l = 0; l < static_cast<int>(lanes.size()); ++l) {
        for (int c = 0; c < static_cast<int>(lanes[std::size_t(l)].connectors.size()); ++c) {
            const TSLaneConnector& connector = lanes[std::size_t(l)].connectors[std::size_t(c)];
            if (!ValidLane(lanes, connector.nextLane) || connector.points.empty()) continue;
            into[std::size_t(connector.nextLane)].push_back({l, c, static_cast<int>(connector.points.size()) - 1});
        }
    }
    for (int l = 0; l < static_cast<int>(lanes.size()); ++l) {
        FillLaneNeighbours(lanes, l, into);
        for (int c = 0; c < static_cast<int>(lanes[std::size_t(l)].connectors.size()); ++c) {
            FillConnectorNeighbours(lanes, l, c);
        }
    }
}

}  // namespace

// Walks the broken line from a through the middle points to b by length and returns positions at
// equal steps along it, both ends included. The spacing is in effect an upper limit: a 10 m line
// at spacing 4 gives ceil(2.5) = 3 segments, so four points about 3.33 m apart.
std::vector<Vector3> TSRoadGraphBaker::Resample(Vector3 a, const std::vector<Vector3>& middle, Vector3 b, float spacing)
{
    std::vector<Vector3> line{a};
    line.insert(line.end(), middle.begin(), middle.end());
    line.push_back(b);
    std::vector<float> along{0.0f};
    for (std::size_t i = 1; i < line.size(); ++i) along.push_back(along.back() + Vector3::Distance(line[i - 1], line[i]));
    const float length = along.back();
    // The small subtraction stops rounding from adding a segment: 10.0001 m at spacing 5 gives 2,
    // not 3. A zero length or a spacing of 0 or less still gives one segment, which also keeps the
    // division below valid.
    const int segments = spacing > 0.0f ? Mathf::Max(1, static_cast<int>(std::ceil(length / spacing - 1e-4f))) : 1;
    std::vector<Vector3> result;
    // The distance sought only grows, so the piece moves forward and never has to restart; it
    // stops at the last piece even if rounding overshoots the length.
    std::size_t piece = 1;
    for (int s = 0; s <= segments; ++s) {
        const float at = length * static_cast<float>(s) / static_cast<float>(segments);
        while (piece + 1 < line.size() && along[piece] < at) ++piece;
        // Zero where two input positions coincide; t then stays 0 instead of dividing by zero.
        const float span = along[piece] - along[piece - 1];
        const float t = span > 0.0f ? (at - along[piece - 1]) / span : 0.0f;
        result.push_back(Vector3::Lerp(line[piece - 1], line[piece], t));
    }
    // Interpolation can miss the end by a rounding error, so the last position is set to exactly
    // b.
    result.back() = b;
    return result;
}

float TSRoadGraphBaker::CurveSpeedLimit(Vector3 previous, Vector3 at, Vector3 next, float multiplier)
{
    // Radius of the circle through the three points: |ab| |bc| |ca| / (2 |ab x bc|).
    const Vector3 ab = at - previous;
    const Vector3 bc = next - at;
    const float twiceArea = Vector3::Cross(ab, bc).magnitude();
    const float sides = ab.magnitude() * bc.magnitude() * (next - previous).magnitude();
    // Points on a straight line have no finite circle. The limit is relative to the sides and
    // amounts to a radius of 500,000 m or more; since it includes equality, coinciding points (0
    // <= 0) also leave here before the division.
    if (twiceArea <= 1e-6f * sides) return kNoLimit;
    const float radius = sides / (2.0f * twiceArea);
    // At sqrt(g r) m/s the sideways acceleration v * v / r equals g; the multiplier scales that
    // speed and 3.6 turns it into km/h. With kGravity at 9.81, a 20 m radius gives about 14 m/s,
    // or 50 km/h at multiplier 1.
    return Mathf::Min(kNoLimit, multiplier * std::sqrt(kGravity * radius) * 3.6f);
}

void TSRoadGraphBaker::Bake(TSMainManager& manager)
{
    for (TSLaneInfo& lane : manager.lanes) {
        // Replaces the whole vector, so reservations on the old points are lost and pointers to
        // them become invalid; baking has to come before anything holds a point.
        lane.points = PointsAt(Resample(lane.conectorA, lane.middlePoints, lane.conectorB, manager.resolution));
        for (TSLaneConnector& connector : lane.connectors) {
            connector.points = PointsAt(
                Resample(connector.conectorA, connector.middlePoints, connector.conectorB, manager.resolutionConnectors));
        }
    }
    FillDerivedData(manager);
}

void TSRoadGraphBaker::FillDerivedData(TSMainManager& manager)
{
    for (int l = 0; l < static_cast<int>(manager.lanes.size()); ++l) {
        TSLaneInfo& lane = manager.lanes[std::size_t(l)];
        lane.totalDistance = FillSpacing(lane.points);
        FillCurveLimits(lane.points, manager.laneCurveSpeedMultiplier);
        for (TSLaneConnector& connector : lane.connectors) {
            // Connectors are stored under the lane they leave, so that lane's index is their
            // previousLane.
            connector.previousLane = l;
            connector.totalDistance = FillSpacing(connector.points);
            FillCurveLimits(connector.points, manager.connectorsCurveSpeedMultiplier);
        }
    }
    FillParallelIndices(manager.lanes);
    FillCrossings(manager);
    ReserveJunctionRoom(manager.lanes);
    FillNeighbours(manager.lanes);
    // Set last, when every derived field has been filled.
    manager.junctionsProcessed = true;
}
