// The day/night looks of the city: the switcher's four reference suns, the car's own sun, fog and shade colours per
// look, and a sky of four generated cube maps (day, afternoon, night, sunrise) the switcher blends.
#pragma once

#include <memory>
#include <string>

class Engine;
class Material;

namespace DayNightLooks {
// The sky's material, and its HD twin in the "hd_assets" pack: the same four looks in finer cube maps.
inline constexpr const char* kSkyMaterial = "MTL_Skybox_DayNight";
inline constexpr const char* kHdSkyMaterial = "MT_Skybox_DayNight";
// A day/night sky of the four looks, each cube face `cubeSize` pixels square.
std::shared_ptr<Material> Sky(const std::string& name, int cubeSize);
std::shared_ptr<Material> HdSky();

// Fills the scene's day/night switcher around its sun (nothing without both); the sun casts soft shadows onto
// the streets. Called once the sector's sky is built: the switcher's sky replaces it.
void Build(Engine& engine);

}  // namespace DayNightLooks
