// One point of a lane or a connector: its position, the geometry the baking fills in, and the reservation state
// that every traffic car, light and road block reads and writes. A point is held when `reservationID` is not 0:
// by a car when `carwhoReserved` is set too, by a light or a road block when it is not.
#pragma once

#include <vector>

#include "platform/math.h"

class TSTrafficAI;

// The address of a point of another connector or lane; -1 everywhere means none.
struct TSConnectorOtherPoints {
    int lane = -1;
    int connector = -1;
    int pointIndex = -1;
};

struct TSPoints {
    Vector3 point;
    int reservationID = 0;
    TSTrafficAI* carwhoReserved = nullptr;
    int laneReservationID = -1;          // connector points: the lane whose cars cross here now
    int connectorReservationCount = 0;   // connector reservations of that lane covering this point
    float distanceToNextPoint = 0.0f;    // m; 0 on the last point
    int rightParalelLaneIndex = -1;
    int leftParalelLaneIndex = -1;
    float maxSpeedLimit = 1000.0f;       // km/h; 1000 means no local limit
    std::vector<TSConnectorOtherPoints> otherConnectorsPoints;
    std::vector<TSConnectorOtherPoints> nearbyPoints;
    bool roadBlockAhead = false;

    bool IsFree() const { return reservationID == 0; }
    bool IsHeldByCar() const { return reservationID != 0 && carwhoReserved != nullptr; }
    bool IsHeldByLightOrBlock() const { return reservationID != 0 && carwhoReserved == nullptr; }
    bool IsHeldBy(int id) const { return reservationID == id; }
    // Takes the point for `id` unless someone else holds it; true when `id` holds it afterwards.
    bool TryReserve(int id, TSTrafficAI* car);
    // Frees the point only when `id` holds it, so a car never frees a point taken by a light or another car.
    void ReleaseIfHeldBy(int id);
};
