// A junction path from the end of lane `previousLane` to the start of lane `nextLane`, with the reservation
// state of the junction: which cars hold it, whether a car asks for it, and the connectors it crosses.
#pragma once

#include <vector>

#include "platform/math.h"
#include "world/traffic/TSPoints.h"

class TSLaneConnector {
public:
    enum class Direction { Left = 0, Right = 1, Straight = 2 };

    Vector3 conectorA;
    Vector3 conectorB;
    std::vector<Vector3> middlePoints;
    std::vector<TSPoints> points;
    int nextLane = -1;
    int previousLane = -1;
    bool forcedStop = false;   // a car faster than 1 m/s may not take it
    bool isReserved = false;
    bool isRequested = false;
    std::vector<int> reservedByID;   // the cars holding it, each once (its capacity stays: no allocation per hold)
    int priority = 1;
    Direction direction = Direction::Straight;
    float totalDistance = 0.0f;   // m
    float randomWeight = 0.0f;
    int vehicleType = 0;          // bit v: vehicles of TSLaneInfo::VehicleType v may take it
    bool connectorReservedByTrafficLight = false;
    float remainingGreenLightTime = -1.0f;   // s; -1 = none
    // Connectors whose points cross this one, in the order cars met them (kept unique).
    std::vector<TSLaneConnector*> OtherConnectors;

    void AddOtherConnector(TSLaneConnector* other);
    bool IsReservedBy(int carId) const;
    void AddReservation(int carId);      // a car already holding it is not added twice
    void RemoveReservation(int carId);
};
