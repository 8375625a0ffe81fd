// Registers the airport and off-road map sectors with the scene manager of the engine.
#pragma once

class Engine;

void RegisterSectorScenes(Engine& engine);
