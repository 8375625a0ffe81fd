/*
 * Moves one traffic car through the road graph: it plans a route of alternating lanes and
 * connectors, steers along it, and gives back what lies behind the car. SetUp comes first, then
 * PlaceOn; after that NavigateToWaypoints extends the route, advances the steering point and lets
 * CheckLastPoints release the oldest held point. The steering point runs ahead of the car's rear,
 * so nextTrackIndex marks the next track to steer onto while the front of nextTrackPath is the
 * track the rear is still on. Points, connectors and occupation are shared between cars, so
 * whatever this car adds is recorded in its own queues and must be taken back from there.
 */
#include "world/traffic/TSNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "world/traffic/TSMainManager.h"
#include "world/traffic/TSTrafficAI.h"

namespace {

template <class T>
T* NavAt(std::vector<T>& items, int index)
{
    // Missing neighbours are stored as -1, so they come out as null here without a separate test
    // at the callers.
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(index)];
}

// A share of a lane, in percent of its length, rounded half to even.
float Share(float carLength, const TSLaneInfo& lane)
{
    // A lane without length would divide by zero, so it carries no share.
    if (lane.totalDistance <= 0.0f) return 0.0f;
    // A 5 m car on a 200 m lane takes 2.5, rounded to 2. The same length and lane give the same
    // share again, which is what lets a later subtraction cancel the addition.
    return std::nearbyint(carLength / lane.totalDistance * 100.0f);
}

}  // namespace

void TSNavigation::SetUp(const std::vector<TSMainManager*>& managers, TSTrafficAI& driver)
{
    carControllerAI = &driver;
    myID = gameObject().GetInstanceID();
    gameObject().SetName(gameObject().name() + "-(" + std::to_string(myID) + ")");
    lanes.clear();
    // Lanes of all managers go into one list in manager order, so after a manager with 10 lanes,
    // lane 2 of the next one has index 12. The managers must not be null.
    for (TSMainManager* manager : managers) {
        for (TSLaneInfo& lane : manager->lanes) lanes.push_back(&lane);
    }
    // Reads the driver's dimensions, so the driver has to be stored first.
    SetCarOccupationLength();
    // The route and the lanes it occupies stay within the route's capacity: kept from here on, they never grow.
    nextTrackPath.reserve(kRouteCapacity);
    occupiedLanes.reserve(2 * kRouteCapacity);
    searchTaken.reserve(16);
}

void TSNavigation::PlaceOn(int laneIndex, int point)
{
    // Has to come before the calls below: it empties the occupied lanes and the route, and would
    // wipe out what AddOcupiedLane and AddNextTrackToPath are about to enter.
    UnreserveAll(true, false);
    currentLane = laneIndex;
    TSLaneInfo* info = Lane(laneIndex);
    waypoints = info ? &info->points : nullptr;
    lastWaypoints = waypoints;
    currentWaypoint = currentWaypointOnCar = previousWaypointSteer = std::max(0, point);
    travelingOnConector = wasTravelingOnConnector = false;
    lastLane = -1;
    lastSelectedConnector = nullptr;
    lastLaneIndex = laneIndex;
    lastConnectorIndex = -1;
    // Makes the planner enter the current lane as the first route entry, counting its length from
    // the point set above.
    starting = true;
    wasConnector = false;
    // The driver's cursors and brake speeds refer to the route just thrown away, so they start
    // over with it.
    if (carControllerAI) {
        carControllerAI->previousWaypointCurve = currentWaypoint;
        carControllerAI->nextPathIndex = 0;
        carControllerAI->segDistance = 0.0f;
        carControllerAI->brakeSpeeds.clear();
    }
    if (info) AddOcupiedLane(laneIndex);
    GetLaneMaxSpeed();
    AddNextTrackToPath();
}

TSLaneInfo* TSNavigation::Lane(int laneIndex) const
{
    if (laneIndex < 0 || laneIndex >= static_cast<int>(lanes.size())) return nullptr;
    return lanes[static_cast<std::size_t>(laneIndex)];
}

TSLaneConnector* TSNavigation::Connector(int laneIndex, int connector) const
{
    TSLaneInfo* info = Lane(laneIndex);
    return info ? NavAt(info->connectors, connector) : nullptr;
}

TSPoints* TSNavigation::Point(int laneIndex, int connector, int point) const
{
    // Only exactly -1 means a lane point; another negative connector fails the bounds check
    // further down and gives null.
    if (connector == -1) {
        TSLaneInfo* info = Lane(laneIndex);
        return info ? NavAt(info->points, point) : nullptr;
    }
    TSLaneConnector* path = Connector(laneIndex, connector);
    return path ? NavAt(path->points, point) : nullptr;
}

TSPoints* TSNavigation::Point(const TSReservedPoints& address) const
{
    return Point(address.lane, address.connector, address.point);
}

TSLaneConnector* TSNavigation::Connector(const TSReservedPoints& address) const
{
    return Connector(address.lane, address.connector);
}

void TSNavigation::SetCarOccupationLength()
{
    // Shares are computed from this length both when added and when removed, so changing it while
    // the car occupies lanes would leave a remainder in their totals.
    if (carControllerAI) carOcupation = carControllerAI->carDepth + carControllerAI->lengthMargin;
}

