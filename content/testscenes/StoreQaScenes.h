// The store's QA scenes of developer builds: "MainConsumer", whose IAPManager consumes every purchase a test
// account holds and wipes the save, and "InAppsRemoverScene", whose remover consumes on the live catalogue and
// buys for tests. A release build registers neither.
#pragma once

class Engine;

inline constexpr int kMainConsumerSceneBuildIndex = 120;   // outside the game's scene list
inline constexpr int kInAppsRemoverSceneBuildIndex = 121;
inline constexpr const char* kInAppsRemoverSceneName = "InAppsRemoverScene";

void RegisterStoreQaScenes(Engine& engine);
