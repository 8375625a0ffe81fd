// The day/night looks of the city: the switcher's four reference suns, the car's own sun, fog and shade colours per
// look, and a sky of four generated cube maps (day, afternoon, night, sunrise) the switcher blends.
#pragma once

class Engine;

namespace DayNightLooks {

// Fills the scene's day/night switcher around its sun (nothing without both); the sun casts soft shadows onto
// the streets. Called once the sector's sky is built: the switcher's sky replaces it.
void Build(Engine& engine);

}  // namespace DayNightLooks