void TSNavigation::AddOcupiedLane(int laneIndex)
{
    TSLaneInfo* info = Lane(laneIndex);
    if (!info) return;
    info->totalOcupation += Share(carOcupation, *info);
    // One entry stands for one share added, so a lane may be listed twice if the car was charged
    // for it twice.
    occupiedLanes.push_back(laneIndex);
}

void TSNavigation::RemoveShare(int laneIndex)
{
    auto found = std::find(occupiedLanes.begin(), occupiedLanes.end(), laneIndex);
    // Without an entry this car has no share in the lane, and subtracting anyway would take away
    // another car's.
    if (found == occupiedLanes.end()) return;
    occupiedLanes.erase(found);
    TSLaneInfo* info = Lane(laneIndex);
    if (info) info->totalOcupation = std::max(0.0f, info->totalOcupation - Share(carOcupation, *info));
}

void TSNavigation::GetLaneMaxSpeed()
{
    const TSLaneInfo* info = Lane(currentLane);
    if (!info) return;
    // A lane limit of 50 gives a wish speed between 25 and 50, so cars on the same lane differ. An
    // unknown lane keeps the previous speed.
    currentMaxSpeed = engine().random().Range(info->maxSpeed * 0.5f, info->maxSpeed);
}

void TSNavigation::ReleasePoint(TSPoints& point)
{
    point.ReleaseIfHeldBy(myID);
}

// ---- Steering along the route --------------------------------------------------------------------------------

void TSNavigation::NavigateToWaypoints()
{
    // Before PlaceOn there are no waypoints, and the call does nothing.
    if (!waypoints || waypoints->empty() || !carControllerAI) return;
    const Transform& me = transform();
    auto relative = [&] {
        // The index can lie outside the current track, for example after a placement beyond its
        // last point, so it is clamped for reading only.
        const int index = std::clamp(currentWaypoint, 0, static_cast<int>(waypoints->size()) - 1);
        RelativeWaypointPosition = me.InverseTransformPoint((*waypoints)[std::size_t(index)].point + pointOffset);
        relativeWPosMagnitude = RelativeWaypointPosition.magnitude();
    };
    relative();
    if (!reservedPoints.empty()) {
        if (const TSPoints* oldest = Point(reservedPoints.front())) {
            // This offset is in world space and measured from the car's rear, unlike
            // RelativeWaypointPosition, which is in the car's own frame.
            RelativeWaypointPositionOnCar = oldest->point + pointOffset - carControllerAI->RearPoint();
        }
    }
    // There is no lower bound on z, so a point already behind the car also counts as reached and
    // is stepped over. Sideways, a car 2 m wide may miss the point by just under 10 m.
    const bool near = RelativeWaypointPosition.z < carControllerAI->LookAheadDistance() &&
                      std::abs(RelativeWaypointPosition.x) < 5.0f * carControllerAI->carWidth;
    if (overTaking) {
        // An overtaking car drives the oncoming lane against its point order, so the index counts
        // down, and it stays at 0 once there. No route is planned in this state.
        if (near && currentWaypoint > 0) previousWaypointSteer = --currentWaypoint;
        relative();
        CheckLastPoints();
        return;
    }
    // The route is extended before the step below, so that SwitchTrack finds an entry when the
    // current track ends.
    AddNextTrackToPath();
    if (near) {
        const int remaining = static_cast<int>(waypoints->size()) - 1 - currentWaypoint;
        // Entry 0 is the track the rear is on, entry 1 the one after it. On a lane of 20 points
        // the signal starts at index 5, with 14 remaining. isTurning keeps it from being raised
        // again at each following point.
        if (nextTrackPath.size() >= 2 && !isTurning && nextTrackPath[1].isConnector && remaining <= 14) {
            if (const TSLaneConnector* next = Connector(nextTrackPath[1].nextLane, nextTrackPath[1].nextConnector)) {
                if (next->direction == TSLaneConnector::Direction::Left) carControllerAI->OnTurnLeft.Raise(true);
                if (next->direction == TSLaneConnector::Direction::Right) carControllerAI->OnTurnRight.Raise(true);
                isTurning = next->direction != TSLaneConnector::Direction::Straight;
            }
        }
        previousWaypointSteer = currentWaypoint;
        ++currentWaypoint;
        if (currentWaypoint >= static_cast<int>(waypoints->size())) {
            // After a dead end the car is switched off and its queues are empty, so the rest of
            // the step is skipped.
            if (DeadEnd()) return;
            // When no next track can be entered, the index goes back to the last point and the
            // switch is tried again on a later call.
            if (SwitchTrack()) currentWaypoint = 0;
            else --currentWaypoint;
        }
        if (previousWaypointSteer >= static_cast<int>(waypoints->size())) previousWaypointSteer = 0;
        relative();
    }
    CheckLastPoints();
}

