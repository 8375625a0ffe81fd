// A game mode's place on the game-mode screen and the distance that unlocks it.
#pragma once

#include "frame/GameMode.h"

struct GameModesConfig {
    GameMode gameMode = GameMode::None;
    int order = 0;
    int metersToUnlock = 0;
};
