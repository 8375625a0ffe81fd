// The off-road map sector (LA_02_SceneOFFROAD) north of the city and the airport: dirt tracks up from both
// border roads, hills of boxes and ramps, a forest, a shallow lake crossed by a wooden bridge, fences, pallets,
// barrels, rocks and an electric line.
#pragma once

#include "content/sectors/WorldLayout.h"

class Engine;

namespace OffroadSector {
inline constexpr Vector3 kLakeCentre{550.0f, 0.0f, 1300.0f};   // the track across crosses it on the bridge
inline constexpr float kLakeHalfSize = 90.0f;
inline constexpr float kWaterDepth = 0.6f;

void Build(Engine& engine);
}  // namespace OffroadSector
