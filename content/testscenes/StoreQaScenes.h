// The store's QA scene of developer builds: "MainConsumer", whose IAPManager consumes every purchase a test
// account holds and wipes the save. A release build registers nothing.
#pragma once

class Engine;

inline constexpr int kMainConsumerSceneBuildIndex = 120;   // outside the game's scene list

void RegisterStoreQaScenes(Engine& engine);
