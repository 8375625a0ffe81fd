// The twelve challenge entry points of the driving scene, under one group per map sector, each with the floating
// billboard of its kind; radar_1's stands 10 m ahead of the city spawn, the others just before their courses.
#pragma once

class ActionPhaseLogic;
class Engine;
class GameObject;

namespace ChallengeEntryPoints {
inline constexpr float kRadius = 12.0f;
inline constexpr float kFirstAhead = 10.0f;   // radar_1's entry point ahead of the city spawn

void Register(Engine& engine);
void Build(Engine& engine, const GameObject& citySpawn, ActionPhaseLogic& driver);
}  // namespace ChallengeEntryPoints
