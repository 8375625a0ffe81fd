// What the city sector shows of the car's shadows and the lamps on the main avenue east of the spawn: a row
// of street lamps on the south pavement that light up in running bursts, a roofed stretch the car drives
// under (it shades the car), a lit zone on the road that brightens the car at night, and a parked car on
// the pavement whose blob shadow keeps to the pad it stands on.
#pragma once

#include "content/sectors/CitySector.h"
#include "platform/math.h"

class Engine;

namespace SectorDressing {
inline constexpr int kShadowCasterLayer = 16;    // the roof casts the car's shadow from this layer
inline constexpr int kBlobGroundLayer = 17;      // parked cars' blob shadows settle on this layer only
inline constexpr float kPavementTop = CityPlan::kKerbHeight;
inline constexpr float kLampRowStartX = 210.0f;
inline constexpr int kLampCount = 8;
inline constexpr float kLampSpacing = 25.0f;
inline constexpr float kLampSide = WorldLayout::kMainAvenueZ - (CitySector::kRoadHalfWidth + 1.2f);   // z of the posts
// Between the avenue's trees of the block from x = 300 to 400, clear of its junctions.
inline constexpr float kRoofStartX = 326.0f;
inline constexpr float kRoofLength = 30.0f;
inline constexpr float kRoofHeight = 5.5f;
inline constexpr float kLightZoneX = 250.0f;
inline constexpr Vector3 kParkedCarPosition{450.0f, kPavementTop, WorldLayout::kMainAvenueZ - (CitySector::kRoadHalfWidth + 2.2f)};

static_assert(kLampRowStartX >= CityPlan::kDressedAvenueFromX &&
                  kLampRowStartX + kLampSpacing * (kLampCount - 1) <= CityPlan::kDressedAvenueToX &&
                  kRoofStartX >= CityPlan::kDressedAvenueFromX && kRoofStartX + kRoofLength <= CityPlan::kDressedAvenueToX &&
                  kParkedCarPosition.x <= CityPlan::kDressedAvenueToX - 5.0f,
              "the dressing stands on the avenue's stretch kept free of street trees and lamps");

void Build(Engine& engine);
}   // namespace SectorDressing
