// The route keeper of one traffic car, beside its driver TSTrafficAI: plans lanes and junction connectors a
// little further than the car can see, picks among the connectors at each lane end, steps the steering point
// along the lane, releases the points the car has passed, keeps the lanes' occupation shares, takes and gives
// back junction reservations, and changes lane or overtakes on the oncoming lane. Everything shared it changes
// lives in the road graph's records.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "world/traffic/TSLaneInfo.h"
#include "world/traffic/TSRingQueue.h"

class TSTrafficAI;
class TSMainManager;

class TSNavigation : public Component {
public:
    struct TSNextLaneSelection {
        int nextLane = -1;
        int nextConnector = -1;
        bool isConnector = false;
    };
    struct TSReservedPoints {
        int point = -1;
        int lane = -1;
        int connector = -1;   // -1: a lane point
    };
    static constexpr std::size_t kRouteCapacity = 20;

    int currentWaypoint = 0;
    int currentWaypointOnCar = 0;
    Vector3 RelativeWaypointPosition;
    Vector3 RelativeWaypointPositionOnCar;
    float relativeWPosMagnitude = 0.0f;
    int previousWaypointSteer = 0;
    int currentLane = 0;
    int selectedConnector = -1;
    bool travelingOnConector = false;
    bool wasTravelingOnConnector = false;
    TSNextLaneSelection nextTrack;
    std::vector<TSNextLaneSelection> nextTrackPath;
    int nextTrackIndex = 0;
    float currentMaxSpeed = 50.0f;   // km/h
    std::vector<TSPoints>* waypoints = nullptr;
    std::vector<TSPoints>* lastWaypoints = nullptr;
    // The whole road graph: every manager's lanes in scene order. The records stay the managers'.
    std::vector<TSLaneInfo*> lanes;
    TSLaneConnector* lastSelectedConnector = nullptr;
    int lastLane = -1;
    int myID = 0;
    bool changingLane = false;
    bool overTaking = false;
    bool overtakingFromLeft = false;
    bool isTurning = false;
    TSRingQueue<TSReservedPoints> reservedPoints{64};
    TSRingQueue<TSReservedPoints> reservedChangeLanePoints{16};
    TSRingQueue<TSLaneConnector*> reservedConnectors{8};
    bool starting = true;
    bool wasConnector = false;
    Vector3 pointOffset;
    int lastConnectorIndex = -1;
    int lastLaneIndex = -1;
    TSTrafficAI* carControllerAI = nullptr;
    float carOcupation = 0.0f;   // m
    std::vector<int> occupiedLanes;
    float totalDistance = 0.0f;   // m planned ahead
    float dist = 0.0f;            // m the plan must reach

    // Joins the graph of the given managers (in that order) and takes the car's id.
    void SetUp(const std::vector<TSMainManager*>& managers, TSTrafficAI& driver);
    // Puts the car on point `point` of lane `lane` with nothing planned or held.
    void PlaceOn(int lane, int point);

    void NavigateToWaypoints();
    bool SwitchTrack();
    void AddNextTrackToPath();
    void AddNextTrackToPath(const std::vector<TSNextLaneSelection>& newPath);
    int GetNextConnector(int lane);
    void CheckLastPoints();
    void ResetRoute();
    void GetLaneMaxSpeed();
    void SetCarOccupationLength();
    void AddOcupiedLane(int lane);
    float CarOcupationLenght() const { return carOcupation; }

    bool ReserveNearConnectorPoints(TSLaneConnector& connector, int lane, int currentPoint);
    bool ReserveNearConnectorPoints(TSPoints& points, TSLaneConnector& connector, int lane, bool& isFromSameLane);
    bool CheckConnectorsPriority(const TSLaneConnector& connector) const;
    void UnReserveNearConnectorPoints(TSLaneConnector& connector);
    void UnReserveNearConnectorPoints(TSPoints& points);

    bool LaneChange(bool left);
    bool OverTaking(bool left);
    void UnreserveAll(bool all, bool checkExistence);
    void TurnOffTurningLights();

    TSPoints* Point(const TSReservedPoints& address) const;
    TSLaneConnector* Connector(const TSReservedPoints& address) const;
    TSPoints* Point(int lane, int connector, int point) const;
    TSLaneConnector* Connector(int lane, int connector) const;
    TSLaneInfo* Lane(int lane) const;

protected:
    void Update() override { NavigateToWaypoints(); }

private:
    // The last connector GetNextConnector chose, on whichever lane: kept when no connector qualifies.
    int lastChosenConnector = 0;
    std::vector<TSReservedPoints> searchTaken;   // points a side search reserved itself (not held before it)

    float PlannedLength(const TSNextLaneSelection& entry) const;
    void RemoveShare(int lane);
    void ReleasePoint(TSPoints& point);
    void ReleaseChangeLanePoints();
    bool DeadEnd();
    int AdmittedConnector(const TSLaneInfo& lane) const;
    bool AdmittedConnector(const TSLaneInfo& lane, int index) const;
    bool SideSearch(bool overtaking, bool ownBackwards, int parallelLane, int p0, int& steps, float& distance);
    void TakeNewLane(int target, int p0, int steps, float distance);
};
