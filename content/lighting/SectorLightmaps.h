// The lightmaps of an outer sector (airport, off-road): the day set is registered with the engine for the
// sector's flat ground (ground, roads, tarmac), and an additive day/night switcher lends the main one the
// afternoon, night and sunrise sets, each of the day set's sizes, while the sector is loaded.
#pragma once

class Engine;

namespace SectorLightmaps {

// Call once the sector's renderers are built.
void Build(Engine& engine);

}  // namespace SectorLightmaps
