// What the driving scene keeps across sector swaps: the prop and effect pools, and a sector trigger on each
// side of every border road (city-airport on the main avenue, city-off-road, airport-off-road), each loading
// the sector on its side, each sector's far silhouette, hidden while that sector itself is loaded, and the
// farmland round the world.
#pragma once

class Engine;

namespace SectorBorders {
inline constexpr float kTriggerDepth = 10.0f;     // along the road
inline constexpr float kTriggerSetBack = 15.0f;   // from the border line to the trigger's centre
inline constexpr float kTriggerWidth = 60.0f;     // across the road
void Build(Engine& engine);
}  // namespace SectorBorders
