// Rolling ground for the open country: a height field over a rectangle, rising from the flat ground at its
// edges to gentle hills inside, drawn in facets coloured by height and slope, with a matching triangle mesh
// the wheels stand on.
#pragma once

#include <string>

#include "content/sectors/WorldLayout.h"

class Engine;
struct Vector3;

namespace RollingGround {
inline constexpr float kCell = 10.0f;       // metres between the height field's samples
inline constexpr float kEdgeBand = 60.0f;   // the ground rises over this much from the rectangle's edges
inline constexpr float kLift = 0.04f;       // the height field's edges, just above the flat ground

// The height at (x, z) of a field over area whose hills reach up to amplitude metres (kLift on the edges).
float Height(const WorldLayout::Area& area, float amplitude, float x, float z);
void Build(Engine& engine, const std::string& name, const WorldLayout::Area& area, float amplitude);
}  // namespace RollingGround
