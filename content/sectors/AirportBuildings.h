// The airport's landside buildings and its bounds: the passenger terminal with its jet bridges and the car park
// in front of it, floodlight masts round the apron that light up towards night, and the perimeter fence along
// the airfield's south and east sides.
#pragma once

class Engine;

namespace AirportBuildings {
// The terminal's footprint, between the avenue and the parallel taxiway, east of the apron road.
inline constexpr float kTerminalMinX = 1010.0f;
inline constexpr float kTerminalMaxX = 1140.0f;
inline constexpr float kTerminalMinZ = -96.0f;
inline constexpr float kTerminalMaxZ = -60.0f;
inline constexpr float kFenceInset = 6.0f;   // the perimeter fence inside the airport's south and east edges

void Build(Engine& engine);
}  // namespace AirportBuildings
