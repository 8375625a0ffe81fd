// The developer builds' test scene of the silent benchmark: the benchmark rig, the bench runner with its two
// result labels, the texture-compression marker and a sample navigation screen. Release builds register none.
#pragma once

class Engine;

inline constexpr const char* kSilentBenchTestSceneName = "SilentBenchTest";
inline constexpr int kSilentBenchTestSceneBuildIndex = 106;   // outside the game's scene list

void RegisterSilentBenchTestScene(Engine& engine);
