// The off-road map sector (LA_02_SceneOFFROAD) north of the city and the airport: dirt tracks up from both
// border roads, hills of boxes and ramps, rolling ground (height fields) in the open stretches, a forest, a shallow lake crossed by a wooden bridge, fences, pallets,
// barrels, rocks and an electric line.
#pragma once

#include "content/sectors/WorldLayout.h"

class Engine;

namespace OffroadSector {
inline constexpr Vector3 kLakeCentre{550.0f, 0.0f, 1300.0f};   // the track across crosses it on the bridge
inline constexpr float kLakeHalfSize = 90.0f;
inline constexpr float kWaterDepth = 0.6f;
// The rolling ground's rectangles: west between the city track and the lake's wood, east of the airport track.
inline constexpr WorldLayout::Area kRollingWest{30.0f, 560.0f, 640.0f, 1180.0f};
inline constexpr WorldLayout::Area kRollingEast{1130.0f, 940.0f, 1680.0f, 1280.0f};

void Build(Engine& engine);
}  // namespace OffroadSector
