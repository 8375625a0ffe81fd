/*
 * Writes the block's id into its listed points with no car as holder, and sets or clears the
 * warning marks leading up to them. Blocking and unblocking run through the same path, with the id
 * or with 0. Awake has to provide the id and the manager first; without a manager both do nothing.
 */
#include "world/traffic/TSRoadBlock.h"

#include "platform/engine.h"
#include "world/traffic/TSMainManager.h"

void TSRoadBlock::Awake()
{
    myID = GetInstanceID();
    if (!manager) manager = engine().FindObjectOfType<TSMainManager>();
}

void TSRoadBlock::BlockPoints()
{
    if (!manager) return;
    for (const auto& point : blockingPoints) SetPointReservationID(point, myID);
}

void TSRoadBlock::UnBlockPoints()
{
    if (!manager) return;
    for (const auto& point : blockingPoints) SetPointReservationID(point, 0);
}

void TSRoadBlock::SetPointReservationID(const TSTrafficLight::TSPointReference& reference, int reservationID)
{
    TSPoints* point = manager->Point(reference.lane, reference.connector, reference.point);
    if (!point) return;
    point->carwhoReserved = nullptr;
    point->reservationID = reservationID;
    TSTrafficLight::TSPointReference markFrom = reference;
    // A block at the very start of a junction path also holds the end of the lane before it, so cars wait at
    // the stop line rather than inside the junction.
    if (reference.connector != -1 && reference.point == 0) {
        TSLaneInfo& lane = manager->lanes[std::size_t(reference.lane)];
        if (!lane.points.empty()) {
            TSPoints& laneEnd = lane.points.back();
            laneEnd.carwhoReserved = nullptr;
            laneEnd.reservationID = reservationID;
            // The marks now run back along the lane from its last point, instead of covering only
            // the first point of the connector.
            markFrom = {reference.lane, -1, static_cast<int>(lane.points.size()) - 1};
        }
    }
    SetRoadBlockAhead(markFrom, reservationID != 0);
}

void TSRoadBlock::SetRoadBlockAhead(const TSTrafficLight::TSPointReference& reference, bool setRoadBlock)
{
    // Looking up point 0 guards the indexing below against an address that names no lane or
    // connector.
    if (reference.point < 0 || roadBlockAheadDistance <= 0.0f || !manager->Point(reference.lane, reference.connector, 0)) {
        return;
    }
    std::vector<TSPoints>& points = reference.connector == -1
                                        ? manager->lanes[std::size_t(reference.lane)].points
                                        : manager->Connector(reference.lane, reference.connector)->points;
    float covered = 0.0f;
    for (int i = std::min(reference.point, static_cast<int>(points.size()) - 1); i >= 0; --i) {
        points[std::size_t(i)].roadBlockAhead = setRoadBlock;
        if (i == 0) break;
        // Spacing is stored on the earlier point of each pair, so stepping back from i adds the
        // value of i - 1. With points 5 m apart and 40 m to cover, the sum reaches 40 at the
        // eighth point, so the starting point and seven before it are marked.
        covered += points[std::size_t(i - 1)].distanceToNextPoint;
        if (covered >= roadBlockAheadDistance) break;
    }
}