// A lane without connectors (or none this car may take) ends the route: the car leaves traffic, giving back what
// it holds first so that no point keeps the id of a parked car.
bool TSNavigation::DeadEnd()
{
    const TSLaneInfo* info = Lane(currentLane);
    // The end of a connector is no dead end, as a lane follows it; only a lane that offers this
    // car no connector ends the route.
    if (travelingOnConector || !info || AdmittedConnector(*info) >= 0) return false;
    UnreserveAll(true, false);
    carControllerAI->Enable(false);
    return true;
}

bool TSNavigation::SwitchTrack()
{
    // Nothing has been changed yet when a switch fails, so the caller can go on with the present
    // track.
    if (nextTrackIndex >= static_cast<int>(nextTrackPath.size())) {
        engine().log().Info("not switching2!");
        return false;
    }
    const TSNextLaneSelection entry = nextTrackPath[std::size_t(nextTrackIndex)];
    if (!entry.isConnector) {
        TSLaneInfo* info = Lane(entry.nextLane);
        if (!info) return false;
        currentWaypoint = previousWaypointSteer = 0;
        currentLane = entry.nextLane;
        waypoints = &info->points;
        GetLaneMaxSpeed();
        travelingOnConector = false;
    } else {
        TSLaneConnector* connector = Connector(entry.nextLane, entry.nextConnector);
        if (!connector) {
            engine().log().Info("not switching2!");
            return false;
        }
        currentWaypoint = previousWaypointSteer = 0;
        // For a connector entry nextLane is the lane it leaves from, so currentLane names the lane
        // behind the car until the following lane entry is reached. The speed drawn for that lane
        // also stays in force through the junction.
        currentLane = entry.nextLane;
        selectedConnector = entry.nextConnector;
        waypoints = &connector->points;
        travelingOnConector = true;
    }
    // The entry stays in the route: CheckLastPoints erases it once the rear has left it, and
    // lowers this index at the same time.
    ++nextTrackIndex;
    return true;
}

// ---- Planning -------------------------------------------------------------------------------------------------

float TSNavigation::PlannedLength(const TSNextLaneSelection& entry) const
{
    if (entry.isConnector) {
        const TSLaneConnector* connector = Connector(entry.nextLane, entry.nextConnector);
        // An address that no longer resolves counts as 0 m, so an entry without a connector can be
        // added and subtracted without special care.
        return connector ? connector->totalDistance : 0.0f;
    }
    const TSLaneInfo* info = Lane(entry.nextLane);
    return info ? info->totalDistance : 0.0f;
}

void TSNavigation::AddNextTrackToPath()
{
    if (!carControllerAI) return;
    const TSTrafficAI& ai = *carControllerAI;
    // With a depth of 4 m, a multiplier of 1, a full-stop distance of 6 m and a look-ahead of 10
    // m, the route must reach 4 + 10 + 2 = 16 m.
    dist = ai.carDepth +
           ai.reservePointDistanceMultiplier * std::max(ai.maxLockaheadDistanceFullStop, ai.LookAheadDistance()) + 2.0f;
    // Passed points are subtracted one by one and may take off more than was planned, so the sum
    // is brought back to 0 before lengths are added.
    totalDistance = std::max(totalDistance, 0.0f);
    // The planned distance is counted from the oldest held point, which lags behind the steering point whenever
    // the car drives on without holding the points ahead (a glide does not stop for them) or its last points
    // cannot be passed yet. So the route is also extended while the entry after the steered one is missing.
    auto routeShort = [&] {
        return totalDistance < dist || nextTrackIndex >= static_cast<int>(nextTrackPath.size());
    };
    // The capacity bounds the loop even where tracks have no length and the distance would not
    // grow.
    while (routeShort() && nextTrackPath.size() < kRouteCapacity) {
        if (starting) {
            TSLaneInfo* info = Lane(currentLane);
            if (!info || info->points.empty()) return;
            starting = false;
            nextTrackPath.push_back({currentLane, -1, false});
            // The car already steers along entry 0, so the next switch takes entry 1.
            nextTrackIndex = 1;
            currentWaypointOnCar = std::min(currentWaypointOnCar, static_cast<int>(info->points.size()) - 1);
            float passed = 0.0f;
            for (int i = 0; i < currentWaypointOnCar; ++i) passed += info->points[std::size_t(i)].distanceToNextPoint;
            // Only the part still ahead counts: on a 100 m lane with points 4 m apart, a car at
            // point 5 has passed 20 m and starts with 80 m.
            totalDistance = info->totalDistance - passed;
            wasConnector = false;
            continue;
        }
        const int planned = nextTrackPath.empty() ? currentLane : nextTrackPath.back().nextLane;
        // The kind of the last entry decides what comes next: a lane is followed by a connector
        // leaving it, a connector by the lane it leads to. An empty route is treated as standing
        // on the current lane.
        const bool afterLane = nextTrackPath.empty() || !nextTrackPath.back().isConnector;
        if (afterLane) {
            const int connector = GetNextConnector(planned);
            if (connector < 0) return;   // the route ends at a dead end
            const TSNextLaneSelection entry{planned, connector, true};
            nextTrackPath.push_back(entry);
            totalDistance += PlannedLength(entry);
            wasConnector = true;
            continue;
        }
        const TSLaneConnector* connector = Connector(nextTrackPath.back().nextLane, nextTrackPath.back().nextConnector);
        if (!connector || !Lane(connector->nextLane)) return;
        const TSNextLaneSelection entry{connector->nextLane, -1, false};
        nextTrackPath.push_back(entry);
        totalDistance += PlannedLength(entry);
        wasConnector = false;
    }
}

