// The garage and menu scene: the real camera and its placements, the floor and the display spot with its pool
// of display cars, the scene's UI canvas with its navigation manager, the menu logic and the start-up's garage
// continuation.
#pragma once

class Engine;

inline constexpr const char* kGarageDisplayCarTemplate = "GarageDisplayCar";

void BuildGarageMenu(Engine& engine);
// The display car every car shows in the garage until the car library has one per car.
void RegisterGarageDisplayCar(Engine& engine);
