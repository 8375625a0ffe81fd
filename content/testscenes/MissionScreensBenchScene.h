// The developer builds' bench of the tutorial mission views: the mission interface on a canvas of its own and the
// keyboard bench that drives it with a test mission. Release builds register none.
#pragma once

class Engine;

inline constexpr const char* kMissionScreensBenchSceneName = "MissionScreensBench";
inline constexpr int kMissionScreensBenchSceneBuildIndex = 107;   // outside the game's scene list

void RegisterMissionScreensBenchScene(Engine& engine);