// Appends a given route as it is. The entries must alternate and join on to the last planned one,
// since nothing here checks this, and those beyond the capacity are dropped.
void TSNavigation::AddNextTrackToPath(const std::vector<TSNextLaneSelection>& newPath)
{
    for (const TSNextLaneSelection& entry : newPath) {
        if (nextTrackPath.size() >= kRouteCapacity) return;
        nextTrackPath.push_back(entry);
        totalDistance += PlannedLength(entry);
    }
    // Otherwise the planner would add the current lane once more behind the given entries.
    starting = false;
}

bool TSNavigation::AdmittedConnector(const TSLaneInfo& info, int index) const
{
    const int mask = TSLaneInfo::Bit(carControllerAI->myVehicleType);
    const TSLaneConnector& connector = info.connectors[std::size_t(index)];
    const TSLaneInfo* target = Lane(connector.nextLane);
    // The connector and the lane behind it must both admit the vehicle: a bus has mask 4, which
    // passes a mask of 5 but not one of 3.
    return target && (connector.vehicleType & mask) && (target->vehicleType & mask);
}

// The first connector whose masks admit this car; -1 when none.
int TSNavigation::AdmittedConnector(const TSLaneInfo& info) const
{
    for (int i = 0; i < static_cast<int>(info.connectors.size()); ++i) {
        if (AdmittedConnector(info, i)) return i;
    }
    return -1;
}

// Draws a weight for each connector and takes the lowest, so emptier target lanes are preferred
// while cars still spread out. The choice is remembered as a fallback for the next call.
int TSNavigation::GetNextConnector(int laneIndex)
{
    TSLaneInfo* info = Lane(laneIndex);
    if (!info || info->connectors.empty()) return -1;
    RandomGenerator& random = engine().random();
    const int mask = TSLaneInfo::Bit(carControllerAI->myVehicleType);
    const int count = static_cast<int>(info->connectors.size());
    int chosen = -1;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        TSLaneConnector& connector = info->connectors[std::size_t(i)];
        const TSLaneInfo* target = Lane(connector.nextLane);
        if (!target) continue;
        if ((target->vehicleType & mask) && (connector.vehicleType & mask)) {
            const float r = random.Range(1.0f, 100.0f);
            // An empty target lane gives weight 0 and beats an occupied one; among several empty
            // lanes the first wins. With 10 percent occupation, r = 50 and 3 connectors, the
            // weight falls between 1000 and 150000.
            connector.randomWeight = target->totalOcupation * 100.0f * random.Range(1.0f, r * static_cast<float>(count));
        } else {
            // Taking a few units from the largest float rounds back to the largest float, so the
            // strict comparison below does not pick a connector this car may not use.
            connector.randomWeight = std::numeric_limits<float>::max() - static_cast<float>(random.Range(1, count + 1));
        }
        // A lane at its maximum is left out here even if it admits the car.
        if (target->totalOcupation < target->maxTotalOcupation && connector.randomWeight < best) {
            best = connector.randomWeight;
            chosen = i;
        }
    }
    if (chosen >= 0) return lastChosenConnector = chosen;
    // No connector qualifies: the previous choice stands while it names a connector of this lane that admits the
    // car; else the first that does; with none the lane is a dead end for this car (-1).
    const bool staleFits = lastChosenConnector >= 0 && lastChosenConnector < count &&
                           AdmittedConnector(*info, lastChosenConnector);
    // The fallback looks at the masks but not at occupation, so a car facing only full lanes still
    // gets a route and is held back later, when it tries to reserve the connector.
    if (staleFits) return lastChosenConnector;
    const int admitted = AdmittedConnector(*info);
    if (admitted >= 0) lastChosenConnector = admitted;
    return admitted;
}

void TSNavigation::ResetRoute()
{
    // Entries before the driver's cursor are kept, since the driver is already past them. With the
    // route lane, connector, lane, connector and the cursor at 1, the first connector is drawn
    // again and the two entries after it are dropped.
    const int cursor = carControllerAI ? std::max(0, carControllerAI->nextPathIndex) : 0;
    if (cursor < static_cast<int>(nextTrackPath.size())) {
        TSNextLaneSelection& entry = nextTrackPath[std::size_t(cursor)];
        if (entry.isConnector) {
            // The old length has to come off before the connector is replaced, because
            // PlannedLength looks it up through the entry.
            totalDistance -= PlannedLength(entry);
            entry.nextConnector = GetNextConnector(entry.nextLane);
            totalDistance += PlannedLength(entry);
        }
        // Lengths are subtracted while the entries still exist; the planner then adds those of the
        // new ones.
        for (std::size_t i = std::size_t(cursor) + 1; i < nextTrackPath.size(); ++i) totalDistance -= PlannedLength(nextTrackPath[i]);
        nextTrackPath.resize(std::size_t(cursor) + 1);
    }
    wasConnector = false;
    // The new connector may turn another way. With isTurning cleared, NavigateToWaypoints signals
    // afresh.
    TurnOffTurningLights();
    AddNextTrackToPath();
}

