// The main menu's older day/night switcher, held at full day, and the built-in reference lights it takes its day
// and night lights from: "RealTimeLight/Scenes/RealTimeLight" for the world, "RealTimeLight/Cars/RealTimeLight_Cars"
// for the cars.
#pragma once

class Engine;

namespace MenuLighting {

void RegisterReferenceLights(Engine& engine);
// Adds the switcher to the scene being built and forces day.
void Build(Engine& engine);

}  // namespace MenuLighting
