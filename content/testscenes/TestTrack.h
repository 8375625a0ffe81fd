// The test track: a scene for tests and benchmarks, not one of the game's. Flat asphalt with walls round it,
// a grass patch with its own ground material and effects, a ramp and a row of bumps.
#pragma once

#include <memory>

#include "platform/math.h"

class Engine;
class PhysicMaterial;
class ZAV_TireSmoke;

namespace TestTrack {
inline constexpr const char* kSceneName = "TestTrack";
inline constexpr int kBuildIndex = 100;   // outside the game's scene list
// Surfaces are on layer 16 and walls and obstacles on layer 17: both in the visual wheel ray's mask.
inline constexpr int kGroundLayer = 16;
inline constexpr int kObstacleLayer = 17;
// The asphalt is 600 m across (x) and 2,400 m long (z) in tiles of 100 m, its top at y = 0; walls stand at
// its edges.
inline constexpr float kHalfWidth = 300.0f;
inline constexpr float kHalfLength = 1200.0f;
inline constexpr float kTileSize = 100.0f;
// A straight start facing +z, 2.3 km of asphalt ahead.
inline constexpr Vector3 kStart{0.0f, 0.0f, -1100.0f};
// The grass patch: x from 100 to 200, z from -1100 to -900; its top 2 mm above the asphalt.
inline constexpr Vector3 kGrassCentre{150.0f, 0.0f, -1000.0f};
inline constexpr Vector3 kGrassSize{100.0f, 0.2f, 200.0f};
inline constexpr Vector3 kRampFoot{-150.0f, 0.0f, -1000.0f};
inline constexpr float kBumpsStartZ = -900.0f;   // bumps across x = -150, every 10 m, 0.1 m high

// The pieces of the track, also for other scenes built on its ground. The ground is colliders only.
void BuildGround(Engine& engine);
// The scene's ground material table (asphalt and grass, with their marks, smoke, dust and debris); returns the
// asphalt's tire smoke.
ZAV_TireSmoke& BuildGroundMaterials(Engine& engine);
// The surface of shallow water beds, the scene's water material.
std::shared_ptr<PhysicMaterial> WaterSurface(Engine& engine);
void BuildWalls(Engine& engine);
}   // namespace TestTrack

void RegisterTestTrack(Engine& engine);
