// The country round the open world, kept in the driving scene so every sector's horizon shows it: a
// patchwork of fields (crops, meadows and ploughed strips) with hedges along their edges, trees along the
// hedges and farms of a house, a barn and a silo, low wooded hills among them and grass out past the camera's
// reach; a grass verge joins it to the sectors' own ground, closed by a hedge round the world.
// Drawn as a vertex-coloured mesh per stretch of country.
#pragma once

#include "content/sectors/WorldLayout.h"

class Engine;

namespace Farmland {
// The sectors' ground with the city's grass margin round it: the farmland starts outside.
inline constexpr WorldLayout::Area kInner{WorldLayout::kCity.minX - 60.0f, WorldLayout::kCity.minZ - 60.0f,
                                          WorldLayout::kAirport.maxX + 60.0f, WorldLayout::kOffroad.maxZ + 60.0f};
inline constexpr float kDepth = 720.0f;        // how far the fields reach beyond kInner
inline constexpr float kFarReach = 2600.0f;    // plain grass beyond the fields, past the camera's reach
inline constexpr float kFieldLength = 120.0f;  // along x
inline constexpr float kFieldWidth = 90.0f;    // along z

void Build(Engine& engine);
}  // namespace Farmland
