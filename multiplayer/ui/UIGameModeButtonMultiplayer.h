// The game-mode screen's online-play button: never locked.
#pragma once

#include "frontend/menu/UIGameModeButton.h"

class UIGameModeButtonMultiplayer : public UIGameModeButton {
public:
    UIGameModeButtonMultiplayer() { gameMode = GameMode::Multiplayer; }
    void Setup() override { SetLocked(false); }
};
