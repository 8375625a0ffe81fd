// What puts the player's car back in the driving scene: the stuck-car respawn with checkpoints in each sector
// (every city junction, the airport's roads, the off-road tracks; the loaded sector's list is the one used),
// the out-of-bounds volumes under each sector with a safe point per zone, and the height clamp under the roofed
// stretch.
#pragma once

#include <vector>

#include "content/city/CityPlan.h"
#include "platform/math.h"

class Engine;

namespace DrivingRespawn {
inline constexpr float kPointLift = 0.5f;          // checkpoints and safe points stand this far over the road
inline constexpr float kLifeGuardTopY = -20.0f;     // the volumes' top, well under any ground of the world
inline constexpr float kLifeGuardThickness = 40.0f;
inline constexpr float kSafePointInset = 60.0f;    // how far the airport and off-road points lie past the border
// A checkpoint's centre stays this far inside the city's east and west edges: the car's half length and a
// margin, still within the junction's road.
inline constexpr float kCheckpointEdgeClearance = 6.0f;

// The airport's safe point on the avenue past the city border, facing east; the off-road one north of the
// city's border road, facing north.
inline constexpr Vector3 kAirportSafePoint{500.0f + kSafePointInset, kPointLift, 0.0f};
inline constexpr Vector3 kForestSafePoint{0.0f, kPointLift, 500.0f + kSafePointInset};

// The stuck-car checkpoints outside the city: every 100 m along the airport's stretch of the avenue (eastbound
// lane, facing east) and down its apron road; along the off-road's two dirt tracks north of the borders.
std::vector<CityPose> AirportCheckpoints();
std::vector<CityPose> OffroadCheckpoints();

void Build(Engine& engine);
}  // namespace DrivingRespawn
