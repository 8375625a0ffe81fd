// Where the open world's sectors lie, shared by every sector builder, the driving scene and the road network.
// Axes: +x is east, +z is north, y is up; the ground of every sector is at y = 0.
//
//            z
//          1700 +---------------------------------+
//               |            off-road             |
//           500 +--------+------------------------+
//               |  city  |         airport        |
//          -500 +--------+------------------------+
//             -500      500                      1700  x
#pragma once

#include "platform/math.h"

namespace WorldLayout {
struct Area {
    float minX, minZ, maxX, maxZ;
    constexpr bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
};

inline constexpr Area kCity{-500.0f, -500.0f, 500.0f, 500.0f};
inline constexpr Area kAirport{500.0f, -500.0f, 1700.0f, 500.0f};
inline constexpr Area kOffroad{-500.0f, 500.0f, 1700.0f, 1700.0f};

// The city's streets: a grid of two-way streets, a junction every block. Street centre lines run at
// x = kCity.minX + i * kBlockSize and z = kCity.minZ + j * kBlockSize, i and j in 0..kStreetCount - 1.
inline constexpr float kBlockSize = 100.0f;
inline constexpr int kStreetCount = 11;
inline constexpr int kLanesEachWay = 2;
inline constexpr float kLaneWidth = 3.5f;
inline constexpr float kRoadHalfWidth = kLanesEachWay * kLaneWidth;   // kerb to centre line
inline constexpr float kPavementWidth = 4.0f;

// The main avenue is the east-west street through the origin; it runs on straight into the airport.
inline constexpr float kMainAvenueZ = 0.0f;

// The city spawn: in the avenue's inner eastbound lane (traffic keeps right), facing east; the road runs
// straight for 1 km from here and crosses the airport border 500 m ahead.
inline constexpr Vector3 kCitySpawnPosition{0.0f, 0.0f, kMainAvenueZ - 0.5f * kLaneWidth};
inline constexpr Vector3 kCitySpawnForward{1.0f, 0.0f, 0.0f};
inline constexpr float kStraightLength = 1000.0f;

// Border roads, where a sector swap happens (their centre points on the border line).
inline constexpr Vector3 kCityAirportBorder{kCity.maxX, 0.0f, kMainAvenueZ};
inline constexpr Vector3 kCityOffroadBorder{0.0f, 0.0f, kCity.maxZ};
inline constexpr Vector3 kAirportOffroadBorder{1100.0f, 0.0f, kAirport.maxZ};

// The developers' off-road spawn: on the track north from the city, 60 m into the sector, facing up the track.
inline constexpr Vector3 kOffroadDebugSpawn{kCityOffroadBorder.x, 1.0f, kOffroad.minZ + 60.0f};
inline constexpr float kOffroadDebugSpawnHeading = 0.0f;
}  // namespace WorldLayout