// ---- Passing points -------------------------------------------------------------------------------------------

void TSNavigation::CheckLastPoints()
{
    // The last held point is kept, so lane changes and the rear distance still have a point to
    // start from. At most one point is passed per call.
    if (reservedPoints.size() < 2 || !carControllerAI) return;
    const TSReservedPoints oldest = reservedPoints.front();
    TSPoints* point = Point(oldest);
    if (!point) {
        // An address that leads nowhere would block the queue for good, so it is dropped without
        // any accounting.
        reservedPoints.pop_front();
        return;
    }
    const Vector3 rear = carControllerAI->RearPoint();
    const Vector3 toPoint = point->point + pointOffset - rear;
    const Vector3 forward = transform().forward();
    // Splits the offset from the rear into a part along the car and a part beside it. A point 2 m
    // behind and 1 m to the side gives along = -2 and side = 1, which counts as passed.
    const float along = Vector3::Dot(toPoint, forward);
    const float side = (toPoint - forward * along).magnitude();
    if (along >= 0.0f || side >= 5.0f * carControllerAI->carWidth) return;

    const bool isConnectorPoint = oldest.connector != -1;
    // True at the first passed point of a new track, when the rear goes from lane to connector or
    // back.
    const bool changed = isConnectorPoint != wasTravelingOnConnector;
    totalDistance -= point->distanceToNextPoint;
    if (changingLane || overTaking) {
        // The points held beside the old lane are given back one for each point passed on the new
        // one; the move is over when none are left.
        if (!reservedChangeLanePoints.empty()) {
            changingLane = true;
            if (TSPoints* held = Point(reservedChangeLanePoints.front())) ReleasePoint(*held);
            reservedChangeLanePoints.pop_front();
        }
        if (reservedChangeLanePoints.empty()) changingLane = false;
    }
    ReleasePoint(*point);
    carControllerAI->segDistance -= point->distanceToNextPoint;
    // The crossing points claimed along with this junction point are free for other cars as soon
    // as the rear is past it.
    UnReserveNearConnectorPoints(*point);
    if (changed) {
        if (nextTrackPath.empty() && !overTaking) AddNextTrackToPath();
        if (isConnectorPoint) {
            // The front entry is still the lane being left, so it must be read before it is erased
            // below.
            lastLane = nextTrackPath.empty() ? oldest.lane : nextTrackPath.front().nextLane;
            lastSelectedConnector = Connector(oldest);
            wasTravelingOnConnector = true;
            // The whole car is now off that lane, so its share of the occupation is returned here
            // and not when steering left it.
            RemoveShare(lastLane);
        } else {
            TurnOffTurningLights();
            lastSelectedConnector = nullptr;
            wasTravelingOnConnector = false;
        }
        if (!nextTrackPath.empty()) nextTrackPath.erase(nextTrackPath.begin());
        // Erasing the front entry moves the others down by one, so both cursors follow: an index
        // of 2 becomes 1 and still names the same track.
        nextTrackIndex = std::max(0, nextTrackIndex - 1);
        carControllerAI->nextPathIndex = std::max(0, carControllerAI->nextPathIndex - 1);
    }
    reservedPoints.pop_front();
}

// ---- Junctions ------------------------------------------------------------------------------------------------

bool TSNavigation::CheckConnectorsPriority(const TSLaneConnector& connector) const
{
    // Only a strictly higher priority blocks; connectors of equal priority do not hold each other
    // up.
    return std::any_of(connector.OtherConnectors.begin(), connector.OtherConnectors.end(),
                       [&](const TSLaneConnector* other) { return other->isRequested && other->priority > connector.priority; });
}

