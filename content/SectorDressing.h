// What the driving sector shows of the car's shadows and the lamps, beside or over the 1 km straight, which
// stays clear up to its wall: a row of street lamps that light up in running bursts, a roofed stretch the car
// drives under (it shades the car), a lit zone on the road that brightens the car at night, and a parked car
// whose blob shadow keeps to the pad it stands on.
#pragma once

#include "content/CitySector.h"
#include "platform/math.h"

class Engine;

namespace SectorDressing {
inline constexpr int kShadowCasterLayer = 16;    // the roof casts the car's shadow from this layer
inline constexpr int kBlobGroundLayer = 17;      // parked cars' blob shadows settle on this layer only
inline constexpr float kLampRowStartZ = CitySector::kEndWallZ - 240.0f;
inline constexpr int kLampCount = 8;
inline constexpr float kLampSpacing = 25.0f;
inline constexpr float kLampSide = CitySector::kRoadHalfWidth + 2.5f;   // x of the posts, right of the road
inline constexpr float kRoofStartZ = CitySector::kEndWallZ - 420.0f;
inline constexpr float kRoofLength = 30.0f;
inline constexpr float kRoofHeight = 5.5f;
inline constexpr float kLightZoneZ = CitySector::kEndWallZ - 320.0f;
inline constexpr Vector3 kParkedCarPosition{-(CitySector::kRoadHalfWidth + 3.5f), 0.0f, CitySector::kEndWallZ - 60.0f};

void Build(Engine& engine);
}   // namespace SectorDressing
