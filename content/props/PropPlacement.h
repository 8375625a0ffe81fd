// Placing scenery spawners: a spawner point with its far model and its detection volume, and parking spots.
#pragma once

#include <span>

#include "platform/math.h"
#include "world/props/PropType.h"

class Engine;
class PropSpawner;
class PropParkingPositionLogic;

namespace PropPlacement {
// A spawner of the kind at the pose, showing its far model until the detection sphere reaches its volume.
PropSpawner& Spawner(Engine& engine, PropType type, const Vector3& position, float yawDegrees);
// A parking spot choosing one of the kinds (equal weights) once, when it is placed.
PropParkingPositionLogic& ParkingSpot(Engine& engine, std::span<const PropType> kinds, const Vector3& position,
                                      float yawDegrees);
}  // namespace PropPlacement
