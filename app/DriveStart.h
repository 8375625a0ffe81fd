// --drive MODE: the drive the game-mode screen starts, started by the app instead: once the menu runs (after
// the start-up and, on a first run, the consent popup), the game mode of the next drive is set and the driving
// scene loads. Once per run.
#pragma once

#include "frame/GameMode.h"
#include "platform/engine.h"

class DriveStart final : public EngineSystem {
public:
    DriveStart(Engine& engine, GameMode mode);
    // After the frame's updates, in which the menu may have started running.
    void OnAfterUpdate() override;
    bool started() const { return hasStarted; }

private:
    Engine& owner;
    GameMode mode;
    bool hasStarted = false;
};