// Reserves a whole junction path for the lane the car comes from, not for the car alone. The first
// car marks the points with the lane index, and later cars from that lane join by adding their id.
// On success the car is also charged to the lane behind the junction.
bool TSNavigation::ReserveNearConnectorPoints(TSLaneConnector& connector, int laneIndex, int currentPoint)
{
    // The request is set before any test, so a waiting car is already seen by crossing connectors
    // of lower priority.
    connector.isRequested = true;
    TSLaneInfo* target = Lane(connector.nextLane);
    const float speed = carControllerAI ? carControllerAI->carSpeed() : 0.0f;
    if (connector.isReserved) {
        // A repeated call by a holder succeeds at once, without adding a second share to the
        // target lane.
        if (connector.IsReservedBy(myID)) return true;
        const bool full = target && target->totalOcupation > target->maxTotalOcupation;
        if (CheckConnectorsPriority(connector) || (connector.forcedStop && speed > 1.0f) || full) {
            UnReserveNearConnectorPoints(connector);
            return false;
        }
    } else {
        if (target && target->totalOcupation > target->maxTotalOcupation) {
            // The way out is full, so the request is withdrawn to avoid holding up crossing
            // traffic, and the route is planned anew; this may replace the very connector asked
            // for.
            connector.isRequested = false;
            ResetRoute();
            return false;
        }
        if (connector.forcedStop && speed > 1.0f) return false;
        // This pass only reads. Points are marked after all tests have succeeded, so a refusal
        // leaves no half-marked junction behind.
        for (std::size_t p = std::size_t(std::max(0, currentPoint)); p < connector.points.size(); ++p) {
            const TSPoints& point = connector.points[p];
            if (point.laneReservationID != -1 && point.laneReservationID != laneIndex) return false;
            for (const TSConnectorOtherPoints& address : point.otherConnectorsPoints) {
                const TSLaneConnector* crossing = Connector(address.lane, address.connector);
                const TSPoints* other = Point(address.lane, address.connector, address.pointIndex);
                if (!crossing || !other) continue;
                // A crossing connector asked for from another lane goes first if its priority is
                // higher, even when nobody holds it yet.
                if (crossing->isRequested && crossing->previousLane != laneIndex && crossing->priority > connector.priority) {
                    return false;
                }
                if (other->laneReservationID != -1 && other->laneReservationID != laneIndex) return false;
            }
        }
        // Marking starts at the first point whatever currentPoint is, because the release also
        // walks all points and the counters must balance.
        for (TSPoints& point : connector.points) {
            point.laneReservationID = laneIndex;
            ++point.connectorReservationCount;
            for (const TSConnectorOtherPoints& address : point.otherConnectorsPoints) {
                TSPoints* other = Point(address.lane, address.connector, address.pointIndex);
                TSLaneConnector* crossing = Connector(address.lane, address.connector);
                if (!other || !crossing) continue;
                other->laneReservationID = laneIndex;
                ++other->connectorReservationCount;
                // Remembered so that CheckConnectorsPriority can test the crossings of a reserved
                // connector without walking its points.
                connector.AddOtherConnector(crossing);
            }
        }
        connector.isReserved = true;
    }
    connector.AddReservation(myID);
    reservedConnectors.push_back(&connector);
    if (target) {
        // Charged before the car arrives, so that several cars in the junction cannot all count on
        // the same room. The entry in occupiedLanes lets RemoveShare or UnreserveAll take it back.
        target->totalOcupation += Share(carOcupation, *target);
        occupiedLanes.push_back(connector.nextLane);
    }
    return true;
}

// Claims for this car the points that cross a single junction point, all or none. isFromSameLane
// tells the caller whether the crossing points belong to the car's own lane, and turns false as
// soon as one does not.
bool TSNavigation::ReserveNearConnectorPoints(TSPoints& points, TSLaneConnector& connector, int laneIndex, bool& isFromSameLane)
{
    isFromSameLane = true;
    if (!connector.isReserved) {
        isFromSameLane = false;
        return false;
    }
    bool roolback = false;
    for (const TSConnectorOtherPoints& address : points.otherConnectorsPoints) {
        TSPoints* other = Point(address.lane, address.connector, address.pointIndex);
        const TSLaneConnector* crossing = Connector(address.lane, address.connector);
        if (!other || !crossing) continue;
        if (other->laneReservationID != laneIndex) {
            isFromSameLane = false;
        } else if (other->IsFree()) {
            other->TryReserve(myID, carControllerAI);
        } else if (other->carwhoReserved && other->carwhoReserved->NavigateToWaypoints() &&
                   other->carwhoReserved->NavigateToWaypoints()->lastLane != laneIndex) {
            isFromSameLane = false;
        }
        // A crossing point held by somebody else spoils the claim, unless a traffic light has
        // reserved the crossing connector.
        if (!other->IsHeldBy(myID) && !crossing->connectorReservedByTrafficLight) roolback = true;
    }
    if (!roolback) return true;
    // Gives back the points claimed in the loop, so a failed attempt does not block the crossing
    // path.
    UnReserveNearConnectorPoints(points);
    return false;
}

void TSNavigation::UnReserveNearConnectorPoints(TSLaneConnector& connector)
{
    if (!connector.isReserved) return;
    // The marks belong to the lane and stay while another car holds the connector: with holders 7
    // and 9, car 7 only removes its id, and car 9 then clears the points.
    const bool onlyHolder = connector.reservedByID.size() == 1 && connector.IsReservedBy(myID);
    if (onlyHolder) {
        auto release = [&](TSPoints& point) {
            // A point now marked for a different lane is not part of this reservation and keeps
            // its counter.
            if (point.laneReservationID != connector.previousLane) return;
            // A point shared by two reserved connectors from the same lane goes from 2 to 1 and
            // stays marked; only at 0 does it become free.
            if (--point.connectorReservationCount <= 0) {
                point.connectorReservationCount = 0;
                point.laneReservationID = -1;
            }
        };
        for (TSPoints& point : connector.points) {
            release(point);
            for (const TSConnectorOtherPoints& address : point.otherConnectorsPoints) {
                if (TSPoints* other = Point(address.lane, address.connector, address.pointIndex)) release(*other);
            }
        }
        connector.isReserved = false;
        connector.isRequested = false;
    }
    // Comes last, as the test for the only holder needs the id still in the list.
    connector.RemoveReservation(myID);
}

void TSNavigation::UnReserveNearConnectorPoints(TSPoints& points)
{
    for (const TSConnectorOtherPoints& address : points.otherConnectorsPoints) {
        if (TSPoints* other = Point(address.lane, address.connector, address.pointIndex)) ReleasePoint(*other);
    }
}

