// The city map sector (LA_02_SceneCITY): the street grid of content/city/ round the origin, the main
// avenue's straight out east to the wall that closes it, the sector's dressing on the avenue, and a sun
// that casts shadows where the renderer draws them. What the driving scene needs of it: the spawn pose,
// the street checkpoints at the junctions and a safe point to put a lost car back.
#pragma once

#include <vector>

#include "content/sectors/WorldLayout.h"
#include "content/city/CityBuilder.h"
#include "content/city/CityPlan.h"
#include "platform/math.h"

class Engine;

namespace CitySector {
// The spawn pose faces east down the main avenue; the straight runs 1 km from it.
inline constexpr Vector3 kSpawnPosition = WorldLayout::kCitySpawnPosition;
inline constexpr Vector3 kSpawnForward = WorldLayout::kCitySpawnForward;
inline constexpr float kStraightLength = WorldLayout::kStraightLength;
inline constexpr float kRoadHalfWidth = WorldLayout::kRoadHalfWidth;
inline constexpr float kEndWallX = CityBuilder::kAvenueEndX;
// Where a car lost under the city is put back: over the spawn, on the avenue.
inline constexpr Vector3 kSafePoint{kSpawnPosition.x, kSpawnPosition.y + 0.5f, kSpawnPosition.z};

Quaternion SpawnRotation();
// The street checkpoints: one pose per junction, in the eastbound lane, facing east.
std::vector<CityPose> StreetCheckpoints();

void BuildCity(Engine& engine);
}  // namespace CitySector
