// The scene builders, by build index.
#pragma once

class Engine;

void RegisterScenes(Engine& engine);