// ---- Lane changes and overtaking ------------------------------------------------------------------------------

void TSNavigation::ReleaseChangeLanePoints()
{
    for (const TSReservedPoints& address : reservedChangeLanePoints) {
        if (TSPoints* point = Point(address)) ReleasePoint(*point);
    }
    reservedChangeLanePoints.clear();
}

// Walks the target lane from p0 (backwards when overtaking) while holding the current-lane points beside it.
// Returns whether the target lane is clear far enough; an abandoned search gives back the current-lane points it
// took and empties their queue, so that no point stays held by a move that never happened.
bool TSNavigation::SideSearch(bool overtaking, bool ownBackwards, int parallelLane, int p0, int& steps, float& distance)
{
    TSTrafficAI& ai = *carControllerAI;
    TSLaneInfo* target = Lane(parallelLane);
    // Callers make sure the queue is not empty before they start a search.
    const TSReservedPoints start = reservedPoints.front();
    const TSPoints* startPoint = Point(start);
    distance = startPoint ? Vector3::Distance(transform().position(), startPoint->point + pointOffset) : 0.0f;
    const float fullStop = ai.maxLockaheadDistanceFullStop;
    // With a full-stop distance of 6 m and a depth of 4 m, overtaking needs max(30, 43) = 43 m of
    // clear lane, a plain change max(4, 6) = 6 m.
    const float required = overtaking ? std::max(5.0f * fullStop, 10.0f * ai.carDepth + 3.0f) : std::max(ai.carDepth, fullStop);
    const int direction = overtaking ? -1 : 1;
    const int ownDirection = ownBackwards ? -1 : 1;
    searchTaken.clear();
    auto abandon = [&] {
        for (const TSReservedPoints& address : searchTaken) {
            if (TSPoints* point = Point(address)) ReleasePoint(*point);
        }
        // Points this car held before the search are not released: they are still listed in
        // reservedPoints.
        reservedChangeLanePoints.clear();
        return false;
    };
    for (int k = 0;; ++k) {
        // At least two points of the target lane are checked, however short the required distance.
        // steps is then the number of points found clear.
        if (k >= 2 && distance >= required) {
            steps = k;
            return true;
        }
        const TSPoints* next = target ? NavAt(target->points, p0 + direction * k) : nullptr;
        if (!next || !(next->IsFree() || next->IsHeldBy(myID)) || next->roadBlockAhead) return abandon();
        // Points beside the car are held for the first two steps and while the distance is below 2
        // x depth + 3, which is 11 m for a depth of 4 m; the rest of the old lane stays open.
        if (k < 2 || distance < 2.0f * ai.carDepth + 3.0f) {
            const int ownIndex = start.point + ownDirection * k;
            TSPoints* own = Point(start.lane, start.connector, ownIndex);
            // An overtaking car needs its own lane to go on alongside, whereas a plain change may
            // start near the lane's end.
            if (overtaking && !own) return abandon();
            // Has to be read before TryReserve, as afterwards a newly taken point looks the same
            // as one held all along.
            const bool wasFree = own && own->IsFree();
            if (own && own->TryReserve(myID, &ai)) {
                reservedChangeLanePoints.push_back({ownIndex, start.lane, start.connector});
                if (wasFree) searchTaken.push_back(reservedChangeLanePoints.back());
            }
        }
        distance += next->distanceToNextPoint;
    }
}

// Moves the car's holdings and cursors to the lane SideSearch found clear. overTaking must already
// have its new value, because it sets the direction of the walk.
void TSNavigation::TakeNewLane(int target, int p0, int steps, float distance)
{
    TSTrafficAI& ai = *carControllerAI;
    TSLaneInfo* info = Lane(target);
    // Keeps the points beside the old lane that the search listed, but drops other points,
    // connectors, shares and the route. The new points are added afterwards, as this call empties
    // the queue.
    UnreserveAll(false, true);
    const int direction = overTaking ? -1 : 1;
    for (int k = 0; k < std::max(1, steps); ++k) {
        const int index = p0 + direction * k;
        if (TSPoints* point = NavAt(info->points, index); point && point->TryReserve(myID, &ai)) {
            // The nearest point goes in first, so the front of the queue is the one the rear
            // passes first.
            reservedPoints.push_back({index, target, -1});
        }
    }
    changingLane = true;
    currentLane = target;
    waypoints = lastWaypoints = &info->points;
    travelingOnConector = false;
    lastLane = 0;
    lastConnectorIndex = -1;
    lastLaneIndex = target;
    const int last = static_cast<int>(info->points.size()) - 1;
    // Steering aims at the last point found clear: from p0 = 40 with 10 steps that is 49 for a
    // lane change and 31 when overtaking.
    const int cursor = std::max(0, std::min(p0 + direction * (steps - 1), last));
    currentWaypoint = previousWaypointSteer = cursor;
    currentWaypointOnCar = p0;
    ai.previousWaypointCurve = cursor;
    ai.nextPathIndex = 0;
    ai.segDistance = distance - ai.carDepth - 3.0f;
    ai.currenPoint = NavAt(info->points, cursor);
    ai.currentConnector = nullptr;
    ai.brakeSpeeds.clear();
    AddOcupiedLane(target);
}

