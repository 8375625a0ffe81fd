// The parts of a drivable car that meet the world around it: brake, reverse, head-lamp flare and interior
// lights for the night, the leaf burst and the splash sound on the body, the shallow-water spray and trail,
// darkness under bridges through the body's vertex colours, and the level-of-detail detector spheres that
// travel with the camera.
#pragma once

#include "content/cars/CarTemplates.h"

class GameObject;

namespace DrivableCarWorld {
inline constexpr int kWaterLayer = 4;
inline constexpr int kLodDetectorLayer = 22;
// The visibility sphere stays off the player layer: crashables react to anything on that layer.
inline constexpr int kVisibilityLayer = 2;

void Add(GameObject& root, const CarTemplateData& car);
}  // namespace DrivableCarWorld
