// The developer builds' bench of the tutorial mission views: the mission interface on a canvas of its own, the
// keyboard bench that drives it with a test mission, the mission info popup open on that mission and a
// three-two-one countdown. Release builds register none.
#pragma once

class Engine;

inline constexpr const char* kMissionScreensBenchSceneName = "MissionScreensBench";
inline constexpr int kMissionScreensBenchSceneBuildIndex = 107;   // outside the game's scene list

void RegisterMissionScreensBenchScene(Engine& engine);
