// The twelve challenge entry points of the driving scene, under one group per map sector, each with the floating
// billboard of its kind on a post beside the road; radar_1's stands 10 m ahead of the city spawn, the others just before their courses.
#pragma once

#include "content/sectors/WorldLayout.h"

class ActionPhaseLogic;
class Engine;
class GameObject;

namespace ChallengeEntryPoints {
inline constexpr float kRadius = 12.0f;
inline constexpr float kFirstAhead = 10.0f;   // radar_1's entry point ahead of the city spawn
// The billboard's post stands beside the road, right of the entry's lane middle: past the kerb on the pavement, and
// behind the barrier along the avenue out of the city.
inline constexpr float kPostAside = WorldLayout::kRoadHalfWidth - 0.5f * WorldLayout::kLaneWidth + 2.5f;

void Register(Engine& engine);
void Build(Engine& engine, const GameObject& citySpawn, ActionPhaseLogic& driver);
}  // namespace ChallengeEntryPoints
