// The traffic car templates TS_car01 to TS_car08: a hatchback, a sedan, a taxi, a pickup, an SUV, a bus, a
// delivery truck with cargo on its bed and an airport tug towing two luggage carts. Each is a shaped body like
// the player's cars, four wheel colliders with their visual wheels, the traffic driver, its route keeper, the
// driving adapter with its lamps, and five voices on the traffic channel. The spawner
// makes its fleet from them by name.
#pragma once

#include <string>
#include <vector>

#include "platform/color.h"
#include "world/traffic/TSLaneInfo.h"

class Engine;

struct TrafficCarKind {
    std::string templateName;
    TSLaneInfo::VehicleType vehicleType = TSLaneInfo::VehicleType::Default;
    Color paint;
    float length = 4.0f;   // m
    float width = 1.7f;
    float height = 0.66f;   // lower body; the cabin sits on it
    float wheelRadius = 0.31f;
    float mass = 1200.0f;   // kg
    int frequency = 1;   // share of the city fleet
};

class TrafficCarTemplates {
public:
    // A hatchback on the road graph's own simple controller, pushed by forces on its body (no wheel colliders);
    // the car the sudden-brake event stops.
    static constexpr const char* kSimpleCarTemplate = "TS_simplecar01";
    static constexpr const char* kHornClip = "traffic_horn";

    static const std::vector<TrafficCarKind>& Kinds();
    static const TrafficCarKind& SimpleCarKind();
    // Registers every kind's template that is not registered yet.
    static void Register(Engine& engine);
};
