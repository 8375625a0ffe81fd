// One one-way lane, driven in point order, and the connectors that leave from its end (none: a dead end).
#pragma once

#include <vector>

#include "platform/math.h"
#include "world/traffic/TSLaneConnector.h"
#include "world/traffic/TSPoints.h"

class TSTrafficLight;

class TSLaneInfo {
public:
    // Bit numbers of the `vehicleType` masks of lanes and connectors.
    enum class VehicleType {
        Default = 0,
        Taxi = 1,
        Bus = 2,
        Hatchback = 3,
        Sedane = 4,
        Pickup = 5,
        SUV = 6,
        DeliveryTruck = 7,
        OffroadPickup = 8,
        AiportVehicle = 9,
        Train = 10,
        Heavy_Machinery = 11,
        Pedestrians = 12,
    };
    static constexpr int Bit(VehicleType type) { return 1 << static_cast<int>(type); }

    Vector3 conectorA;
    Vector3 conectorB;
    std::vector<Vector3> middlePoints;
    float laneWidth = 2.5f;
    int vehicleType = 0;
    float maxSpeed = 50.0f;   // km/h
    std::vector<TSPoints> points;
    std::vector<TSLaneConnector> connectors;
    int laneLinkRight = -1;
    int laneLinkLeft = -1;
    float trafficDensity = 1.0f;
    float totalOcupation = 0.0f;   // percent
    float totalDistance = 0.0f;    // m
    TSTrafficLight* trafficLight = nullptr;
    float maxTotalOcupation = 75.0f;   // percent

    bool Admits(VehicleType type) const { return (vehicleType & Bit(type)) != 0; }
    // The spawner places a car here only while the occupation is at most trafficDensity x 100 (half to even).
    bool AcceptsSpawn() const;
};
