// The game's collision layers and the player tag. World trigger volumes sit on "DetectPlayer" and meet the
// player's trigger collider on "Player"; level-of-detail triggers count the camera's detector spheres on 22,
// prop spawners react to the car's detection sphere on 25; crashable parts drop through everything once they
// are put on "Crashable_Challenge".
#pragma once

class Engine;

namespace GameLayers {
inline constexpr int kCrashableParts = 8;
inline constexpr int kDetectPlayer = 12;
inline constexpr int kPlayer = 13;
inline constexpr int kPlayerCollision = 14;
inline constexpr int kCrashable = 18;
inline constexpr int kCrashableChallenge = 19;
inline constexpr int kTrafficCars = 20;
inline constexpr int kLodDetector = 22;
inline constexpr int kPropDetection = 25;
inline constexpr const char* kPlayerTag = "Player";

// Names every layer above, and sets the collision matrix: "DetectPlayer" meets neither itself nor "Traffic Cars";
// every other pair meets.
void Register(Engine& engine);
}  // namespace GameLayers
