// The city's profile-dependent scenery: rooftop details (air-conditioning units, water tanks) in three rings
// from the centre out, each ring a group the graphics profile switches on or off, and the park's clock tower
// as a level-of-detail building with a variant per graphics profile.
#pragma once

class Engine;

namespace CityDetails {
// The rooftop rings by Chebyshev distance of their block from the city's middle block.
inline constexpr int kCentreRing = 1;
inline constexpr int kMiddleRing = 3;
void Build(Engine& engine);
}  // namespace CityDetails