bool TSNavigation::LaneChange(bool left)
{
    if (changingLane || reservedPoints.empty() || !carControllerAI) return false;
    const TSPoints* oldest = Point(reservedPoints.front());
    const TSLaneInfo* here = Lane(reservedPoints.front().lane);
    if (!oldest || !here) return false;
    // The argument true selects the right link and false the left one. During overtaking it is
    // ignored, and the side stored by OverTaking leads back.
    const bool useLeft = overTaking ? overtakingFromLeft : !left;
    const int p0 = useLeft ? oldest->leftParalelLaneIndex : oldest->rightParalelLaneIndex;
    const int target = useLeft ? here->laneLinkLeft : here->laneLinkRight;
    const TSLaneInfo* info = Lane(target);
    if (p0 < 0 || !info || !info->Admits(carControllerAI->myVehicleType)) return false;
    const bool wasOvertaking = overTaking;
    // Cleared so that TakeNewLane walks forwards, and restored if the search fails, so the car
    // goes on overtaking.
    overTaking = false;
    int steps = 0;
    float distance = 0.0f;
    // Coming back from overtaking, the car's present lane is the oncoming one, so the points
    // beside it are walked backwards.
    if (!SideSearch(false, wasOvertaking, target, p0, steps, distance)) {
        overTaking = wasOvertaking;
        return false;
    }
    if (wasOvertaking) carControllerAI->changeLaneTime = engine().time().time();
    TakeNewLane(target, p0, steps, distance);
    // The old route is gone, so planning begins again with the new lane, counted from p0.
    starting = true;
    GetLaneMaxSpeed();
    AddNextTrackToPath();
    return true;
}

bool TSNavigation::OverTaking(bool left)
{
    if (overTaking || reservedPoints.empty() || !carControllerAI) return false;
    const TSPoints* oldest = Point(reservedPoints.front());
    const TSLaneInfo* here = Lane(reservedPoints.front().lane);
    if (!oldest || !here) return false;
    const int p0 = left ? oldest->rightParalelLaneIndex : oldest->leftParalelLaneIndex;
    const int target = left ? here->laneLinkRight : here->laneLinkLeft;
    const TSLaneInfo* info = Lane(target);
    // The oncoming lane is driven against its order, so the first 25 points of that order are its last metres.
    if (p0 < 25 || !info || !info->Admits(carControllerAI->myVehicleType)) return false;
    int steps = 0;
    float distance = 0.0f;
    if (!SideSearch(true, false, target, p0, steps, distance)) return false;
    // Set only after the search succeeded, and before TakeNewLane, which reads it.
    overTaking = true;
    TakeNewLane(target, p0, steps, distance);
    overtakingFromLeft = !left;
    // No route exists while overtaking; planning resumes when LaneChange brings the car back.
    nextTrackPath.clear();
    nextTrackIndex = 0;
    totalDistance = 0.0f;
    // Replaces the cursor set by TakeNewLane with the point one step further on: 30 instead of 31
    // for p0 = 40 and 10 steps.
    carControllerAI->previousWaypointCurve = p0 - steps;
    starting = true;
    GetLaneMaxSpeed();
    return true;
}

// Gives back what the car holds in the shared graph and empties the route. With `all` a side move
// is ended too; with `checkExistence` points also listed for a side move stay held.
void TSNavigation::UnreserveAll(bool all, bool checkExistence)
{
    if (all) {
        ReleaseChangeLanePoints();
        changingLane = false;
        overTaking = false;
    }
    while (!reservedConnectors.empty()) {
        UnReserveNearConnectorPoints(*reservedConnectors.front());
        reservedConnectors.pop_front();
    }
    // Each entry is one share, so a lane listed twice is reduced twice.
    for (int laneIndex : occupiedLanes) {
        TSLaneInfo* info = Lane(laneIndex);
        if (info) info->totalOcupation = std::max(0.0f, info->totalOcupation - Share(carOcupation, *info));
    }
    occupiedLanes.clear();
    for (const TSReservedPoints& address : reservedPoints) {
        TSPoints* point = Point(address);
        if (!point) continue;
        // SideSearch may have listed points the car already held; releasing them here would open
        // the old lane while the car is still beside it.
        const bool keep = checkExistence && std::any_of(reservedChangeLanePoints.begin(), reservedChangeLanePoints.end(),
                                                        [&](const TSReservedPoints& held) {
                                                            return held.lane == address.lane &&
                                                                   held.connector == address.connector &&
                                                                   held.point == address.point;
                                                        });
        if (!keep) ReleasePoint(*point);
        UnReserveNearConnectorPoints(*point);
    }
    reservedPoints.clear();
    totalDistance = 0.0f;
    nextTrackIndex = 0;
    nextTrackPath.clear();
}

void TSNavigation::TurnOffTurningLights()
{
    isTurning = false;
    if (!carControllerAI) return;
    // Both signals are lowered, since isTurning does not say which side was on.
    carControllerAI->OnTurnLeft.Raise(false);
    carControllerAI->OnTurnRight.Raise(false);
}
