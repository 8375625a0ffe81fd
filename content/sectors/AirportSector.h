// The airport map sector (LA_02_SceneAIRPORT) east of the city: the avenue running on into it to the wall that
// closes its straight, a runway with
// its markings, taxiways and an apron, hangars, parked planes, a vertical loop for the car with its loop zone,
// airport crashables and three scenery planes that taxi, take off, fly a circuit, land and return to their
// stands in turn.
#pragma once

#include "content/sectors/WorldLayout.h"

class Engine;

namespace AirportSector {
inline constexpr float kRunwayZ = -250.0f;
inline constexpr float kRunwayStartX = 700.0f;
inline constexpr float kRunwayEndX = 1600.0f;
inline constexpr float kRunwayHalfWidth = 22.5f;
inline constexpr float kApronZ = -110.0f;
inline constexpr Vector3 kLoopCentre{900.0f, 0.0f, 150.0f};
inline constexpr float kLoopRadius = 12.0f;
inline constexpr int kPlaneCount = 3;
// The avenue from the city runs straight on to a wall at the end of its 1 km straight; the apron road
// turns south off it just before.
inline constexpr float kAvenueEndX = WorldLayout::kCitySpawnPosition.x + WorldLayout::kStraightLength;
inline constexpr float kApronRoadX = kAvenueEndX - WorldLayout::kRoadHalfWidth - 6.0f;

void Build(Engine& engine);
}  // namespace AirportSector
