// The component of the scene "ReloadScene": loading that scene restarts the game in the same process. The
// start-up services are restarted, the persistent managers object and every tween go, and after 0.5 s of real time the first
// scene runs the bootstrap anew.
#pragma once

#include "platform/engine.h"

class ReloadGame : public Component {
public:
    static constexpr float kReloadDelaySeconds = 0.5f;

protected:
    void Start() override;

private:
    Routine Restart();
};
