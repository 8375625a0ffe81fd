// The garage screens of the menu scene: the garage page with its carousel, unlock panel and action buttons,
// the car-unlocked page over the purchase celebration, and the car-added and also-in-a-pack popups, as the
// navigation's "P_UI_" templates; and the scene's purchase celebration (its camera, timeline and shots round
// the display spot) and skin wipe.
#pragma once

class Engine;

void RegisterGarageScreens(Engine& engine);
void BuildGarageCelebration(Engine& engine);
// The skin wipe with its two plane poses and the showcase that drives it.
void BuildGarageSkinSwap(Engine& engine);
// The car shaders' transition twins join the "car_sd_assets" pack whenever it loads (part of the registration).
void RegisterCarTransitionShaders();
