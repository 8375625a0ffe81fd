// The driving scene's pause pages, built by code as the navigator's "P_UI_" resources: the free-driving pause
// screen (progress on the left, the button column on the right, the controls choice under it), the challenge
// pause screen, the return-home warning and the two extra panels of the HUD, "P_UI_TLEComboPoints" and
// "P_UI_TLEBoard". Buttons are named after their action (GoToGameButton, GoToMainMenuButton, ControlWheel ...).
#pragma once

class Engine;

void RegisterPauseScreens(Engine& engine);
