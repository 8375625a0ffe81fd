// The airport's loose furniture beside the apron road and on the apron: side lights along both edges of the
// apron road (their bases stay where they stand when a light is knocked off), two luggage trains, each one
// crashable group behind a tow tractor, and a turning radar dish on its mast at the apron's north-west corner.
#pragma once

#include "platform/math.h"

class Engine;

namespace AirportProps {
inline constexpr int kSideLightsPerEdge = 12;
inline constexpr float kSideLightStep = 10.0f;
inline constexpr int kCartsPerTrain = 4;
inline constexpr float kCartSpacing = 2.6f;
inline constexpr float kRadarDegreesPerSecond = 60.0f;
inline constexpr Vector3 kTrainStarts[] = {{1270.0f, 0.0f, -40.0f}, {1270.0f, 0.0f, 0.0f}};
inline constexpr Vector3 kRadarFoot{1238.0f, 0.0f, 45.0f};
void Build(Engine& engine);
}  // namespace AirportProps
