// The templates of the tutorial mission views: the HUD's mission board, the intro and end cards and the win or
// lose banner, each made under the driving HUD's canvas by the mission interface.
#pragma once

class Engine;

void RegisterMissionScreens(Engine& engine);
