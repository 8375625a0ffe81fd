// The component of the scene "ReloadScene": loading that scene restarts the game in the same process. The
// start-up services are restarted, the persistent managers object and every tween go, and after 0.5 s of real time the first
// scene runs the bootstrap anew. With `resetSaveGame` set, the saved game is wiped first (ResetSavedGame); the
// game never sets it, so a restart keeps every file and preference.
#pragma once

#include "platform/engine.h"

class ReloadGame : public Component {
public:
    static constexpr float kReloadDelaySeconds = 0.5f;
    static inline bool resetSaveGame = false;

    // The full reset, each step announced in the log: the asset packs go at the next start-up, then the
    // old-version store, every preference, every save file, and the custom and skin thumbnails.
    static void ResetSavedGame(Engine& engine);

protected:
    void Start() override;

private:
    Routine Restart();
};
