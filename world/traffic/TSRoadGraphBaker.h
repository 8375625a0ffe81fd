// Turns a laid-out road graph (each lane's and connector's control line conectorA -> middlePoints -> conectorB,
// the lane links and masks) into the arrays the traffic reads at run time: evenly spaced points, their spacing
// and lengths, curve speed limits, parallel points of the linked lanes, the crossing points of connectors and
// the neighbour points of the nearest-point tracker. Runs once when a scene builds its graph, never per frame.
#pragma once

#include <vector>

#include "platform/math.h"

class TSMainManager;

class TSRoadGraphBaker {
public:
    static constexpr float kGravity = 9.81f;   // m/s²; curve limits assume a lateral grip of one g

    // Lays out the points of every lane and connector, then fills the derived data.
    static void Bake(TSMainManager& manager);
    // Fills everything derived from the points already present (used by Bake, and by graphs built point by point).
    static void FillDerivedData(TSMainManager& manager);

    // Points along the polyline from `a` through `middle` to `b`, ends included, no farther apart than `spacing`
    // and evenly spread over its length.
    static std::vector<Vector3> Resample(Vector3 a, const std::vector<Vector3>& middle, Vector3 b, float spacing);
    // The speed (km/h) a car may take the bend through three points at: multiplier x sqrt(g x radius), or the
    // 1000 of "no limit" when the points are (nearly) in line.
    static float CurveSpeedLimit(Vector3 previous, Vector3 at, Vector3 next, float multiplier);
};
