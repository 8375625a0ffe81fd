// The board panel of a windowed run: a board's title, its top ten and a close button.
#pragma once

class Engine;

void RegisterLeaderboardScreens(Engine& engine);
