// Placing scenery spawners: a spawner point with its far model and its detection volume, a triggered-LOD
// spawner point with its detector volume, and parking spots choosing one of several spawners by weight.
#pragma once

#include <span>

#include "platform/math.h"
#include "world/props/PropType.h"

class Engine;
class PropSpawner;
class PropParkingPositionLogic;
namespace TriggerLod { class LodSwitcherSpawner; }

namespace PropPlacement {
struct WeightedKind {
    PropType type = PropType::None;
    int weight = 1;
};

// A spawner of the kind at the pose, showing its far model until the detection sphere reaches its volume.
PropSpawner& Spawner(Engine& engine, PropType type, const Vector3& position, float yawDegrees);
// A parking spot choosing one of the kinds (equal weights) once, when it is placed.
PropParkingPositionLogic& ParkingSpot(Engine& engine, std::span<const PropType> kinds, const Vector3& position,
                                      float yawDegrees);
PropParkingPositionLogic& ParkingSpot(Engine& engine, std::span<const WeightedKind> kinds, const Vector3& position,
                                      float yawDegrees);
// A triggered-LOD spawner of the kind at the pose: the camera's detector spheres reaching its volume bring the
// prop and pick its level.
TriggerLod::LodSwitcherSpawner& LodSpawner(Engine& engine, PropType type, const Vector3& position, float yawDegrees);
}  // namespace PropPlacement
