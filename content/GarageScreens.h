// The garage screens of the menu scene: the garage page with its carousel, unlock panel and action buttons,
// the car-unlocked page over the purchase celebration, and the car-added and also-in-a-pack popups, as the
// navigation's "P_UI_" templates; and the scene's purchase celebration (its camera, timeline and shots round
// the display spot).
#pragma once

class Engine;

void RegisterGarageScreens(Engine& engine);
void BuildGarageCelebration(Engine& engine);
