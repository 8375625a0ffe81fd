// The city's street furniture along the street grid of WorldLayout: lamps and trees on the pavements, a sign
// at every junction, parking spots with weighted parked cars along the kerbs of the north-south streets,
// cones, bus stops with glass panes and fence runs at the city's west edge. Small props are spawner points
// that bring pooled props when the car's detection sphere comes near.
#pragma once

class Engine;

namespace CityProps {
inline constexpr float kFurnitureStep = 18.0f;      // metres between pavement props along a block
inline constexpr float kJunctionClearance = 14.0f;  // no furniture this close to a crossing street's centre
void Build(Engine& engine);
}  // namespace CityProps
